#pragma once
// The loading scene, through which every battle is entered: at the start of a run (from the main
// menu) and after every won stage but the last. A skippable video every third game; then the
// skill chooser at the start of a run or the between-stage shop after a win; then the stage card
// while GameData::NextStage prepares the battle; then the battle scene, loaded asynchronously.

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "services/state/BattleStage.h"

class FadeElement;

namespace Game::Menu {

class StageShop;

class Loading : public Engine::Component {
  ENGINE_COMPONENT(Loading)

  /// Starts Run.
  void Start() override;
  /// The whole sequence, from the video to the load of the target scene.
  Engine::Routine Run();

  /// The scene below "All Game/" that a battle scene of `stage` is registered at ("Scene/Battle A").
  static std::string BattleScene(BattleStage stage);
  /// Where the scene goes when its target is not a scene at all.
  static constexpr const char* kMenuScene = "All Game/Scene/Menu";

  float delay = 3;    ///< seconds of game time the stage card stays (also before a non-battle load)
  std::string scene;  ///< the target scene below "All Game/"
  bool isBattle = false;  ///< the target is a battle: chooser or shop, then the stage entry
  bool showAds = false;   ///< not used
  Engine::Handle<Engine::GameObject> stageIcons, door, shop, skill;
  Engine::Handle<StageShop> shopMan;  ///< not used
  Engine::Handle<FadeElement> blackCover;
  Engine::Handle<Engine::Component> cameraEffect;  ///< enabled when the stage card shows
  std::shared_ptr<Engine::AsyncOperation> async;   ///< the running load
  float percent = 0;  ///< load progress 0 to 1

 private:
  /// GameData::NextStage, keeping what the shop added to the maxima of the run.
  Engine::Routine EnterNextStage();
};

}  // namespace Game::Menu
