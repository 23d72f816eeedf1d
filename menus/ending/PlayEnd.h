#pragma once
// The ending: after a pause the landscape is revealed and rises while the credit lines show one
// after another; a mask sweeps over the picture, the screen turns black, the result panel shows,
// and the menu loads. Once the second credit line has faded, a tap skips straight to the black
// end. The expert run shows its own landscape and one credit line less.

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AlphaGroup.h"

namespace Game::Ending {

class EndingResult;

class PlayEnd : public Engine::Component {
  ENGINE_COMPONENT(PlayEnd)

 public:
  /// Stops the music, notes the run's mode and, after `WaitToStart`, runs the screen and the
  /// credits side by side.
  void Start() override;
  /// A touch or a primary press skips once skipping is allowed.
  void Update() override;

  /// Once allowed and before the black end: stops the screen and the credits where they are,
  /// fades the credit line out over 1 s and goes to the black end.
  void Skip();
  /// Fades the credit line from its current alpha to 0 over `fadeTime` seconds.
  void SubTitleFadeOut(float fadeTime);
  /// Loads the menu.
  void NextScene();

  static constexpr const char* kMenuScene = "All Game/Scene/Menu";

  // The picture.
  Engine::Handle<Engine::Image> black;
  Engine::Handle<Engine::RectTransform> ground;
  Engine::Handle<Engine::RectTransform> sky;
  Engine::Handle<Engine::RectTransform> fadeMask;
  Engine::Handle<Engine::GameObject> sceneNormal;
  Engine::Handle<Engine::GameObject> sceneExpert;
  float waitForNextScene = 1;
  bool isExpert = false;
  bool goBlack = false;
  bool skipEnable = false;

  // The credits.
  Engine::Handle<AlphaGroup> subTitles;
  Engine::Handle<Engine::Transform> subMover;
  Engine::Handle<Engine::GameObject> subOrvo, subDunek, subSound, subGameover, subChallenge;

  // The end.
  bool hasResult = true;
  Engine::Handle<EndingResult> result;
  float WaitToStart = 5;

 private:
  Engine::Routine Begin();
  Engine::Routine ScreenRoutine();
  Engine::Routine CreditRoutine();
  Engine::Routine BlackEnd();
  /// Shows a credit line: fades it in over 1 s while it slides up into place.
  void ShowLine(Engine::GameObject* line);
  static void Hide(Engine::GameObject* line);
};

}  // namespace Game::Ending
