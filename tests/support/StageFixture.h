#pragma once
// The common ground of the stage tests: the battle hub with its camera rig and shared templates,
// the HUD, the battle put into play, the hero copied from its template, the boss's scheduler
// driven by hand, frame stepping and taps on world points.
//
//   class StageXFixture : public test::StageFixture { ... };

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "battle/ui/StageUI.h"
#include "content/battle/BattleScene.h"
#include "content/battle_ui/BattleHud.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "foundation/BossHp.h"
#include "services/state/GameData.h"
#include "support/BattleSession.h"
#include "support/World.h"

namespace test {

class StageFixture : public BattleSession {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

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

  /// `stage` registered, the HUD's bars as the stage start sets them, and the battle in play.
  void StartPlay(Game::Stage* stage) {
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

  /// The hero copied from the scene's template under `parent` at `at`, in play.
  Game::MyHero::Hero* MakeHero(Engine::Transform* parent, Engine::Vec2 at) {
    Engine::GameObject* copy = Engine::Instantiate(heroTemplate, parent);
    copy->transform()->SetPosition({at.x, at.y, 0});
    copy->SetActive(true);
    hero = copy->GetComponent<Game::MyHero::Hero>();
    hub->hero = hero;
    Frames(1);
    return hero;
  }

  /// Lets `boss`'s scheduler start `action` at the next frame, and keeps it from starting another
  /// one for a long while after.
  static void Force(Game::Boss* boss, Game::EnemyAction* action) {
    boss->idle = 1e6f;
    boss->insert = action;
    boss->timer = 0;
    Frames(1);
  }

  /// The game's own battle scene for GameData's next stage, until the walk-in starts the battle.
  void EnterBattleScene() {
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

  /// Whether a world point shows on the screen clear of the HUD's bars and buttons.
  bool ClearOfHud(Engine::Vec2 p) const {
    Engine::Vec3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
    float w = static_cast<float>(Engine::Input::screenWidth()), h = static_cast<float>(Engine::Input::screenHeight());
    return s.x > 0.08f * w && s.x < 0.92f * w && s.y > 0.2f * h && s.y < 0.84f * h;
  }

  /// The grid point from `low` to `high` in steps of `step` that `usable` accepts with the lowest
  /// `score`; false when none is usable.
  template <class U, class S>
  static bool BestSpot(Engine::Vec2 low, Engine::Vec2 high, float step, U usable, S score, Engine::Vec2& out) {
    float best = 1e9f;
    bool found = false;
    for (float x = low.x; x <= high.x; x += step)
      for (float y = low.y; y <= high.y; y += step) {
        Engine::Vec2 p{x, y};
        if (!usable(p)) continue;
        float v = score(p);
        if (v < best) {
          best = v;
          out = p;
          found = true;
        }
      }
    return found;
  }

  bool Logged(const std::string& text) const { return std::find(logs.begin(), logs.end(), text) != logs.end(); }
  int CountLogged(const std::string& text) const {
    return static_cast<int>(std::count(logs.begin(), logs.end(), text));
  }

  /// The active copies directly under the stage's effects that carry a T.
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
  Game::MyHero::Hero* hero = nullptr;
};

}  // namespace test
