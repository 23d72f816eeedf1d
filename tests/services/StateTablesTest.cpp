// The balance tables: built-in values, lookups by level that no server value can push out of
// the table, and reading a replacement table from the server's JSON.

#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "services/state/BalanceTables.h"

using namespace Game;

namespace {

// Checks the hero, price and gift tables, which start with built-in values and take columns from
// server JSON. FromJson decides column by column whether to accept, and the lookups then clamp the
// level, so bad data is stopped on the way in and an odd level on the way out. The helper here
// overlays JSON text on a fresh hero table; the text must parse, as the result is used unchecked.
HeroSetting HeroFrom(const char* text) {
  HeroSetting out;
  FromJson(*Engine::Json::Parse(text), out);
  return out;
}

}  // namespace

TEST(StateTables, LevelLookupsClampIntoTheTable) {
  const HeroSetting hero;
  const LevelSouls prices;
  const GiftSetting gift;
  struct Case {
    int level;
    int hp, atk;
    float slow;
    int soulHp, soulSkill, bonus;
  };
  // Levels count from 0. Negative levels read the first entry and levels past the end read the
  // last, so 10 and 1000 give the same row as 9. Each column clamps to its own length: at level 5
  // the skill price stays at 10000 while hit points go on from 7 to 8.
  const Case cases[] = {
      {0, 3, 10, 3.0f, 100, 0, 100},        // first level
      {4, 7, 16, 5.0f, 2000, 10000, 140},   // last skill level
      {5, 8, 18, 6.0f, 5000, 10000, 150},   // past the five skill prices
      {9, 12, 30, 10.0f, 5000, 10000, 250}, // last level
      {10, 12, 30, 10.0f, 5000, 10000, 250},
      {1000, 12, 30, 10.0f, 5000, 10000, 250},
      {-1, 3, 10, 3.0f, 100, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(hero.HpAt(c.level), c.hp);
    // The built-in Mp column matches Hp at these levels, and Freeze below matches Slow, so one
    // expected value serves both.
    EXPECT_EQ(hero.MpAt(c.level), c.hp);
    EXPECT_EQ(hero.AtkAt(c.level), c.atk);
    EXPECT_FLOAT_EQ(hero.SkillSlowAt(c.level), c.slow);
    EXPECT_FLOAT_EQ(hero.SkillFreezeAt(c.level), c.slow);
    EXPECT_EQ(prices.SoulHpAt(c.level), c.soulHp);
    EXPECT_EQ(prices.SoulSkillAt(c.level), c.soulSkill);
    EXPECT_EQ(gift.SoulBonusAt(c.level), c.bonus);
  }
}

TEST(StateTables, ServerTableReplacesColumnsItGivesAndKeepsTheOthers) {
  // One column for each outcome: replaced, empty, shorter than the built-in one, wrong type and
  // unknown name. Each is handled without affecting the others.
  HeroSetting hero = HeroFrom(R"({"Hp":[5,6,7],"Atk":[],"SkillSlow":[1.5,2.5],"Mp":"lots","Extra":1})");
  EXPECT_EQ(hero.Hp, (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(hero.HpAt(2), 7);
  EXPECT_EQ(hero.HpAt(9), 7) << "a short column clamps to its last entry";
  EXPECT_EQ(hero.MpAt(9), 12) << "a column of the wrong type keeps the built-in one";
  EXPECT_TRUE(hero.Atk.empty());
  EXPECT_EQ(hero.AtkAt(3), 14) << "an empty column reads as the built-in one";
  EXPECT_FLOAT_EQ(hero.SkillSlowAt(1), 2.5f);
  EXPECT_FLOAT_EQ(hero.SkillIncredibleAt(1), 3.5f);
}

TEST(StateTables, ColumnWithOneBadEntryIsRejectedWhole) {
  // Dropping just the bad entry would move 7 from level 2 to level 1, so the whole column is
  // refused.
  HeroSetting hero = HeroFrom(R"({"Hp":[5,"x",7]})");
  EXPECT_EQ(hero.Hp, HeroSetting::BuiltIn().Hp);
}

TEST(StateTables, AColumnWithAValueOutOfItsRangeIsRejectedWhole) {
  struct Case {
    const char* json;
    bool kept;  // the server's column is taken
  };
  // Hit points, magic, attack and skill times are tested with zero, negative or oversized entries.
  // One such entry is enough to lose the column, even beside good ones such as the 4 and 5 in the
  // first row.
  const Case hero[] = {
      {R"({"Mp":[0,4,5]})", false},
      {R"({"Atk":[10,-1]})", false},
      {R"({"Hp":[-2147483648,-2147483648]})", false},
      {R"({"Hp":[1,2]})", true},
      {R"({"SkillSlow":[3,0]})", false},
      {R"({"SkillFreeze":[-0.5]})", false},
      {R"({"SkillAssault":[1e300]})", false},  // past what a float holds
      {R"({"SkillIncredible":[0.25]})", true},
  };
  for (const Case& c : hero) {
    SCOPED_TRACE(c.json);
    HeroSetting read = HeroFrom(c.json);
    const HeroSetting& built = HeroSetting::BuiltIn();
    // All seven columns are compared, so a rejected row must leave the entire table as built in.
    // The accepted rows use values that differ from the built-in ones, so taking them shows.
    bool same = read.Hp == built.Hp && read.Mp == built.Mp && read.Atk == built.Atk &&
                read.SkillSlow == built.SkillSlow && read.SkillFreeze == built.SkillFreeze &&
                read.SkillAssault == built.SkillAssault && read.SkillIncredible == built.SkillIncredible;
    EXPECT_EQ(same, !c.kept) << "a rejected column leaves the built-in one";
  }

  // Prices may be zero but not negative, while the level caps must be at least 1.
  const Case prices[] = {
      {R"({"SoulSkill":[0,0,0]})", true},  // free is a price
      {R"({"SoulHp":[100,-5]})", false},
      {R"({"MaxHp":0})", false},
      {R"({"MaxSkill":-3})", false},
      {R"({"MaxMp":1})", true},
  };
  for (const Case& c : prices) {
    SCOPED_TRACE(c.json);
    LevelSouls read;
    FromJson(*Engine::Json::Parse(c.json), read);
    const LevelSouls& built = LevelSouls::BuiltIn();
    bool same = read.SoulSkill == built.SoulSkill && read.SoulHp == built.SoulHp && read.MaxHp == built.MaxHp &&
                read.MaxSkill == built.MaxSkill && read.MaxMp == built.MaxMp;
    EXPECT_EQ(same, !c.kept);
  }

  GiftSetting gift;
  // The single numbers follow the same idea: -1 is refused and FreeSouls stays at 1000, but zero
  // is allowed and replaces the built-in TimeSouls of 1800.
  FromJson(*Engine::Json::Parse(R"({"SoulBonus":[100,-10],"FreeSouls":-1,"TimeSouls":0})"), gift);
  EXPECT_EQ(gift.SoulBonus, GiftSetting::BuiltIn().SoulBonus);
  EXPECT_EQ(gift.FreeSouls, 1000);
  EXPECT_EQ(gift.TimeSouls, 0);

  // The rest of a table comes through beside a rejected column.
  HeroSetting mixed = HeroFrom(R"({"Hp":[5,6],"Mp":[0,0],"Atk":[40]})");
  EXPECT_EQ(mixed.Hp, (std::vector<int>{5, 6}));
  EXPECT_EQ(mixed.Mp, HeroSetting::BuiltIn().Mp);
  EXPECT_EQ(mixed.AtkAt(0), 40);
}

TEST(StateTables, PricesAndGiftsReadFromJson) {
  LevelSouls prices;
  FromJson(*Engine::Json::Parse(R"({"SoulHp":[1,2],"MaxHp":2,"MaxSkill":"3"})"), prices);
  EXPECT_EQ(prices.SoulHpAt(0), 1);
  // Two prices were sent, so level 7 clamps to index 1 and reads 2.
  EXPECT_EQ(prices.SoulHpAt(7), 2);
  EXPECT_EQ(prices.MaxHp, 2);
  EXPECT_EQ(prices.MaxSkill, 3) << "numbers sent as text are accepted";
  // SoulMp and MaxMp were not in the JSON and keep their built-in values.
  EXPECT_EQ(prices.SoulMpAt(5), 5000);
  EXPECT_EQ(prices.MaxMp, 10);

  GiftSetting gift;
  FromJson(*Engine::Json::Parse(R"({"FreeSouls":500,"SoulBonus":[100,200]})"), gift);
  EXPECT_EQ(gift.FreeSouls, 500);
  EXPECT_EQ(gift.TimeSouls, 1800);
  EXPECT_EQ(gift.SoulBonusAt(5), 200);

  GiftSetting untouched;
  FromJson(*Engine::Json::Parse("[1,2,3]"), untouched);
  EXPECT_EQ(untouched.SoulBonus, GiftSetting::BuiltIn().SoulBonus) << "a table that is not an object changes nothing";
}
