#pragma once
// The common ground of a stage's tests: the battle hub with its camera rig and shared
// templates, the HUD, and either a bare arena (a stage that only records its win and loss, the
// roles copied from their templates and put into play directly) or the game's own battle scene;
// frame stepping, taps on world points and a look at the log and the stage's effects.
//
//   class MyStageFixture : public test::StageFixture {
//     void SetUp() override { StartSession("my-stage", 7); ... }
//     void MakeArena() { StageFixture::MakeArena(&Content::MyStage::BuildArena); }
//   };

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "battle/StageFloor.h"
#include "battle/ui/StageUI.h"
#include "content/battle/BattleScene.h"
#include "content/battle_parts/Art.h"
#include "content/battle_ui/BattleHud.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "support/BattleSession.h"

namespace test {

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

class StageFixture : public BattleSession {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  /// The first step of SetUp: the session (data folder `dataPrefix`, random `seed`), quiet
  /// logging and the run's state for a battle of `next` against a boss of `bossHp` hit points
  /// and a hero of 3 hit points and 5 mana.
  void StartStage(const std::string& dataPrefix, int seed, Game::BattleStage next, int bossHp) {
    StartSession(dataPrefix, seed);
    Engine::Debug::SetEcho(false);
    data->bossHp = bossHp;
    data->bossSouls = 0;
    data->maxHp = 3;
    data->currentHp = 3;
    data->maxMp = 5;
    data->currentSkill = 0;
    data->nextStage = next;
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

  /// The scene, a recording stage on the arena that `buildArena` makes, the HUD's bars as the
  /// stage start sets them, and the battle in play.
  void MakeArena(Game::StageFloor* (*buildArena)(Engine::Transform*)) {
    MakeScene();
    Engine::GameObject* root = Engine::GameObject::Create("Stage");
    stage = root->AddComponent<RecordingStage>();
    stage->effects = Engine::GameObject::Create("Effects", root->transform())->transform();
    stage->worlds = Engine::GameObject::Create("Worlds", root->transform())->transform();
    stage->floor = buildArena(root->transform());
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

  /// A copy of the boss template `original` at `at` under the roles, started, the hub's boss. Its
  /// scheduler is held back (a long idle timer) until a test lets it run.
  Game::Boss* CopyBoss(Engine::GameObject* original, Engine::Vec2 at) {
    Engine::GameObject* copy = Engine::Instantiate(original, roles);
    copy->transform()->SetPosition({at.x, at.y, 0});
    copy->SetActive(true);
    Game::Boss* b = copy->GetComponent<Game::Boss>();
    hub->boss = b;
    Frames(1);
    b->timer = 1e6f;
    return b;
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

  /// Lets the hub's boss start `action` at the next frame, and keeps it from starting another one
  /// for a long while after.
  void Force(Game::EnemyAction* action) {
    Game::Boss* b = Game::Control::Boss();
    b->idle = 1e6f;
    b->insert = action;
    b->timer = 0;
    Frames(1);
  }

  /// The game's own battle scene, with a hero of `hp` hit points, up to the start of the battle.
  void EnterBattleScene(int hp) {
    data->maxHp = hp;
    data->currentHp = hp;
    Content::BuildBattleScene();
    hub = Game::Control::Share();
    camera = Engine::Camera::main();
    ASSERT_TRUE(Until([&] { return hub->battleStart; }, 12)) << "the walk-in starts the battle";
    hero = Game::Control::Hero();
    hud = Game::Control::UI();
    ASSERT_NE(hero, nullptr);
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

  /// A press on the screen point over a world point, taking effect next frame.
  void TapWorld(Engine::Vec2 world) {
    Engine::Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    Engine::Input::QueuePointerDown({screen.x, screen.y});
    Frames(1);
    Engine::Input::QueuePointerUp({screen.x, screen.y});
  }

  /// Whether a world point can be tapped: on the floor and clear of the HUD.
  bool Tappable(Engine::Vec2 p) const {
    if (std::fabs(p.x) > 9 || std::fabs(p.y) > 9) return false;
    Engine::Vec3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
    float w = static_cast<float>(Engine::Input::screenWidth()), h = static_cast<float>(Engine::Input::screenHeight());
    return s.x > 0.08f * w && s.x < 0.92f * w && s.y > 0.2f * h && s.y < 0.84f * h;
  }

  /// The tappable point of the whole-unit grid within 8 of the centre with the lowest `score`;
  /// false when none is tappable.
  template <class F>
  bool BestSpot(F score, Engine::Vec2& out) const {
    float best = 1e9f;
    bool found = false;
    for (float x = -8; x <= 8; x += 1)
      for (float y = -8; y <= 8; y += 1) {
        Engine::Vec2 p{x, y};
        if (!Tappable(p)) continue;
        float v = score(p);
        if (v < best) {
          best = v;
          out = p;
          found = true;
        }
      }
    return found;
  }

  /// Marks in `acted` (one flag per registered action) the hub boss's actions that act now.
  static void Watch(std::vector<bool>& acted) {
    Game::Boss* b = Game::Control::Boss();
    if (!b) return;
    acted.resize(std::max(acted.size(), b->actions.size()), false);
    for (size_t i = 0; i < b->actions.size(); ++i)
      if (Game::EnemyAction* a = b->actions[i].Get(); a && !a->isReady) acted[i] = true;
  }
  static bool All(const std::vector<bool>& acted) {
    return std::all_of(acted.begin(), acted.end(), [](bool b) { return b; });
  }

  bool Logged(const std::string& text) const { return std::find(logs.begin(), logs.end(), text) != logs.end(); }
  int CountLogged(const std::string& text) const {
    return static_cast<int>(std::count(logs.begin(), logs.end(), text));
  }
  /// Some log line contains `text`.
  bool Mentioned(const std::string& text) const {
    return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  /// Every T below the stage's effects.
  template <class T>
  std::vector<T*> Under() const {
    Game::Stage* s = Game::Control::Stage();
    return s && s->effects ? s->effects->gameObject()->GetComponentsInChildren<T>() : std::vector<T*>{};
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
  Game::MyHero::Hero* hero = nullptr;
};

}  // namespace test
