// The balance tables: built-in values, lookups by level that no server value can push out of
// the table, and reading a replacement table from the server's JSON.

#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "services/state/BalanceTables.h"

using namespace Game;

namespace {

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
  HeroSetting hero = HeroFrom(R"({"Hp":[5,"x",7]})");
  EXPECT_EQ(hero.Hp, HeroSetting::BuiltIn().Hp);
}

TEST(StateTables, PricesAndGiftsReadFromJson) {
  LevelSouls prices;
  FromJson(*Engine::Json::Parse(R"({"SoulHp":[1,2],"MaxHp":2,"MaxSkill":"3"})"), prices);
  EXPECT_EQ(prices.SoulHpAt(0), 1);
  EXPECT_EQ(prices.SoulHpAt(7), 2);
  EXPECT_EQ(prices.MaxHp, 2);
  EXPECT_EQ(prices.MaxSkill, 3) << "numbers sent as text are accepted";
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
