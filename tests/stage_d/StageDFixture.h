#pragma once
// Shared set-up of the stage-D tests: a headless world with the session state, the battle hub
// with its camera rig and shared templates, the HUD, and either a bare arena (a stage that only
// records its win and loss, the boss and the hero copied from their templates and put into play
// directly) or the game's own battle scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "battle/StageFloor.h"
#include "battle/TimeScale.h"
#include "battle/ui/StageUI.h"
#include "content/battle/BattleScene.h"
#include "content/battle_parts/Art.h"
#include "content/battle_ui/BattleHud.h"
#include "content/stage_d/StageD.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "stages/stage_d/Bat.h"
#include "stages/stage_d/BatsWorld.h"
#include "stages/stage_d/Boss.h"
#include "support/BattleSession.h"

namespace StageDTest {

/// A stage object that only registers with the hub and records the end of the battle.
class RecordingStage : public Game::Stage {
  ENGINE_COMPONENT(RecordingStage)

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

class StageDFixture : public test::BattleSession {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    StartSession("stage-d-test", 13);
    Engine::Debug::SetEcho(false);
    data->bossHp = 700;
    data->bossSouls = 0;
    data->maxHp = 3;
    data->currentHp = 3;
    data->maxMp = 5;
    data->currentSkill = 0;
    data->nextStage = Game::BattleStage::D;
  }

  // ---- the scene ----

  /// The hub with its players, camera rig and shared templates, and the HUD.
  void MakeScene() {
    Content::DefineBattleLayers();
    hub = Content::BuildBattleHub();
    hud = Content::BattleUi::BuildHud().ui;
    hub->ui = hud;
    camera = Engine::Camera::main();
    for (Engine::GameObject* go : Engine::GameObject::AllObjects())
      if (go->name() == "Hero" && !go->activeSelf() && go->transform()->parent() &&
          go->transform()->parent()->name() == "Templates")
        heroTemplate = go;
    ASSERT_NE(heroTemplate, nullptr);
  }

  /// The scene, a recording stage on the stage-D arena, the HUD's bars as the stage start sets
  /// them, and the battle in play.
  void MakeArena() {
    MakeScene();
    Engine::GameObject* root = Engine::GameObject::Create("Stage");
    stage = root->AddComponent<RecordingStage>();
    stage->effects = Engine::GameObject::Create("Effects", root->transform())->transform();
    stage->worlds = Engine::GameObject::Create("Worlds", root->transform())->transform();
    stage->floor = Content::StageD::BuildArena(root->transform());
    roles = Engine::GameObject::Create("Roles", root->transform())->transform();
    hub->stage = stage;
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

  /// The boss copied from its template at `at`, started. Its scheduler is held back (a long idle
  /// timer) until a test lets it run.
  Game::StageD::Boss* MakeBoss(Engine::Vec2 at) {
    Engine::GameObject* holder = Content::BattleParts::Template("Boss Templates");
    Engine::GameObject* original = Content::StageD::BuildBossTemplate(holder->transform());
    Engine::GameObject* copy = Engine::Instantiate(original, roles);
    copy->transform()->SetPosition({at.x, at.y, 0});
    copy->SetActive(true);
    boss = copy->GetComponent<Game::StageD::Boss>();
    hub->boss = boss;
    Frames(1);
    boss->timer = 1e6f;
    return boss;
  }

  /// The hero copied from the scene's template at `at`, in play.
  Game::MyHero::Hero* MakeHero(Engine::Vec2 at) {
    Engine::GameObject* copy = Engine::Instantiate(heroTemplate, roles);
    copy->transform()->SetPosition({at.x, at.y, 0});
    copy->SetActive(true);
    hero = copy->GetComponent<Game::MyHero::Hero>();
    hub->hero = hero;
    Frames(1);
    return hero;
  }

  /// Boss at `bossAt` and hero at `heroAt` on the arena.
  void MakeFight(Engine::Vec2 bossAt, Engine::Vec2 heroAt) {
    MakeArena();
    MakeHero(heroAt);
    MakeBoss(bossAt);
    if (hero->boss.Get() == nullptr) hero->boss = boss;
  }

  /// Lets the scheduler start `action` at the next frame, and keeps it from starting another one
  /// for a long while after.
  void Force(Game::EnemyAction* action) {
    boss->idle = 1e6f;
    boss->insert = action;
    boss->timer = 0;
    Frames(1);
  }

  /// `n` bats summoned at once around the boss, as CallBats places them.
  std::vector<Game::StageD::Bat*> Summon(int n) {
    std::vector<Game::StageD::Bat*> out;
    for (int i = 0; i < n; ++i) out.push_back(boss->BornBat());
    Frames(1);
    return out;
  }

  // ---- running ----

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Application::Step(kFrame);
  }
  static void Seconds(float s) { RunFor(s, kFrame); }
  /// Frames until `done` or `seconds` pass; true when done.
  template <class F>
  static bool Until(F done, float seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Engine::Application::Step(kFrame);
    }
    return done();
  }

  bool Logged(const std::string& text) const {
    return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  /// The live copies under the stage's effects that carry a T.
  template <class T>
  std::vector<T*> Effects() const {
    std::vector<T*> out;
    if (Engine::Transform* fx = Game::Control::Stage() ? Game::Control::Stage()->effects.Get() : nullptr)
      for (Engine::Transform* t : fx->children())
        if (T* c = t->GetComponent<T>(); c && t->gameObject()->activeSelf()) out.push_back(c);
    return out;
  }

  Game::Control* hub = nullptr;
  Game::StageUI* hud = nullptr;
  Engine::Camera* camera = nullptr;
  Engine::GameObject* heroTemplate = nullptr;
  RecordingStage* stage = nullptr;
  Engine::Transform* roles = nullptr;
  Game::StageD::Boss* boss = nullptr;
  Game::MyHero::Hero* hero = nullptr;
};

}  // namespace StageDTest
