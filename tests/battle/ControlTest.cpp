// The battle hub: taps into hero commands, the soul split, the hit-stop and its share of the
// global time scale with the pause and slow motion, the pause toggle, the HUD buttons and the
// small helpers.

#include <limits>
#include <numeric>
#include <set>

#include "BattleFixture.h"
#include "battle/HeroSkill.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace BattleTest {
namespace {

using Game::BattleState;
using Game::Control;
using Game::TimeScale;

class ControlTest : public BattleFixture {};

// ---- taps ----

TEST_F(ControlTest, GroundTapTeleportsForOneMana) {
  MakeBattle();
  TapWorld({5, -1});
  EXPECT_TRUE(hero->isTeleport);
  EXPECT_EQ(ui->heroMp->current, 4);
  Seconds(1.2f);  // 0.7 s out, then the landing effect
  EXPECT_FALSE(hero->isTeleport);
  EXPECT_NEAR(hero->Position().x, 5, 1e-4f);
  EXPECT_NEAR(hero->Position().y, -1, 1e-4f);
}

TEST_F(ControlTest, TapOnTheBossOrAHittableObjectStrikes) {
  MakeBattle();
  TapWorld({0, 3});
  EXPECT_TRUE(hero->isAttack);
  EXPECT_TRUE(hero->attackTap);
  EXPECT_FALSE(hero->isTeleport);
  EXPECT_EQ(ui->heroMp->current, 5) << "a strike costs no mana";

  hero->AttackSuspend();
  auto* thing = Engine::GameObject::Create("Crate");
  thing->SetTag("Hitable");
  thing->SetLayer(Engine::LayerMask::NameToLayer("Logic"));
  thing->transform()->SetPosition({-5, -3, 0});
  thing->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
  TapWorld({-5, -3});
  EXPECT_TRUE(hero->isAttack);
  EXPECT_NEAR(hero->attackPoint.x, -5, 1e-4f);
}

TEST_F(ControlTest, TapsSeeOnlyTheLogicAndFloorLayers) {
  // A tagged collider on another layer is scenery: the tap goes through it. Each decoy is then
  // moved to the layer it belongs on, to show it does lie under the tap.
  struct Case {
    const char* tag;
    Engine::Vec2 at;
    const char* realLayer;
    bool overTheFloor;  // what is left under the tap once the decoy is ignored
  } cases[] = {
      {"Hitable", {-5, -1}, "Logic", true},
      {"Hitable", {-5, 7}, "Logic", false},
      {"Boss", {5, 7}, "Logic", false},
      {"Ground", {-5, 7}, "Floor", false},
  };
  MakeBattle();
  floor->SetSize({20, 8});  // the floor ends at y = 4: above it only the decoy is there
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " at " << c.at.x << ", " << c.at.y);
    auto* decoy = Engine::GameObject::Create("Decoy");
    decoy->SetTag(c.tag);
    decoy->SetLayer(Engine::LayerMask::NameToLayer("Default"));
    decoy->transform()->SetPosition({c.at.x, c.at.y, 0});
    decoy->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);

    int mana = ui->heroMp->current;
    TapWorld(c.at);
    EXPECT_FALSE(hero->attackTap) << "not taken for a strike";
    EXPECT_FALSE(hero->isAttack);
    EXPECT_EQ(hero->isTeleport, c.overTheFloor);
    EXPECT_EQ(ui->heroMp->current, c.overTheFloor ? mana - 1 : mana);
    if (c.overTheFloor) {
      Seconds(1.2f);
      EXPECT_NEAR(hero->Position().x, c.at.x, 1e-4f);
      EXPECT_NEAR(hero->Position().y, c.at.y, 1e-4f);
    }

    decoy->SetLayer(Engine::LayerMask::NameToLayer(c.realLayer));
    TapWorld(c.at);
    if (std::string(c.realLayer) == "Logic") {
      EXPECT_TRUE(hero->isAttack);
      EXPECT_NEAR(hero->attackPoint.x, c.at.x, 1e-4f);
      EXPECT_NEAR(hero->attackPoint.y, c.at.y, 1e-4f);
    } else {
      EXPECT_TRUE(hero->isTeleport);
    }

    Engine::Destroy(decoy);
    hero->AttackSuspend();
    Seconds(1.2f);
    ui->heroMp->current = 5;
  }
}

