#pragma once
// Shared set-up of the stage-B tests, on the common stage battle (the headless world, the
// battle hub with its camera rig, the HUD, the hero, running and tapping): the stone cave with a
// stage-B stage object that skips the walk-in, the dog copied from its template and
// put into play directly, or the whole battle through the stage loader and the walk-in.

#include <memory>

#include "content/stage_b/StageB.h"
#include "stages/stage_b/Boss.h"
#include "stages/stage_b/BossBody.h"
#include "stages/stage_b/Stage.h"
#include "support/StageBattle.h"

namespace StageBTest {

/// The stage-B stage object without its start step (no walk-in): it only registers with the hub.
/// Its win shows as the next stage in GameData.
class CaveStage : public Game::StageB::Stage {
  ENGINE_COMPONENT(CaveStage)

  void Start() override {
    if (Game::Control* hub = Game::Control::Share()) hub->stage = this;
  }
};

class StageBFixture : public test::StageBattle {
 protected:
  void SetUp() override {
    StageBattle::SetUp();
    data->bossHp = 700;
    data->nextStage = Game::BattleStage::B;
  }

  /// The scene, the cave with its recording stage, the HUD's bars, and the battle in play.
  void MakeCave() { cave = MakeArenaWith<CaveStage>(&Content::StageB::BuildCaveFloor); }

  /// The dog copied from its template at `at` and started; its scheduler is held back until a
  /// test lets it run.
  Game::StageB::Boss* MakeDog(Engine::Vec2 at) {
    return dog = CopyBoss<Game::StageB::Boss>(&Content::StageB::BuildBossTemplate, at);
  }

  /// The dog at `dogAt` and the hero at `heroAt` in the cave.
  void MakeDuel(Engine::Vec2 dogAt, Engine::Vec2 heroAt) {
    MakeCave();
    MakeHero(heroAt);
    MakeDog(dogAt);
    if (hero->boss.Get() == nullptr) hero->boss = dog;
  }

  int HeroHp() const { return hud->heroHp->current; }

  /// The whole battle through the loader with the stage-B template.
  void MakeCaveBattle() { MakeBattleWith(Game::BattleStage::B); }

  Engine::Animator* BodyAnimator() const { return dog->body->animator.Get(); }
  int Mode() const { return BodyAnimator()->GetInteger("Mode"); }
  int Step() const { return BodyAnimator()->GetInteger("Step"); }

  CaveStage* cave = nullptr;
  Game::StageB::Boss* dog = nullptr;
};

}  // namespace StageBTest
