#pragma once
// The paw slam: one paw rises over the table for 0.7 s and slams down, hitting a hero under it at
// that moment.

#include "engine/audio/AudioClip.h"
#include "stages/stage_c/BossAction.h"

namespace Game::StageC {

class HandA;

class AttackA : public BossAction {
  ENGINE_COMPONENT(AttackA)

  /// Cancelled while the cat is hidden; otherwise the slam.
  void Act() override;
  /// Whatever ended it (a kill in it too): the cat out of its "AttackA" pose.
  void Clear() override;
  /// The stage base's end, the paws hidden and the group off; a cancel stops the slam.
  void ActionEnd(bool cancel) override;

  Engine::Handle<Engine::GameObject> go;
  Engine::Handle<HandA> left, right;
  Engine::AudioClipPtr audioHandBang;

 private:
  Engine::Routine Run();
  Engine::Routine Slam(Engine::Handle<HandA> paw, float raise);
};

}  // namespace Game::StageC
