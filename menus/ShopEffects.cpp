/*
 * Maps effect ids to small functions that change the run state. ApplyShopEffect searches the table
 * for an exact id, runs the function found and reports whether there was one. An effect that sets
 * a `buy` flag sets it together with the value or switch it grants.
 */
#include "menus/ShopEffects.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "foundation/Saturating.h"
#include "services/state/GameData.h"

namespace Game::Menu {

namespace {

// A change of skill with one more charge of it.
void ChangeSkill(GameData& data, HeroSkill skill) {
  data.usingSkill = skill;
  // One count serves all skills, so charges carry over: 2 charges of ChainLock become 3 of
  // BulletTime after "B1".
  data.currentSkill = Saturating::Add(data.currentSkill, 1);
  Engine::Debug::Log("ChangeSkill:" + ToString(skill) + ", Times:" + std::to_string(data.currentSkill));
}

struct Effect {
  std::string_view id;
  // A plain function pointer is enough because the lambdas capture nothing, and it lets the table
  // be constexpr.
  void (*apply)(GameData&);
};

// "A3" and "B5" are offers the server may make that do nothing to the run. The sums saturate: the
// maxima come from the server's tables.
constexpr Effect kEffects[] = {
    {"A1", [](GameData& d) { d.currentHp = Saturating::Add(d.currentHp, 2); }},
    {"A2", [](GameData& d) { d.currentHp = Saturating::Add(d.currentHp, d.maxHp / 2); }},
    {"A4",
     [](GameData& d) {
       // Raised first, so the extra point of health fits under the new maximum: 10 of 10 becomes
       // 11 of 11, and 4 of 10 becomes 5 of 11.
       d.maxHp = Saturating::Add(d.maxHp, 1);
       d.currentHp = std::min(Saturating::Add(d.currentHp, 1), d.maxHp);
     }},
    {"A5", [](GameData& d) { d.maxMp = Saturating::Add(d.maxMp, 1); }},
    {"B1", [](GameData& d) { ChangeSkill(d, HeroSkill::BulletTime); }},
    {"B2", [](GameData& d) { ChangeSkill(d, HeroSkill::ChainLock); }},
    {"B3", [](GameData& d) { ChangeSkill(d, HeroSkill::Incredible); }},
    {"B4", [](GameData& d) { ChangeSkill(d, HeroSkill::Assault); }},
    {"C1", [](GameData& d) { d.currentHp = Saturating::Add(d.currentHp, 12); }},
    {"C2",
     [](GameData& d) {
       d.reviveSkill = true;
       d.buyRevive = true;
     }},
    {"C3",
     [](GameData& d) {
       // Assigned, not added: applying it again leaves 1.5.
       d.incredibleExtra = 1.5f;
       d.buyGolden = true;
     }},
    {"C4",
     [](GameData& d) {
       d.HasDodgeBonus = true;
       d.buySoulUp = true;
     }},
    {"C5",
     [](GameData& d) {
       d.mpRestoreExtra = 0.5f;
       d.buyFastMp = true;
     }},
    {"C6",
     [](GameData& d) {
       // The same switch as "C4"; only the `buy` flag differs.
       d.HasDodgeBonus = true;
       d.buyDodges = true;
     }},
};

}  // namespace

bool ApplyShopEffect(GameData& data, std::string_view id) {
  for (const Effect& effect : kEffects) {
    if (effect.id != id) continue;
    effect.apply(data);
    return true;
  }
  return false;
}

}  // namespace Game::Menu
