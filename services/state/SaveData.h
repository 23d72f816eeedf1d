#pragma once
// The player's settings: the music and effect switches and the HUD places of the skill and attack
// buttons. One instance, kept across scenes; the server keeps a copy (sent with "UserConfig" and
// returned inside the player record).

#include "engine/core/GameObject.h"
#include "services/state/Placement.h"

namespace Game {

class SaveData : public Engine::Component {
  ENGINE_COMPONENT(SaveData)

  /// The instance; when there is none, an object "SaveData" carrying a new one is made.
  static SaveData* Share();

  /// Becomes the instance (a later one replaces an earlier one) and is kept across scene loads.
  void Awake() override;

  float volume_Bgm = 1;  ///< music on (1) or off (0)
  float volume_Sfx = 1;  ///< sound effects on (1) or off (0)
  Placement skillPlace = Placement::Left1;
  Placement attackPlace = Placement::Right1;

 private:
  static inline Engine::Handle<SaveData> _share;
};

}  // namespace Game
