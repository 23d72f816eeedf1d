#pragma once
// The ball throws (from floor level 1): one time in four a giant ball dropped onto the hero from
// the sky, otherwise three volleys of three small balls thrown over the table from behind it.

#include "engine/audio/AudioClip.h"
#include "stages/stage_c/BossAction.h"

namespace Game::StageC {

class HandA;

class AttackF : public BossAction {
  ENGINE_COMPONENT(AttackF)

  /// Cancelled at floor level 0 or while the cat is hidden; otherwise the giant ball with
  /// chance `chanceBig`, else the volleys.
  void Act() override;
  /// Whatever ended it (a kill in it too): the cat out of its "AttackF" pose.
  void Clear() override;
  /// The stage base's end, then both paws' boxes on.
  void ActionEnd(bool cancel) override;

  Engine::Handle<Engine::GameObject> go;
  Engine::Handle<HandA> left, right;
  float restTime = 0.2f;
  float chanceBig = 0.25f;
  Engine::AudioClipPtr audioSmallThrow, audioBigThrow;

 private:
  Engine::Routine Big();
  Engine::Routine Volleys();
  Engine::Routine HideCat();
  void Paws(bool raised);
};

}  // namespace Game::StageC
