#pragma once
// The common ground of every stage's battle tests: a headless world with the session state, the
// battle hub with its camera rig and shared templates, the HUD, and either a bare arena (a stage
// that only records its win and loss, a boss and the hero copied from their templates and put
// into play directly) or the whole battle through the stage loader and the walk-in. Each stage's
// fixture adds its boss:
//
//   class StageXFixture : public test::StageBattle {
//     Game::StageX::Boss* MakeBoss(Engine::Vec2 at) { return CopyBoss<Game::StageX::Boss>(...); }
//   };

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "battle/StageFloor.h"
#include "battle/StageLoader.h"
#include "battle/TimeScale.h"
#include "battle/ui/StageUI.h"
#include "content/battle/BattleScene.h"
#include "content/battle/StageTable.h"
#include "content/battle_parts/Art.h"
#include "content/battle_ui/BattleHud.h"
#include "content/battle_ui/LoseScreen.h"
#include "engine/core/Core.h"
#include "engine/platform/Files.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "services/settings/GameSettings.h"
#include "services/state/GameData.h"
#include "services/state/HeroSkill.h"
#include "services/state/ServerCalls.h"
#include "support/BattleSession.h"
#include "support/World.h"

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

class StageBattle : public BattleSession {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    StartSession("stage-battle-test", 11);
    Engine::Debug::SetEcho(false);
    data->bossHp = 600;
    data->bossSouls = 0;
    data->maxHp = 3;
    data->currentHp = 3;
    data->maxMp = 5;
    data->currentSkill = 0;
    data->nextStage = Game::BattleStage::A;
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

  /// The scene, a stage object S on the floor that `buildFloor` makes, the HUD's bars as the stage
  /// start sets them, and the battle in play.
  template <class S>
  S* MakeArenaWith(Game::StageFloor* (*buildFloor)(Engine::Transform*)) {
    MakeScene();
    Engine::GameObject* root = Engine::GameObject::Create("Stage");
    S* s = root->AddComponent<S>();
    s->effects = Engine::GameObject::Create("Effects", root->transform())->transform();
    s->worlds = Engine::GameObject::Create("Worlds", root->transform())->transform();
    s->floor = buildFloor(root->transform());
    roles = Engine::GameObject::Create("Roles", root->transform())->transform();
    hub->stage = s;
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
    return s;
  }