TEST_F(ControlTest, GroundTapDuringAStrikeIsIgnored) {
  MakeBattle();
  TapWorld({0, 3});
  ASSERT_TRUE(hero->isAttack);
  TapWorld({5, -1});
  EXPECT_FALSE(hero->isTeleport);
  EXPECT_EQ(ui->heroMp->current, 5);
}

/// A boss that refuses attacks (as the flying bosses do while high up).
class Aloof : public test::TestBoss {
  ENGINE_COMPONENT(Aloof)
  bool CouldAttack() const override { return false; }
};

TEST_F(ControlTest, TapOnABossThatCannotBeAttackedTeleportsToTheGroundUnderIt) {
  MakeHub();
  auto* go = Engine::GameObject::Create("Aloof");
  go->SetTag("Boss");
  go->SetLayer(Engine::LayerMask::NameToLayer("Logic"));
  go->transform()->SetPosition({0, 3, 0});
  auto* b = go->AddComponent<Aloof>();
  b->box = go->AddComponent<Engine::BoxCollider2D>();
  b->box->SetIsTrigger(true);
  hub->boss = b;
  MakeHero({0, -3});
  Play();
  TapWorld({0, 3});
  EXPECT_FALSE(hero->isAttack);
  EXPECT_TRUE(hero->isTeleport);

  // Off the floor there is no ground: the tap does nothing.
  Seconds(1.2f);
  go->transform()->SetPosition({0, 12, 0});
  TapWorld({0, 12});
  EXPECT_FALSE(hero->isTeleport);
  EXPECT_FALSE(hero->isAttack);
}

TEST_F(ControlTest, TapsOverTheInterfaceOrOutsidePlayAreIgnored) {
  MakeBattle();
  auto* canvasGo = Engine::GameObject::Create("Canvas");
  canvasGo->SetLayer(Engine::LayerMask::NameToLayer("UI"));
  canvasGo->AddComponent<Engine::Canvas>();
  auto* button = Engine::GameObject::Create("Button", canvasGo->transform());
  button->SetLayer(Engine::LayerMask::NameToLayer("UI"));
  auto* rect = Engine::RectTransform::Of(button);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  button->AddComponent<Engine::Image>();
  TapWorld({5, -1});
  EXPECT_FALSE(hero->isTeleport);

  Engine::Destroy(canvasGo);
  Frames(1);
  hub->battleState = BattleState::WalkIn;
  TapWorld({5, -1});
  EXPECT_FALSE(hero->isTeleport);
  hub->battleState = BattleState::Play;
  TapWorld({5, -1});
  EXPECT_TRUE(hero->isTeleport);
}

TEST_F(ControlTest, NoHeroNoCommand) {
  MakeHub();
  MakeBoss({0, 3});
  Play();
  const size_t logged = logs.size();
  TapWorld({0, 3});
  TapWorld({5, -1});
  // Taps on the boss and on the ground find nobody to command: no mana goes, nothing is logged,
  // the battle plays on.
  EXPECT_EQ(ui->heroMp->current, 5);
  EXPECT_EQ(ui->bossHp->current, 600);
  EXPECT_EQ(logs.size(), logged);
  EXPECT_EQ(hub->battleState, BattleState::Play);

  // The hub is not left stuck: a hero that arrives is commanded by the next tap.
  MakeHero({0, -3});
  TapWorld({5, -1});
  EXPECT_TRUE(hero->isTeleport);
  EXPECT_EQ(ui->heroMp->current, 4);
}

