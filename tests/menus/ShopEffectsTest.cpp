/*
 * Checks how ApplyShopEffect turns an item id into changes to the data of a run. A small struct
 * mirrors the run fields concerned: it is written into the game data before a case and read back
 * after it, so the main table compares the whole set and notices a change that an item should not
 * make. The other tests cover ids without effect, healing at full hit points, sums at the top of
 * the integer range and the log line for a change of skill. Cases share one session's data, so
 * each must first put the run back to its starting state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "menus/MenuFixture.h"
#include "menus/ShopEffects.h"

using Game::GameData;
using Game::HeroSkill;
using Game::Menu::ApplyShopEffect;

namespace {

using ShopEffectsTest = MenuTests::MenuTest;

// The fields of the run that shop items touch.
struct RunState {
  // These defaults are the mid-run state itself: both the starting data and the expected result
  // begin from them. The literal results in the tests, such as 15 hit points after C1, were worked
  // out from these numbers and must change with them.
  int maxHp = 5, currentHp = 3, maxMp = 4;
  HeroSkill usingSkill = HeroSkill::BulletTime;
  int currentSkill = 1;
  bool reviveSkill = false, HasDodgeBonus = false;
  float incredibleExtra = 1, mpRestoreExtra = 1;
  bool buyRevive = false, buyGolden = false, buySoulUp = false, buyFastMp = false, buyDodges = false;
  // Compares member by member, so a new field takes part without further code. Exact comparison of
  // the floats works here because 1, 1.5 and 0.5 have exact binary forms.
  bool operator==(const RunState&) const = default;
};

// A run in the middle: 3 of 5 hit points, 4 mana, bullet time with one charge, nothing bought.
void Put(const RunState& r, GameData& d) {
  // A field added to RunState has to be copied here and in Take as well, or a case would start
  // with whatever the previous one left in it.
  d.maxHp = r.maxHp, d.currentHp = r.currentHp, d.maxMp = r.maxMp;
  d.usingSkill = r.usingSkill, d.currentSkill = r.currentSkill;
  d.reviveSkill = r.reviveSkill, d.HasDodgeBonus = r.HasDodgeBonus;
  d.incredibleExtra = r.incredibleExtra, d.mpRestoreExtra = r.mpRestoreExtra;
  d.buyRevive = r.buyRevive, d.buyGolden = r.buyGolden, d.buySoulUp = r.buySoulUp, d.buyFastMp = r.buyFastMp;
  d.buyDodges = r.buyDodges;
}

RunState Take(const GameData& d) {
  // The values fill the members by position, so this list must follow the order of declaration.
  // Two neighbouring bools swapped by mistake would still compile.
  return {d.maxHp,         d.currentHp,       d.maxMp,          d.usingSkill, d.currentSkill, d.reviveSkill,
          d.HasDodgeBonus, d.incredibleExtra, d.mpRestoreExtra, d.buyRevive,  d.buyGolden,    d.buySoulUp,
          d.buyFastMp,     d.buyDodges};
}

void MidRun(GameData& d) { Put(RunState{}, d); }

const int kTop = std::numeric_limits<int>::max();

}  // namespace

TEST_F(ShopEffectsTest, EachItemChangesItsPartOfTheRun) {
  struct Case {
    const char* id;
    // Holds just the difference from the mid-run state; every field it leaves alone is expected to
    // stay as it was.
    std::function<void(RunState&)> expect;  // applied to the mid-run state
  };
  // From 3 of 5 hit points, A1 adds 2 and C1 adds 12, which goes past the maximum to 15. A2 adds
  // half the maximum in whole numbers: 5 / 2 is 2, so 3 becomes 5. A4 raises the maximum and the
  // current value by one each. B2 to B4 switch the skill and also take the charges from 1 to 2.
  const Case cases[] = {
      {"A1", [](RunState& r) { r.currentHp = 5; }},
      {"A2", [](RunState& r) { r.currentHp = 3 + 5 / 2; }},
      {"A4", [](RunState& r) { r.maxHp = 6, r.currentHp = 4; }},
      {"A5", [](RunState& r) { r.maxMp = 5; }},
      {"B1", [](RunState& r) { r.currentSkill = 2; }},
      {"B2", [](RunState& r) { r.usingSkill = HeroSkill::ChainLock, r.currentSkill = 2; }},
      {"B3", [](RunState& r) { r.usingSkill = HeroSkill::Incredible, r.currentSkill = 2; }},
      {"B4", [](RunState& r) { r.usingSkill = HeroSkill::Assault, r.currentSkill = 2; }},
      {"C1", [](RunState& r) { r.currentHp = 15; }},
      {"C2", [](RunState& r) { r.reviveSkill = true, r.buyRevive = true; }},
      {"C3", [](RunState& r) { r.incredibleExtra = 1.5f, r.buyGolden = true; }},
      {"C4", [](RunState& r) { r.HasDodgeBonus = true, r.buySoulUp = true; }},
      {"C5", [](RunState& r) { r.mpRestoreExtra = 0.5f, r.buyFastMp = true; }},
      {"C6", [](RunState& r) { r.HasDodgeBonus = true, r.buyDodges = true; }},
  };
  GameData* data = Session(false);
  for (const Case& c : cases) {
    // The comparison below reports no more than true or false, so this id is what tells a reader
    // which item failed.
    SCOPED_TRACE(c.id);
    MidRun(*data);
    RunState want;
    c.expect(want);
    EXPECT_TRUE(ApplyShopEffect(*data, c.id));
    EXPECT_TRUE(Take(*data) == want);
  }
}

TEST_F(ShopEffectsTest, ItemsWithoutEffectChangeNothing) {
  GameData* data = Session(false);
  // Covers numbers that have no effect within the known letters, a letter alone and an unknown
  // letter. "a1" shows that ids are matched by case here.
  for (const char* id : {"A3", "B5", "C7", "A", "", "a1", "Z9"}) {
    SCOPED_TRACE(id);
    MidRun(*data);
    EXPECT_FALSE(ApplyShopEffect(*data, id));
    EXPECT_EQ(data->currentHp, 3);
    EXPECT_EQ(data->maxHp, 5);
    EXPECT_EQ(data->currentSkill, 1);
  }
}

TEST_F(ShopEffectsTest, HealingAtFullRaisesTheMaximumWithItAndOnlyTheBigPotionsGoPastIt) {
  GameData* data = Session(false);
  MidRun(*data);
  // Full at 5 of 5: A4 makes it 6 of 6, and A1 then adds its 2 on top, giving 8 against a maximum
  // of 6.
  data->currentHp = data->maxHp = 5;
  ApplyShopEffect(*data, "A4");
  EXPECT_EQ(data->maxHp, 6);
  EXPECT_EQ(data->currentHp, 6);
  ApplyShopEffect(*data, "A1");
  EXPECT_EQ(data->currentHp, 8) << "the small potion is not capped";
}

// Overflow of a signed int is undefined behaviour in C++, so a sum has to be limited before it
// leaves the range, not corrected afterwards.
TEST_F(ShopEffectsTest, SumsStopAtTheLargestNumberWhateverTheServersTablesSay) {
  // A hit-point table (and so a run) at the top of the range, as a server may send it.
  struct Case {
    const char* id;
    std::function<void(GameData&)> before;
    std::function<void(const GameData&)> check;
  };
  // Each start lies close enough to the top for the plain sum to leave the range: A1 would add 2
  // to kTop - 1, and C1 would add 12 to kTop - 5.
  const Case cases[] = {
      {"A1", [](GameData& d) { d.currentHp = kTop - 1; }, [](const GameData& d) { EXPECT_EQ(d.currentHp, kTop); }},
      {"A2", [](GameData& d) { d.currentHp = d.maxHp = kTop; }, [](const GameData& d) { EXPECT_EQ(d.currentHp, kTop); }},
      {"A4", [](GameData& d) { d.currentHp = d.maxHp = kTop; },
       [](const GameData& d) {
         EXPECT_EQ(d.maxHp, kTop);
         EXPECT_EQ(d.currentHp, kTop);
       }},
      {"A5", [](GameData& d) { d.maxMp = kTop; }, [](const GameData& d) { EXPECT_EQ(d.maxMp, kTop); }},
      {"B2", [](GameData& d) { d.currentSkill = kTop; }, [](const GameData& d) { EXPECT_EQ(d.currentSkill, kTop); }},
      {"C1", [](GameData& d) { d.currentHp = kTop - 5; }, [](const GameData& d) { EXPECT_EQ(d.currentHp, kTop); }},
  };
  GameData* data = Session(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    MidRun(*data);
    // Runs after the reset, so the fields it does not set keep their mid-run values.
    c.before(*data);
    EXPECT_TRUE(ApplyShopEffect(*data, c.id));
    c.check(*data);
  }
}

TEST_F(ShopEffectsTest, AChangeOfSkillIsLoggedWithItsCharges) {
  GameData* data = Session(false);
  MidRun(*data);
  // Starts from bullet time with one charge, so the logged 2 is the count after the purchase.
  ApplyShopEffect(*data, "B3");
  EXPECT_TRUE(Logged("ChangeSkill:Incredible, Times:2"));
}