  /// A boss copied from the template that `buildTemplate` makes, at `at`, started and the hub's.
  /// Its scheduler is held back (a long idle timer) until a test lets it run.
  template <class B>
  B* CopyBoss(Engine::GameObject* (*buildTemplate)(Engine::Transform*), Engine::Vec2 at) {
    Engine::GameObject* holder = Content::BattleParts::Template("Boss Templates");
    Engine::GameObject* copy = Engine::Instantiate(buildTemplate(holder->transform()), roles);
    copy->transform()->SetPosition({at.x, at.y, 0});
    copy->SetActive(true);
    B* b = copy->GetComponent<B>();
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

  /// Lets the scheduler start `action` at the next frame, and keeps it from starting another one
  /// for a long while after.
  void Force(Game::EnemyAction* action) {
    Game::Boss* b = hub->boss.Get();
    b->idle = 1e6f;
    b->insert = action;
    b->timer = 0;
    Frames(1);
  }

  /// The whole scene as the battle scene builds it, with the template of `stage` handed to the
  /// loader; the loader, the stage and the walk-in run from the next frame on.
  void MakeBattleWith(Game::BattleStage stage) {
    MakeScene();
    Engine::GameObject* templates = Content::BattleParts::Template("Stage Templates");
    auto* loader = Engine::GameObject::Create("Stage Loader")->AddComponent<Game::StageLoader>();
    Content::RegisterStage(loader, stage, heroTemplate, templates->transform());
    loader->prefabLose = Content::BattleUi::BuildLoseScreen(templates->transform()).root;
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

  // ---- a scripted player in the game's own battle scene ----

  /// The game's own battle scene, with a hero of `hp` hit points, up to the start of the battle.
  void EnterBattle(int hp) {
    data->maxHp = hp;
    data->currentHp = hp;
    Content::BuildBattleScene();
    hub = Game::Control::Share();
    camera = Engine::Camera::main();
    ASSERT_TRUE(Until([&] { return hub->battleStart; }, 10)) << "the walk-in starts the battle";
    hero = Game::Control::Hero();
    hud = Game::Control::UI();
    ASSERT_NE(Game::Control::Boss(), nullptr);
    ASSERT_NE(hero, nullptr);
  }

  /// The end of a scripted battle: the boss (`target`, none once it is gone) beaten and the battle
  /// won with the hero alive, every one of the boss's actions seen on the way (`acted`).
  template <class Seen>
  void ExpectWonHavingSeen(const Game::Boss* target, const Seen& acted) const {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->isDead) << "the boss still had " << hud->bossHp->current << " hit points; the hero "
                                << (hero->isDead ? "died" : "lived");
    EXPECT_EQ(hub->battleState, Game::BattleState::Win);
    EXPECT_FALSE(hero->isDead);
    for (size_t i = 0; i < acted.size(); ++i) EXPECT_TRUE(acted[i]) << "action " << i << " never ran";
  }

  /// A hero that plays no more after the walk-in (no tap, no button) is found where it came in
  /// and beaten by the boss's attacks within `seconds`.
  void ExpectBeatenStandingStill(float seconds = 400) {
    Engine::Handle<Game::MyHero::Hero> player = hero;
    Engine::Vec2 spot = hero->Position();
    ASSERT_TRUE(Until([&] { return !player || player->isDead; }, seconds))
        << "still standing at (" << spot.x << ", " << spot.y << ") with " << hud->heroHp->current << " hit points";
    EXPECT_EQ(hub->battleState, Game::BattleState::Lose);
  }

  /// Everything under the stage's effects that carries a T.
  template <class T>
  std::vector<T*> Under() const {
    Game::Stage* s = Game::Control::Stage();
    return s && s->effects ? s->effects->gameObject()->GetComponentsInChildren<T>() : std::vector<T*>{};
  }

  /// Whether a world point can be tapped: inside `tapArea` and clear of the HUD.
  bool Tappable(Engine::Vec2 p) const {
    if (p.x < tapArea.x || p.x > tapArea.x + tapArea.width || p.y < tapArea.y || p.y > tapArea.y + tapArea.height)
      return false;
    Engine::Vec3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
    float w = static_cast<float>(Engine::Input::screenWidth()), h = static_cast<float>(Engine::Input::screenHeight());
    return s.x > 0.08f * w && s.x < 0.92f * w && s.y > 0.2f * h && s.y < 0.84f * h;
  }

  /// The tappable point of the arena's whole-unit grid (-8..8) with the lowest `score`; false
  /// when none is tappable.
  template <class Score>
  bool BestTappable(Engine::Vec2& out, Score score) const {
    float best = 1e9f;
    bool found = false;
    for (float x = -8; x <= 8; x += 1)
      for (float y = -8; y <= 8; y += 1) {
        Engine::Vec2 p{x, y};
        if (!Tappable(p)) continue;
        if (float s = score(p); s < best) {
          best = s;
          out = p;
          found = true;
        }
      }
    return found;
  }

  /// The safest tappable point of a 1-unit grid, not too far to come back and strike (near
  /// `keepAway` from the boss), or none.
  bool SafeSpot(const std::function<float(Engine::Vec2)>& danger, float keepAway, Engine::Vec2& out) const {
    float best = 1e9f;
    bool found = false;
    Engine::Vec2 bossAt = Game::Control::Boss()->Position();
    for (float x = std::ceil(tapArea.x + 0.5f); x <= tapArea.x + tapArea.width - 0.5f; x += 1)
      for (float y = std::ceil(tapArea.y + 0.5f); y <= tapArea.y + tapArea.height - 0.5f; y += 1) {
        Engine::Vec2 p{x, y};
        if (!Tappable(p)) continue;
        float toBoss = Engine::Vec2::Distance(p, bossAt);
        float score = danger(p) * 10 + std::fabs(toBoss - keepAway) * 0.2f + Engine::Vec2::Distance(p, hero->Position()) * 0.02f;
        if (score < best) {
          best = score;
          out = p;
          found = true;
        }
      }
    return found;
  }

  /// One turn of the player: teleport to a safer spot when its own is threatened (while it has
  /// mana and is not mid-strike), otherwise strike the boss when `mayStrike` and the spot beside
  /// the boss is safe.
  void PlayTurn(const std::function<float(Engine::Vec2)>& danger, float keepAway, bool mayStrike) {
    if (hub->battleState != Game::BattleState::Play || hero->isTeleport || hero->isHit) return Frames(1);
    Engine::Vec2 at = hero->Position();
    if (danger(at) > 0) {
      Engine::Vec2 spot;
      if (!hero->isAttack && !hero->emptyMp && hud->heroMp->current > 0 && SafeSpot(danger, keepAway, spot) &&
          danger(spot) < danger(at)) {
        TapWorld(spot);
        return;
      }
      return Frames(1);  // the strike must end before the next teleport
    }
    Engine::Vec2 aim = Game::Control::Boss()->AttackPosition();
    Engine::Vec2 beside = aim + (at - aim).Normalized() * 1.5f;
    if (mayStrike && danger(beside) == 0 && Tappable(aim)) return TapWorld(aim);
    Frames(1);
  }

  Engine::Rect tapArea{-9, -9, 18, 18};  ///< where the scripted player may tap

  // ---- the chain lock in a scripted battle ----

  /// The walk-in gives the hero the chain lock with `charges` charges.
  void CarryChainLock(int charges) {
    data->usingSkill = Game::HeroSkill::ChainLock;
    data->currentSkill = charges;
  }
  /// Fires the chain lock from the HUD's skill button once the boss's action has run a while
  /// (a different while each time) and the last lock is a few seconds over; true when fired.
  bool ChainNow() {
    Game::Boss* b = Game::Control::Boss();
    if (!b || !b->action || b->hasChain || hub->battleState != Game::BattleState::Play) {
      chainActionSeen = -1;
      return false;
    }
    float now = Engine::Time::time();
    if (chainActionSeen < 0) chainActionSeen = now;
    if (now < chainFree || now - chainActionSeen < chainAfter) return false;
    hub->SkillByButton();
    if (!b->hasChain) return false;
    chainAfter = Engine::Random::Range(0.f, 2.5f);
    chainFree = now + 8;
    chainActionSeen = -1;
    return true;
  }
  /// How many of the boss's actions run a sequence now (never more than one).
  static int SequencesRunning() {
    int n = 0;
    if (Game::Boss* b = Game::Control::Boss())
      for (Game::EnemyAction* a : b->GetComponents<Game::EnemyAction>())
        if (a->coAct.IsRunning() || a->coRun.IsRunning()) ++n;
    return n;
  }
  float chainActionSeen = -1;  ///< when the boss's current action was first seen
  float chainAfter = 0.5f;     ///< how long into an action the next lock comes
  float chainFree = 0;         ///< no lock before this time

  bool Logged(const std::string& text) const { return std::find(logs.begin(), logs.end(), text) != logs.end(); }
  int CountLogged(const std::string& text) const {
    return static_cast<int>(std::count(logs.begin(), logs.end(), text));
  }

  /// The copies under the stage's effects that carry a T.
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
