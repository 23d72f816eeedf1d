#pragma once
// The stun: the cat lies down for a few seconds with its weak spot open (and the shy face when
// a ball to the head knocked it down). Only the boss's stun request inserts it.

#include "stages/stage_c/BossAction.h"

namespace Game::StageC {

class CatHit;

class CatDown : public BossAction {
  ENGINE_COMPONENT(CatDown)

  /// Refused (cancelled) while the cat is hidden; otherwise the stun runs.
  void Act() override;
  /// Whatever ended the stun (a kill in it too): the weak spot closed, the cat up, the faces gone.
  void Clear() override;

  float restTime = 3;  ///< seconds the cat stays down
  Engine::Handle<CatHit> hit;  ///< the weak spot; also one of the boss's hit areas
  Engine::Handle<Engine::GameObject> shy;
  Engine::Handle<Engine::GameObject> shyEyes, shyFace;
  bool withShy = false;  ///< this stun came from a ball to the head

 private:
  Engine::Routine Run();
  /// The stun is over (or refused): the shy faces go and later stuns are granted again.
  void Finish();
};

}  // namespace Game::StageC