// ---- souls ----

TEST_F(ControlTest, SoulSplitMakesOneToFivePickupsThatAddUp) {
  data->lastSouls = 40;
  MakeHub();
  struct Case {
    int souls;
    int minPickups, maxPickups;
  } cases[] = {{9, 1, 1}, {11, 1, 1}, {14, 1, 1}, {32, 1, 5}, {200, 1, 5}, {0, 1, 1}, {-3, 1, 1}};
  int sum = 40;
  for (const Case& c : cases) {
    for (int round = 0; round < (c.maxPickups > 1 ? 30 : 1); ++round) {
      Extensions::DestoryChildren(stage->effects.Get());
      hub->GetSouls(c.souls, {1, 2, 0});
      sum += c.souls;
      EXPECT_TRUE(Logged("GetSouls:" + std::to_string(c.souls) + ", Sum:" + std::to_string(sum)));
      std::vector<Game::Soul*> souls = Souls();
      ASSERT_GE(static_cast<int>(souls.size()), c.minPickups) << c.souls;
      ASSERT_LE(static_cast<int>(souls.size()), c.maxPickups) << c.souls;
      int total = 0;
      for (Game::Soul* s : souls) {
        total += s->count;
        EXPECT_EQ(s->count >= c.souls / static_cast<int>(souls.size()), true);
        EXPECT_NEAR(s->transform()->position().x, 1, 1e-4f);
      }
      EXPECT_EQ(total, c.souls);
      // The remainder goes to the last pickup.
      EXPECT_EQ(souls.back()->count, c.souls / static_cast<int>(souls.size()) + c.souls % static_cast<int>(souls.size()));
    }
  }
  EXPECT_EQ(hub->soulGet, sum);
}

