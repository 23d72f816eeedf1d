#pragma once
// The crossing: the bat lord rises out of reach, streaks across the arena dropping mines on both
// sides of its path, descends, lands for a moment (only its landing box takes hits) and takes off.

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/physics/Physics2D.h"
#include "stages/stage_d/BossAction.h"

class AlphaGroup;

namespace Game::StageD {

class AttackE : public BossAction {
  ENGINE_COMPONENT(AttackE)

  /// Mines stop first; then the sequence.
  void Act() override;
  /// The base step, then the mine drop while bombing.
  void Update() override;

  Engine::Handle<Engine::Transform> shadowScale;
  Engine::Handle<AlphaGroup> shadowAlpha;
  Engine::Handle<Engine::GameObject> flyHide, flyBody;
  bool isBombing = false;
  std::array<Engine::RaycastHit2D, 4> hits{};
  Engine::Handle<Engine::GameObject> prefabMine;
  float mineEach = 0.2f;  ///< seconds between mines
  float mineNext = 0;
  Engine::Vec2 flyDir;    ///< unit heading of the crossing
  int dropped = 0;        ///< mines dropped; never reset
  Engine::AudioClipPtr audioFlyThough, audioDropBomb;

 private:
  Engine::Routine Run();
  void Shadow(float t);
};

}  // namespace Game::StageD
