// Every stage of the stage table, in the game's own battle scene: a hero who stands still from the
// walk-in on is beaten, and so is a hero who plays for a while and then stops; the boss schedules
// nothing more against the dead hero, the lose screen comes, and the game server hears of the
// defeat with the damage the boss took. A new stage is one more row of the table, and so it is
// checked here too.

#include <ostream>
#include <string>

#include "battle/ui/LoseCover.h"
#include "engine/net/Network.h"
#include "support/FakeGameServer.h"
#include "support/StageBattle.h"

namespace Content {
void PrintTo(const StageRow& row, std::ostream* os) { *os << "stage " << Game::ToString(row.stage); }
}  // namespace Content

namespace {

using Game::BattleState;

std::string StageName(const ::testing::TestParamInfo<Content::StageRow>& info) {
  return "Stage" + Game::ToString(info.param.stage);
}

class BeatenHeroTest : public test::StageBattle, public ::testing::WithParamInterface<Content::StageRow> {
 protected:
  /// The battle of the row's stage, with a hero of 8 hit points, up to the start of the battle.
  void Enter() {
    data->nextStage = GetParam().stage;
    EnterBattle(8);
  }

  /// A player who cannot be hurt while it plays: it strikes the boss with the attack button
  /// (while the boss is above half its hit points, so that it lives on) until the boss has ended as
  /// many actions as it has, then it stands still. False when that never came.
  bool PlayAWhile() {
    Game::Boss* boss = Game::Control::Boss();
    Engine::Handle<Game::MyHero::Hero> player = hero;
    bool played = Until(
        [&] {
          if (!player || boss->isDead) return true;
          player->incredible = 1;
          if (hud->bossHp->Percent() > 0.5f && !player->isAttack) hub->AttackByButton();
          return boss->actCount >= static_cast<int>(boss->actions.size()) && hud->bossHp->current < hud->bossHp->max;
        },
        300);
    if (player) player->incredible = 0;
    return played && player && !boss->isDead;
  }

  /// After the hero's death: the battle lost with the boss alive, nothing scheduled against the
  /// dead hero, and the lose screen shown behind its wipe.
  void ExpectLostToTheLoseScreen() {
    Game::Boss* boss = Game::Control::Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(hub->battleState, BattleState::Lose);
    EXPECT_FALSE(boss->isDead);
    EXPECT_GT(hud->bossHp->current, 0);
    Seconds(1);
    EXPECT_EQ(boss->NextAction(), nullptr) << "nothing is scheduled against a dead hero";
    Game::Stage* s = Game::Control::Stage();
    ASSERT_TRUE(Until([&] { return s->lose && s->lose->activeSelf(); }, 8));
    EXPECT_FALSE(s->battle->activeSelf());
    EXPECT_NE(s->lose->GetComponent<Game::LoseCover>(), nullptr);
  }
};

TEST_P(BeatenHeroTest, AHeroWhoStandsStillFromTheWalkInOnIsBeaten) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ExpectBeatenStandingStill();  // the boss's attacks find it where it came in
  ExpectLostToTheLoseScreen();
}

TEST_P(BeatenHeroTest, AHeroWhoStopsPlayingIsBeatenAndTheServerHearsOfTheDefeat) {
  TestSupport::FakeGameServer server;
  Game::Settings::Set(server.Settings());
  Engine::Network::Force(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  struct Offline {
    ~Offline() { Engine::Network::Force(std::nullopt); }
  } restore;
  data->apiSecret = server.Settings().server;
  data->user = Game::UserData{"u-1", "a-1"};
  data->token = "t-1";
  data->Offline = false;
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_TRUE(PlayAWhile()) << "the boss ended " << Game::Control::Boss()->actCount << " actions";
  Engine::Handle<Game::MyHero::Hero> player = hero;
  ASSERT_TRUE(Until([&] { return !player || player->isDead; }, 600)) << "the hero survived";
  ExpectLostToTheLoseScreen();

  // The report goes out over a real socket: frames run until it has come, however long the
  // machine takes.
  TestSupport::PumpFrames([&] { return !server.RequestsFor("BattleLose").empty(); });
  int damaged = hud->bossHp->max - hud->bossHp->current;
  auto reports = server.RequestsFor("BattleLose");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Field("Stage"), std::to_string(static_cast<int>(GetParam().stage)));
  EXPECT_EQ(reports[0].Field("BossHP"), std::to_string(hud->bossHp->max));
  EXPECT_GT(damaged, 0) << "the boss was struck before the hero stopped";
  EXPECT_EQ(reports[0].Field("Damaged"), std::to_string(damaged));
}

INSTANTIATE_TEST_SUITE_P(EveryStage, BeatenHeroTest, ::testing::ValuesIn(Content::StageTable()), StageName);

}  // namespace