TEST_F(ControlTest, TheSoulsSumStopsAtTheEndsOfItsRange) {
  // The run's souls as the server reported them, at the ends of the range.
  constexpr int kTop = std::numeric_limits<int>::max(), kBottom = std::numeric_limits<int>::min();
  struct Case {
    int last;
    int souls;
    int sum;
  };
  const Case cases[] = {{kTop - 5, 10, kTop}, {kTop, kTop, kTop}, {kBottom + 1, -3, kBottom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    Engine::Application::Reset();
    data = Engine::GameObject::Create("GameData")->AddComponent<Game::GameData>();
    data->lastSouls = c.last;
    MakeHub();
    hub->GetSouls(c.souls, {});
    EXPECT_EQ(hub->soulGet, c.sum);
    EXPECT_TRUE(Logged("GetSouls:" + std::to_string(c.souls) + ", Sum:" + std::to_string(c.sum)));
  }
}

TEST_F(ControlTest, ThirtyTwoSoulsUseEverySplitFromOneToFive) {
  MakeHub();
  std::set<size_t> seen;
  for (int i = 0; i < 200; ++i) {
    Extensions::DestoryChildren(stage->effects.Get());
    hub->GetSouls(32, {});
    seen.insert(Souls().size());
  }
  EXPECT_EQ(seen, (std::set<size_t>{1, 2, 3, 4, 5}));
}

// ---- hit-stop and the time scale ----

TEST_F(ControlTest, HitStopFreezesForRealTimeThenRestoresNormalSpeed) {
  MakeHub();
  Control::Lag(0, 0.1f);
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  float before = Engine::Time::time();
  Seconds(0.05f);
  EXPECT_EQ(Engine::Time::time(), before) << "the world stands still";
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  Seconds(0.07f);
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  EXPECT_LE(hub->lagTime, 0);

  // A second stop during the first restarts the countdown with its own scale.
  Control::Lag(0.2f, 0.1f);
  Seconds(0.05f);
  Control::Lag(0.5f, 0.1f);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
  Seconds(0.08f);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
  Seconds(0.04f);
  EXPECT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(ControlTest, PauseHoldsTheGameStillWhileAHitStopOrSlowMotionEnds) {
  MakeBattle();
  // A hit-stop that ends behind the open pause does not start the world again.
  Control::Lag(0.2f, 0.1f);
  hub->OnClick_Pause();
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  Seconds(0.2f);
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  hub->OnClick_Pause();
  EXPECT_EQ(Engine::Time::timeScale(), 1) << "the stop is over: normal speed";

  // Slow motion writes its scale every frame; the pause still wins, and closing gives it back.
  TimeScale::SlowMotion(0.5f);
  hub->OnClick_Pause();
  for (int i = 0; i < 10; ++i) {
    TimeScale::SlowMotion(0.5f);
    Frames(1);
    EXPECT_EQ(Engine::Time::timeScale(), 0);
  }
  hub->OnClick_Pause();
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
  // A hit-stop during slow motion is relative to the slowed world.
  Control::Lag(0.2f, 0.1f);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.1f);
  Seconds(0.12f);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
  TimeScale::EndSlowMotion();
  EXPECT_EQ(Engine::Time::timeScale(), 1);

  // Closing the pause during a running stop resumes the stop, not normal speed.
  Control::Lag(0, 0.3f);
  hub->OnClick_Pause();
  hub->OnClick_Pause();
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  Seconds(0.35f);
  EXPECT_EQ(Engine::Time::timeScale(), 1);

  // Leaving the battle puts the engine back to normal speed whatever is on.
  hub->OnClick_Pause();
  TimeScale::SlowMotion(0.5f);
  TimeScale::Reset();
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  EXPECT_FALSE(TimeScale::Paused());
}

TEST_F(ControlTest, HubGoneLeavesNormalSpeed) {
  MakeHub();
  Control::Lag(0, 5);
  Engine::Destroy(hub->gameObject());
  Frames(1);
  EXPECT_EQ(Control::Share(), nullptr);
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  Control::Lag(0, 1);  // nobody would count it down: refused
  EXPECT_EQ(Engine::Time::timeScale(), 1);
}

// ---- pause ----

TEST_F(ControlTest, PauseCountsPlayTimeAndShowsThePanel) {
  MakeBattle();
  Seconds(2);
  hub->OnClick_Pause();
  EXPECT_TRUE(Logged("OnClick_Pause"));
  EXPECT_EQ(hub->battleState, BattleState::MenuPause);
  EXPECT_EQ(hub->lastState, BattleState::Play);
  EXPECT_NEAR(hub->battleUsedTime, 2, 0.05f);
  EXPECT_FLOAT_EQ(hub->lastTime, 1);
  EXPECT_TRUE(ui->pause->gameObject()->activeSelf());
  Seconds(3);
  hub->OnClick_Pause();
  EXPECT_EQ(hub->battleState, BattleState::Play);
  EXPECT_FALSE(ui->pause->gameObject()->activeSelf());
  EXPECT_EQ(ui->blur->blur, 0);
  Seconds(1);
  hero->Dead();  // closes the stretch of play
  EXPECT_NEAR(hub->battleUsedTime, 3, 0.05f) << "the pause does not count";
}

TEST_F(ControlTest, PauseOnlyLogsUnlessTheBattleRuns) {
  MakeBattle();
  hub->battleStart = false;
  for (BattleState s : {BattleState::WalkIn, BattleState::Win, BattleState::Lose}) {
    hub->battleState = s;
    hub->OnClick_Pause();
    EXPECT_EQ(hub->battleState, s);
    EXPECT_FALSE(ui->pause->gameObject()->activeSelf());
  }
  EXPECT_EQ(CountLogged("OnClick_Pause"), 3);

  // Left from the pause menu: the state is Lose and the button does not bring play back.
  hub->battleStart = true;
  hub->battleState = BattleState::Play;
  hub->OnClick_Pause();
  hub->battleState = BattleState::Lose;
  hub->OnClick_Pause();
  EXPECT_EQ(hub->battleState, BattleState::Lose);
  EXPECT_EQ(Engine::Time::timeScale(), 0);
}

// ---- HUD buttons ----

TEST_F(ControlTest, AttackButtonStrikesTheBossBox) {
  MakeBattle();
  hub->AttackByButton();
  EXPECT_TRUE(hero->isAttack);
  EXPECT_NEAR(hero->attackPoint.y, 3, 1e-4f);

  hero->AttackSuspend();
  hub->battleState = BattleState::MenuPause;
  hub->AttackByButton();
  EXPECT_FALSE(hero->isAttack);
}

TEST_F(ControlTest, SkillButtonSpendsAChargeAndFiresTheSkill) {
  MakeBattle();
  data->currentSkill = 2;
  auto* skill = hero->gameObject()->AddComponent<Game::MyHero::HeroSkill>();
  skill->ui = ui->skill;
  hero->skill = skill;
  hub->SkillByButton();
  EXPECT_TRUE(skill->isSkilling);
  EXPECT_EQ(data->currentSkill, 1);
  EXPECT_EQ(skill->Count, 1);
  hub->SkillByButton();  // still running: refused
  EXPECT_EQ(data->currentSkill, 1);
  skill->isSkilling = false;
  hub->battleState = BattleState::WalkIn;
  hub->SkillByButton();
  EXPECT_EQ(data->currentSkill, 1);
}

// ---- helpers ----

TEST_F(ControlTest, DelayWaitsGameTimeAndLoadSceneGoesBelowAllGame) {
  MakeHub();
  int ran = 0;
  Control::Delay(0, [&] { ++ran; });
  EXPECT_EQ(ran, 1) << "no delay: at once";
  Control::Delay(0.5f, [&] { ++ran; });
  TimeScale::Pause(true);
  Seconds(1);
  EXPECT_EQ(ran, 1);
  TimeScale::Pause(false);
  Seconds(0.55f);
  EXPECT_EQ(ran, 2);

  std::string loaded;
  Engine::SceneManager::Register("All Game/Scene/Loading", [&] { loaded = "Loading"; });
  hub->LoadScene("Scene/Loading", 0.2f);
  Seconds(0.1f);
  EXPECT_EQ(loaded, "");
  Seconds(0.2f);
  EXPECT_EQ(loaded, "Loading");
  Engine::SceneManager::ClearRegistry();
}

TEST_F(ControlTest, ShuffleMovesEveryElementAndGetShuffleClampsItsCount) {
  std::vector<int> none, one{7}, two{1, 2};
  Control::Shuffle(none);
  Control::Shuffle(one);
  Control::Shuffle<int>(static_cast<std::vector<int>*>(nullptr));
  EXPECT_EQ(one, std::vector<int>{7});
  for (int i = 0; i < 20; ++i) {
    Control::Shuffle(two);
    EXPECT_EQ(two, (i % 2 == 0 ? std::vector<int>{2, 1} : std::vector<int>{1, 2}));
  }
  for (int i = 0; i < 50; ++i) {
    std::vector<int> v(6);
    std::iota(v.begin(), v.end(), 0);
    Control::Shuffle(v);
    for (int k = 0; k < 6; ++k) EXPECT_NE(v[static_cast<size_t>(k)], k) << "a single cycle moves everything";
  }

  std::vector<std::string> bats{"a", "b", "c"};
  std::multiset<std::string> got;
  for (const std::string& s : Control::GetShuffle(bats, 10)) got.insert(s);
  EXPECT_EQ(got, (std::multiset<std::string>{"a", "b", "c"}));
  int n = 0;
  for (const std::string& s : Control::GetShuffle(bats, -1)) n += static_cast<int>(s.size());
  EXPECT_EQ(n, 0);
  auto two_of = Control::GetShuffle(bats, 2);
  EXPECT_EQ(std::distance(two_of.begin(), two_of.end()), 2);
}

}  // namespace
}  // namespace BattleTest
