#pragma once
// One or three hammer slams, each throwing out a shock ring (the body's slam frame spawns it);
// before a slam the boss may slide toward the hero. Enraged, it slides every time and strikes
// once more often.

#include "engine/audio/AudioClip.h"
#include "stages/stage_b/BossAction.h"

namespace Game::StageB {

class HammerAttack : public BossAction {
  ENGINE_COMPONENT(HammerAttack)

  void Act() override;
  /// Hurts the hero inside `hammerRing` (a hit area on the boss). Nothing in the battle calls it;
  /// the slam's ring is the "HammerRing" the body spawns.
  void OnHammerHit();

  /// The slide before a slam: toward a point 2.5 to 5 beside the hero (left or right), at most
  /// `move` long, over 0.15 s on the hub (ending the action does not stop it).
  void Slide();
  /// Whether the slams slide (`forward`) and how many there are, drawn as the attack starts.
  void Draw(bool& forward, int& slams) const;

  Engine::Handle<Engine::Collider2D> hammerRing;
  float move = 1;             ///< longest slide toward the hero
  float chanceMulti = 0.35f;  ///< chance of a single slam; otherwise three
  float chanceForward = 0.5f; ///< chance that the slams slide toward the hero
  float crazyChance = 2;      ///< factor on both chances while enraged
  float scale = 1.6f;         ///< ring size while not big
  float scaleBig = 2.5f;      ///< ring size while big
  bool isBig = false;         ///< set by every hammer attack; nothing clears it
  Engine::AudioClipPtr audioStore;  ///< the hammer is raised

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageB
