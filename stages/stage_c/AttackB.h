#pragma once
// The paw sweep: one paw sweeps across the table; an enraged cat sweeps three times with
// alternating paws, faster, with its angry face.

#include "engine/audio/AudioClip.h"
#include "stages/stage_c/BossAction.h"

namespace Engine {
class Collider2D;
}

namespace Game::StageC {

class HandB;

class AttackB : public BossAction {
  ENGINE_COMPONENT(AttackB)

  /// Cancelled while the cat is hidden; otherwise the sweep.
  void Act() override;
  /// Tests only for a side stand, which this stage never has.
  void Update() override;

  Engine::Handle<Engine::GameObject> go;
  Engine::Handle<HandB> left, right;
  Engine::AnimationCurve curve;
  bool isSwing = false;
  bool isSide = false;
  Engine::Handle<Engine::Collider2D> box;
  Engine::AudioClipPtr audioSwing;

 private:
  Engine::Routine Run();
  /// Shows the sweeping paw in place of its idle paw, waits 0.5 s and starts the sweep.
  Engine::Routine Sweep(bool leftPaw);
};

}  // namespace Game::StageC
