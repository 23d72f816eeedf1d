#pragma once
// The loading scene's stage card: the next stage's door, the marks of the stages already cleared,
// "Stage N", the boss's name and a "Loading" line with dots that grow every half second.

#include <vector>

#include "engine/core/Core.h"
#include "services/state/BattleStage.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Game::Menu {

class LoadDisplay : public Engine::Component {
  ENGINE_COMPONENT(LoadDisplay)

  /// Fills the card for GameData::nextStage.
  void Start() override;
  /// The dots of `loadText`: 0 to 3, one more every half second of game time.
  void Update() override;

  /// The boss's name on the card: A "The Bull" ... E "The Knight", F "The End", else "SECRET".
  static const char* StageName(BattleStage stage);

  std::vector<Engine::Handle<Engine::Image>> door;   ///< one per stage, in order from A
  std::vector<Engine::Handle<Engine::Image>> clear;  ///< the cleared marks of the stages, in order from A
  Engine::Handle<Engine::Text> stageTitle, stageName, loadText;
};

}  // namespace Game::Menu
