#pragma once
// The floor smash: both paws rise and slam the table, and the next floor piece drops away; the
// cat then ducks and comes back at the new level. Only the boss's choice inserts it, once per
// hit-point threshold.

#include "engine/audio/AudioClip.h"
#include "stages/stage_c/BossAction.h"

namespace Game::StageC {

class HandA;

class AttackE : public BossAction {
  ENGINE_COMPONENT(AttackE)

  /// The smash while a piece is left; otherwise it ends at once, uncancelled.
  void Act() override;
  /// Whatever ended it (a kill in it too): the cat out of its "AttackA" pose.
  void Clear() override;

  Engine::Handle<Engine::GameObject> go;
  Engine::Handle<HandA> left, right;
  Engine::AudioClipPtr audioHandBang, audioLandDrop;

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageC
