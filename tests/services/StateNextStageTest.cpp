// GameData::NextStage: the entry values of the next battle, from the server or built in.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "StateFixture.h"

using namespace Game;
using namespace StateTest;

namespace {

class StateNextStage : public StateFixture {
 protected:
  /// A logged-in session (after the creation step, which clears the token).
  static void LogIn(GameData& data) {
    data.user = UserData{"u1", "a1"};
    data.token = "t1";
  }

  static BattleEnterReply Entry(const char* text) { return Parse<BattleEnterReply>(text); }

  // Returns the last n log lines, or the whole log when it is shorter, so too few lines show up as
  // a failed comparison and not as an iterator before the beginning.
  std::vector<std::string> LastLogs(size_t n) const {
    if (logs.size() < n) return logs;
    return std::vector<std::string>(logs.end() - static_cast<std::ptrdiff_t>(n), logs.end());
  }
};

// Its boss and souls values differ from the built-in ones, so a test can tell where a value came
// from. Stage 3 reads as C and SkillUsing 3 as Incredible.
const char* const kFullEntry =
    R"({"Battle":{"Battle":{"Stage":3,"Souls":250,"BossHp":900,"DodgeBonus":40,"SkillUsing":3,"SkillCount":2,"Difficult":1},)"
    R"("Prize":{"Souls":5,"Last":120}}})";

}  // namespace

TEST_F(StateNextStage, WithoutASessionTheBuiltInEntryValuesAreUsed) {
  struct Case {
    int stage;
    int bossHp;
  };
  // Stages 1 to 5 have their own boss hit points. The numbers outside them, 0, 6 and 9, get 30,
  // and the stage number itself is left as it was.
  const Case cases[] = {{1, 600}, {2, 700}, {3, 800}, {4, 700}, {5, 1200}, {0, 30}, {6, 30}, {9, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    Engine::Application::Reset();
    server.enter = Entry(kFullEntry);  // never asked: there is no session
    server.Install();
    GameData* data = MakeGameData();
    data->nextStage = static_cast<BattleStage>(c.stage);
    // Stands for values left by an earlier battle: bossSouls and ExpertMode have to be
    // overwritten, not just stay at their defaults.
    data->bossSouls = 99;
    data->ExpertEnabled = true;
    data->ExpertMode = true;
    ASSERT_TRUE(RunToEnd(data->NextStage()));

    EXPECT_TRUE(server.enterPosts.empty());
    EXPECT_EQ(static_cast<int>(data->nextStage), c.stage);
    EXPECT_EQ(data->bossHp, c.bossHp);
    EXPECT_EQ(data->bossSouls, 0);
    EXPECT_EQ(data->dodgeLimit, 0);
    EXPECT_FALSE(data->ExpertMode) << "a local entry is never an expert battle";
    EXPECT_TRUE(data->hasStage);
  }
}

TEST_F(StateNextStage, StageAStartsWithOneChargeAndNoCarriedSouls) {
  GameData* data = MakeGameData();
  data->nextStage = BattleStage::A;
  // Stage A begins a run, so the charges go from 4 to 1 and the carried souls from 300 to 0, while
  // the chosen skill stays.
  data->currentSkill = 4;
  data->lastSouls = 300;
  data->usingSkill = HeroSkill::ChainLock;
  ASSERT_TRUE(RunToEnd(data->NextStage()));

  EXPECT_EQ(data->currentSkill, 1);
  EXPECT_EQ(data->lastSouls, 0);
  EXPECT_EQ(data->usingSkill, HeroSkill::ChainLock);
  // hasStage was not set, so the hit points and mana are worked out and logged first, which makes
  // nine lines. With hasStage set, as in the next test, there are seven.
  EXPECT_EQ(LastLogs(9), (std::vector<std::string>{
                             "HP Lv:0, Point:3",
                             "MP Lv:0, Point:3",
                             "Enter Next Battle:A",
                             "Boss Hp:600",
                             "Boss Souls:0",
                             "Last Souls:0",
                             "Dodge Limit:0",
                             "Skill:ChainLock, Count:1",
                             "ExpertMode:False",
                         }));
}

TEST_F(StateNextStage, LaterStagesKeepTheChargesAndSoulsOfTheRun) {
  GameData* data = MakeGameData();
  data->nextStage = BattleStage::D;
  data->currentSkill = 2;
  data->lastSouls = 300;
  data->usingSkill = HeroSkill::Assault;
  data->hasStage = true;  // entry values already in place: hit points and mana are not redone
  // Level 0 would give 3, so a 9 that survives shows that the hit points were not worked out
  // again.
  data->maxHp = 9;
  ASSERT_TRUE(RunToEnd(data->NextStage()));

  EXPECT_EQ(data->currentSkill, 2);
  EXPECT_EQ(data->lastSouls, 300);
  EXPECT_EQ(data->maxHp, 9);
  EXPECT_EQ(LastLogs(7), (std::vector<std::string>{
                             "Enter Next Battle:D",
                             "Boss Hp:700",
                             "Boss Souls:0",
                             "Last Souls:300",
                             "Dodge Limit:0",
                             "Skill:Assault, Count:2",
                             "ExpertMode:False",
                         }));
  // With position 0, rfind tests only the beginning of the line, so this is a starts-with check.
  for (const std::string& line : logs) EXPECT_EQ(line.rfind("HP Lv:", 0), std::string::npos) << line;
}

TEST_F(StateNextStage, AcceptedEntryReplyBecomesTheRunState) {
  server.enter = Entry(kFullEntry);
  server.Install();
  GameData* data = MakeGameData([](GameData& d) {
    d.player.hp = 2;
    d.player.mp = 1;
  });
  LogIn(*data);
  // The session asks for B and the reply says stage 3, so the battle entered is C: the stage in
  // the reply wins over the one asked for.
  data->nextStage = BattleStage::B;
  data->ExpertEnabled = true;
  ASSERT_TRUE(RunToEnd(data->NextStage()));

  EXPECT_EQ(server.enterPosts, (std::vector<BattleStage>{BattleStage::B})) << "asked although Offline is set";
  EXPECT_EQ(server.loadPosts, 0) << "offline: the player record is not reloaded";
  EXPECT_EQ(data->nextStage, BattleStage::C);
  EXPECT_EQ(data->bossHp, 900);
  EXPECT_EQ(data->bossSouls, 250);
  EXPECT_EQ(data->dodgeLimit, 40);
  EXPECT_EQ(data->lastSouls, 120);
  EXPECT_EQ(data->usingSkill, HeroSkill::Incredible);
  EXPECT_EQ(data->currentSkill, 2);
  EXPECT_TRUE(data->ExpertMode);
  // The reply carries no hit points or mana for the player; these come from the built-in tables,
  // where hit-point level 2 gives 5 and mana level 1 gives 4.
  EXPECT_EQ(data->maxHp, 5);
  EXPECT_EQ(data->maxMp, 4);
  EXPECT_EQ(LastLogs(9), (std::vector<std::string>{
                             "HP Lv:2, Point:5",
                             "MP Lv:1, Point:4",
                             "Enter Next Battle:C",
                             "Boss Hp:900",
                             "Boss Souls:250",
                             "Last Souls:120",
                             "Dodge Limit:40",
                             "Skill:Incredible, Count:2",
                             "ExpertMode:True",
                         }));
}

TEST_F(StateNextStage, ExpertBattleNeedsTheServersPermissionAndADifficulty) {
  struct Case {
    bool enabled;
    int difficult;
    bool expert;
  };
  // Both conditions have to hold, and any Difficult tried here other than 0 counts, so 2 works
  // like 1.
  const Case cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}, {false, 0, false}, {true, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.enabled) + "/" + std::to_string(c.difficult));
    Engine::Application::Reset();
    BattleEnterReply reply = Entry(kFullEntry);
    // Both arrows reach into optional parts of the reply and rely on kFullEntry supplying them.
    reply.Battle->Battle->Difficult = c.difficult;
    server.enter = reply;
    server.Install();
    GameData* data = MakeGameData();
    LogIn(*data);
    data->ExpertEnabled = c.enabled;
    // Starts as true, so the cases that expect false show that NextStage clears it.
    data->ExpertMode = true;
    ASSERT_TRUE(RunToEnd(data->NextStage()));
    EXPECT_EQ(data->ExpertMode, c.expert);
  }
}

