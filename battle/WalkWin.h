#pragma once
// The win sequence, after the boss's death: the exit door rises, the win is reported to the
// server (not waited for), the screen closes and the next scene loads: the loading scene, or the
// ending after the fifth stage.

#include "engine/core/Core.h"
#include "engine/render/Material.h"

class Door;
namespace Engine {
class SpriteRenderer;
}

namespace Game {

class WalkWin : public Engine::Component {
  ENGINE_COMPONENT(WalkWin)

  /// Started by Stage::Win.
  Engine::Routine Run();
  /// The door word's pulse, while flashWord.
  void Update() override;

  /// The scene the win leads to once nextStage has been advanced: "Scene/Ending" after the
  /// fifth stage (finished > 5), else "Scene/Loading".
  static const char* NextScene(int finished);

  float delay = 1;  ///< real seconds between the report and the wipe
  Engine::Handle<Door> door;
  float screenFade = 1;
  Engine::Handle<Engine::SpriteRenderer> doorWord;  ///< optional
  Engine::MaterialPtr matDoorWord;                  ///< its own copy of the word's material
  bool flashWord = false;
  float flashDur = 1.8f;
  float flashLerp = 0;
  float flashMark = 0;
  Engine::AnimationCurve flashCurve{{0, 0.7f, 0, 0}, {0.5f, 0.2f, 0, 0}, {1, 0.7f, 0, 0}};
};

}  // namespace Game
