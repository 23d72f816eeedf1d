#pragma once
// Shared set-up of the stage-B tests, on the stage-A tests' ground (the headless world, the
// battle hub with its camera rig, the HUD, the hero, running and tapping): the stone cave with a
// stage-B stage object that only records its win and loss, the dog copied from its template and
// put into play directly, or the whole battle through the stage loader and the walk-in.

#include <memory>

#include "content/stage_b/StageB.h"
#include "stage_a/StageAFixture.h"
#include "stages/stage_b/Boss.h"
#include "stages/stage_b/BossBody.h"
#include "stages/stage_b/Stage.h"

namespace StageBTest {

/// The stage-B stage object without its start step (no walk-in), recording the end of the battle.
class CaveStage : public Game::StageB::Stage {
  ENGINE_COMPONENT(CaveStage)

  void Start() override {
    if (Game::Control* hub = Game::Control::Share()) hub->stage = this;
  }
  void Win() override {
    ++wins;
    winAt = Engine::Time::time();
    Game::Stage::Win();
  }
  void Lose() override {
    ++loses;
    Game::Stage::Lose();
  }

  int wins = 0;
  int loses = 0;
  float winAt = -1;
};

class StageBFixture : public StageATest::StageAFixture {
 protected:
  void SetUp() override {
    StageAFixture::SetUp();
    data->bossHp = 700;
    data->nextStage = Game::BattleStage::B;
  }

  /// The scene, the cave with its recording stage, the HUD's bars, and the battle in play.
  void MakeCave() {
    MakeScene();
    Engine::GameObject* root = Engine::GameObject::Create("Stage");
    cave = root->AddComponent<CaveStage>();
    cave->effects = Engine::GameObject::Create("Effects", root->transform())->transform();
    cave->worlds = Engine::GameObject::Create("Worlds", root->transform())->transform();
    cave->floor = Content::StageB::BuildCaveFloor(root->transform());
    roles = Engine::GameObject::Create("Roles", root->transform())->transform();
    hub->stage = cave;
    hud->heroHp->max = data->maxHp;
    hud->heroMp->max = data->maxMp;
    hud->bossHp->max = data->bossHp;
    hud->bossHp->current = data->bossHp;
    hud->Init();
    hud->heroHp->Set(data->currentHp);
    hub->battleStart = true;
    hub->battleState = Game::BattleState::Play;
    hub->battleTimer = Engine::Time::time();
    Frames(1);
  }

  /// The dog copied from its template at `at` and started; its scheduler is held back (a long
  /// idle timer) until a test lets it run.
  Game::StageB::Boss* MakeDog(Engine::Vec2 at) {
    Engine::GameObject* holder = Content::BattleParts::Template("Boss Templates");
    Engine::GameObject* original = Content::StageB::BuildBossTemplate(holder->transform());
    Engine::GameObject* copy = Engine::Instantiate(original, roles);
    copy->transform()->SetPosition({at.x, at.y, 0});
    copy->SetActive(true);
    dog = copy->GetComponent<Game::StageB::Boss>();
    hub->boss = dog;
    Frames(1);
    dog->timer = 1e6f;
    return dog;
  }

  /// The dog at `dogAt` and the hero at `heroAt` in the cave.
  void MakeDuel(Engine::Vec2 dogAt, Engine::Vec2 heroAt) {
    MakeCave();
    MakeHero(heroAt);
    MakeDog(dogAt);
    if (hero->boss.Get() == nullptr) hero->boss = dog;
  }

  /// Lets the scheduler start `action` at the next frame, and keeps it from starting another one
  /// for a long while after.
  void Run(Game::EnemyAction* action) {
    dog->idle = 1e6f;
    dog->insert = action;
    dog->timer = 0;
    Frames(1);
  }

  int HeroHp() const { return hud->heroHp->current; }

  /// The whole scene as the battle scene builds it, with the stage-B template handed to the
  /// loader; the loader, the stage and the walk-in run from the next frame on.
  void MakeCaveBattle() {
    MakeScene();
    Engine::GameObject* templates = Content::BattleParts::Template("Stage Templates");
    auto* loader = Engine::GameObject::Create("Stage Loader")->AddComponent<Game::StageLoader>();
    Content::StageB::Register(loader, heroTemplate, templates->transform());
    loader->prefabLose = Content::BattleUi::BuildLoseScreen(templates->transform()).root;
  }

  Engine::Animator* BodyAnimator() const { return dog->body->animator.Get(); }
  int Mode() const { return BodyAnimator()->GetInteger("Mode"); }
  int Step() const { return BodyAnimator()->GetInteger("Step"); }

  CaveStage* cave = nullptr;
  Game::StageB::Boss* dog = nullptr;
};

}  // namespace StageBTest