TEST_F(StateNextStage, RefusedIncompleteOrImpossibleEntryRepliesFallBackToTheBuiltInValues) {
  struct Case {
    const char* name;
    std::optional<BattleEnterReply> reply;
  };
  // One unusable part refuses the whole reply. "stage 6" brings a valid BossHp of 900, yet the
  // session stays on E with the built-in 1200; "boss of 0" names a valid stage and is refused all
  // the same.
  const Case cases[] = {
      {"failed", std::nullopt},
      {"no Battle", Entry(R"({"Result":"Accepted"})")},
      {"no entry values", Entry(R"({"Battle":{"Prize":{"Souls":1,"Last":2}}})")},
      {"no prize", Entry(R"({"Battle":{"Battle":{"Stage":3,"BossHp":900}}})")},
      {"Battle not an object", Entry(R"({"Battle":[1,2]})")},
      // A stage that has no battle, or a boss beaten before the battle begins.
      {"stage 0", Entry(R"({"Battle":{"Battle":{"Stage":0,"BossHp":900},"Prize":{"Last":1}}})")},
      {"stage 6", Entry(R"({"Battle":{"Battle":{"Stage":6,"BossHp":900},"Prize":{"Last":1}}})")},
      {"stage far below", Entry(R"({"Battle":{"Battle":{"Stage":-2147483648,"BossHp":900},"Prize":{"Last":1}}})")},
      {"stage null", Entry(R"({"Battle":{"Battle":{"Stage":null,"BossHp":900},"Prize":{"Last":1}}})")},
      {"boss of 0", Entry(R"({"Battle":{"Battle":{"Stage":5,"BossHp":0},"Prize":{"Last":1}}})")},
      {"boss below 0", Entry(R"({"Battle":{"Battle":{"Stage":5,"BossHp":-30},"Prize":{"Last":1}}})")},
      {"boss null", Entry(R"({"Battle":{"Battle":{"Stage":5,"BossHp":null},"Prize":{"Last":1}}})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Application::Reset();
    server.enter = c.reply;
    server.Install();
    GameData* data = MakeGameData();
    LogIn(*data);
    data->nextStage = BattleStage::E;
    // Stage E doesn't begin a run, so the 3 charges and 75 souls have to survive; the Last value
    // of a refused reply must not replace the souls.
    data->currentSkill = 3;
    data->lastSouls = 75;
    ASSERT_TRUE(RunToEnd(data->NextStage()));
    EXPECT_EQ(data->nextStage, BattleStage::E);
    EXPECT_EQ(data->bossHp, 1200);
    EXPECT_EQ(data->bossSouls, 0);
    EXPECT_EQ(data->dodgeLimit, 0);
    EXPECT_EQ(data->currentSkill, 3);
    EXPECT_EQ(data->lastSouls, 75);
  }
}

TEST_F(StateNextStage, SkillNumberOutsideTheSkillsBecomesBulletTime) {
  // None of these numbers names a skill. Only the skill is replaced and the rest of the reply
  // still applies, as Count:2 in the log shows.
  for (int skill : {-1, 5, 7, 1000}) {
    SCOPED_TRACE(skill);
    Engine::Application::Reset();
    BattleEnterReply reply = Entry(kFullEntry);
    reply.Battle->Battle->SkillUsing = skill;
    server.enter = reply;
    server.Install();
    GameData* data = MakeGameData();
    LogIn(*data);
    data->usingSkill = HeroSkill::Assault;
    ASSERT_TRUE(RunToEnd(data->NextStage()));
    EXPECT_EQ(data->usingSkill, HeroSkill::BulletTime);
    // False although the reply has Difficult 1, because this test doesn't set ExpertEnabled.
    EXPECT_EQ(logs.back(), "ExpertMode:False");
    EXPECT_EQ(logs[logs.size() - 2], "Skill:BulletTime, Count:2");
  }
}

TEST_F(StateNextStage, OnlineTheRecordIsReloadedBeforeHitPointsAreSet) {
  ServerCalls::UserLoadAnswer answer;
  answer.Result = "Accepted";
  answer.record = Parse<UserLoadReply>(
      R"({"Save":{"Hp":3,"Mp":42},"Record":{"StageA":{"Enter":4},"StageC":{"Enter":3}}})");
  server.load = answer;
  server.Install();
  GameData* data = MakeGameData();
  data->Offline = false;  // online without a session: no entry request, but the record is reloaded
  ASSERT_TRUE(RunToEnd(data->NextStage()));

  EXPECT_EQ(server.loadPosts, 1);
  EXPECT_TRUE(server.enterPosts.empty());
  // The reloaded record has hit-point level 3, which gives 6. The new session's level 0 would have
  // given 3, so the reload has to come before the points are worked out.
  EXPECT_EQ(data->maxHp, 6);
  EXPECT_EQ(data->maxMp, 12) << "a level past the table reads its last entry";
  // The count is the sum of the stages' Enter values: 4 for A and 3 for C.
  EXPECT_EQ(data->countGame, 7);
  EXPECT_NE(std::find(logs.begin(), logs.end(), "countGame:7"), logs.end());
}

TEST_F(StateNextStage, ShortHitPointTableFromTheServerIsClamped) {
  GameData* data = MakeGameData([](GameData& d) {
    d.player.hp = 8;
    d.player.mp = 8;
  });
  // Changed after the creation step, so NextStage has to work the points out again. Level 8 is
  // past the end of {4, 5} and gives 5. The empty mana table falls back to the built-in one, where
  // level 8 gives 11.
  data->heroSetting.Hp = {4, 5};
  data->heroSetting.Mp = {};
  ASSERT_TRUE(RunToEnd(data->NextStage()));
  EXPECT_EQ(data->maxHp, 5);
  EXPECT_EQ(data->maxMp, 11);
}

TEST_F(StateNextStage, GamesCountIsSeededOnlyWhileItIsNotPositive) {
  struct Case {
    int before;
    bool records;
    int after;
  };
  // Twice this value doesn't fit in 64 bits, so adding first and clamping afterwards would already
  // overflow.
  constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
  struct Entered {
    std::int64_t b = 4, e = 5;
  };
  struct Row {
    Case c;
    Entered entered;
  };
  // The last two: counts from the server or "game.dat" whose sum is no int, or no number at all.
  const Row rows[] = {{{0, true, 9}, {}},
                      {{-2, true, 9}, {}},
                      {{5, true, 5}, {}},
                      {{0, false, 0}, {}},
                      {{0, true, std::numeric_limits<int>::max()}, {std::int64_t{3} << 31, 7}},
                      {{0, true, std::numeric_limits<int>::max()}, {kHuge, kHuge}}};
  for (const Row& row : rows) {
    const Case& c = row.c;
    SCOPED_TRACE(testing::Message() << c.before << ", " << row.entered.b << " + " << row.entered.e);
    Engine::Application::Reset();
    GameData* data = MakeGameData();
    data->countGame = c.before;
    if (c.records) {
      data->player.records = PlayerRecords{};
      data->player.records->StageB.Enter = row.entered.b;
      data->player.records->StageE.Enter = row.entered.e;
    }
    ASSERT_TRUE(RunToEnd(data->NextStage()));
    EXPECT_EQ(data->countGame, c.after);
  }
}

TEST_F(StateNextStage, DestroyedSessionEndsTheRoutineQuietly) {
  server.enter = Entry(kFullEntry);
  server.Install();
  GameData* data = MakeGameData();
  LogIn(*data);
  auto* runner = Engine::GameObject::Create("Runner")->AddComponent<Runner>();
  Engine::RoutineHandle handle = runner->StartCoroutine(data->NextStage());
  // The routine has started but not finished when its session goes, so it has to notice on
  // resuming that the GameData is gone. The runner is a separate object and lives on, so losing
  // its host is not what ends the routine.
  Engine::DestroyImmediate(data->gameObject());
  EXPECT_TRUE(Engine::Application::RunUntil([&] { return !handle.IsRunning(); }, 10));
  for (const std::string& line : logs) EXPECT_EQ(line.rfind("Enter Next Battle", 0), std::string::npos);
}
