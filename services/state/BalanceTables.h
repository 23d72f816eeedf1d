#pragma once
// The balance tables: soul prices, hero values and gift values by level. The game ships with the
// built-in values below; the server's "GameConfig" reply replaces a table as a whole.
//
// Levels come from the server and so do the tables, so the two need not match. Read entries
// through the ...At accessors: they clamp the level into the table and fall back to the built-in
// column when the server sent an empty one, so no reply can make the game read past a table.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/platform/Json.h"

namespace Game {

namespace detail {
/// The entry of `column` for a 0-based level, clamped into the column; an empty column reads as
/// `builtIn`.
template <class T>
T LevelValue(const std::vector<T>& column, const std::vector<T>& builtIn, int level) {
  const std::vector<T>& values = column.empty() ? builtIn : column;
  if (values.empty()) return T{};
  return values[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(values.size()) - 1))];
}
}  // namespace detail

/// Soul prices by level: a player at level lv pays Soul...[lv] for level lv + 1, and a level is
/// at its maximum when lv + 1 >= Max... . Replaced as a whole by the server's `LevelUp` object.
struct LevelSouls {
  std::vector<int> SoulHp = {100, 200, 500, 1000, 2000, 5000, 5000, 5000, 5000, 5000};
  std::vector<int> SoulMp = {100, 200, 500, 1000, 2000, 5000, 5000, 5000, 5000, 5000};
  std::vector<int> SoulAtk = {100, 200, 500, 1000, 2000, 5000, 5000, 5000, 5000, 5000};
  std::vector<int> SoulBonus = {100, 200, 500, 1000, 2000, 5000, 5000, 5000, 5000, 5000};
  std::vector<int> SoulSkill = {0, 1000, 3000, 6000, 10000};  ///< the same for each of the skills
  int MaxHp = 10;
  int MaxMp = 10;
  int MaxAtk = 10;
  int MaxBonus = 10;
  int MaxSkill = 5;

  /// The built-in table.
  static const LevelSouls& BuiltIn();

  int SoulHpAt(int level) const { return detail::LevelValue(SoulHp, BuiltIn().SoulHp, level); }
  int SoulMpAt(int level) const { return detail::LevelValue(SoulMp, BuiltIn().SoulMp, level); }
  int SoulAtkAt(int level) const { return detail::LevelValue(SoulAtk, BuiltIn().SoulAtk, level); }
  int SoulBonusAt(int level) const { return detail::LevelValue(SoulBonus, BuiltIn().SoulBonus, level); }
  int SoulSkillAt(int level) const { return detail::LevelValue(SoulSkill, BuiltIn().SoulSkill, level); }
};

/// Hero values by level. Replaced as a whole by the server's `Hero` object.
struct HeroSetting {
  std::vector<int> Hp = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};          ///< hit points by `hp` level
  std::vector<int> Mp = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};          ///< mana by `mp` level
  std::vector<int> Atk = {10, 11, 12, 14, 16, 18, 21, 23, 26, 30};  ///< strike damage by `atk` level
  /// Skill durations in seconds by skill level: chain lock, bullet time, the invulnerability
  /// spell and the power strike.
  std::vector<float> SkillFreeze = {3, 3.5f, 4, 4.5f, 5, 6, 7, 8, 9, 10};
  std::vector<float> SkillSlow = {3, 3.5f, 4, 4.5f, 5, 6, 7, 8, 9, 10};
  std::vector<float> SkillIncredible = {3, 3.5f, 4, 4.5f, 5, 6, 7, 8, 9, 10};
  std::vector<float> SkillAssault = {3, 3.5f, 4, 4.5f, 5, 6, 7, 8, 9, 10};

  static const HeroSetting& BuiltIn();

  int HpAt(int level) const { return detail::LevelValue(Hp, BuiltIn().Hp, level); }
  int MpAt(int level) const { return detail::LevelValue(Mp, BuiltIn().Mp, level); }
  int AtkAt(int level) const { return detail::LevelValue(Atk, BuiltIn().Atk, level); }
  float SkillFreezeAt(int level) const { return detail::LevelValue(SkillFreeze, BuiltIn().SkillFreeze, level); }
  float SkillSlowAt(int level) const { return detail::LevelValue(SkillSlow, BuiltIn().SkillSlow, level); }
  float SkillIncredibleAt(int level) const {
    return detail::LevelValue(SkillIncredible, BuiltIn().SkillIncredible, level);
  }
  float SkillAssaultAt(int level) const { return detail::LevelValue(SkillAssault, BuiltIn().SkillAssault, level); }
};

/// Gift values. Replaced as a whole by the server's `Gift` object.
struct GiftSetting {
  int FreeSouls = 1000;  ///< the server's free-souls amount; the game does not read it
  int TimeSouls = 1800;  ///< a time value of the server's gift settings; the game does not read it
  /// Soul bonus in percent by soul-bonus level.
  std::vector<int> SoulBonus = {100, 110, 120, 130, 140, 150, 170, 190, 220, 250};

  static const GiftSetting& BuiltIn();

  int SoulBonusAt(int level) const { return detail::LevelValue(SoulBonus, BuiltIn().SoulBonus, level); }
};

/// The most souls one count-up rolls at its pace of 1000 souls a second: the ending's result panel
/// and the menu's free souls. The largest real count, from the balance above and the run's
/// values in GameData: the battle HUD counts a run's souls over its five stages (expert runs too)
/// in four digits, at most 9,999; the soul bonus at its top level (GiftSetting.SoulBonus, 250 %)
/// makes that 24,998; dodges add at most GameData.dodgeLimit, 100 (the shop's dodge perks only
/// open them); the ending's bonus video doubles the prize: 50,196. A free-souls grant is
/// GiftSetting.FreeSouls, 1,000, or 2,500 with the top bonus. So every real count rolls within
/// 51 s; a span beyond this bound, about twice that, is no real count and shows at once.
inline constexpr std::int64_t kMostSoulsRolled = 100'000;

/// Whether a count-up from `from` to `to` souls rolls at its pace (its span is within
/// kMostSoulsRolled either way) rather than showing `to` at once.
constexpr bool RollsAtPace(std::int64_t from, std::int64_t to) {
  const std::int64_t span = to - from;
  return -kMostSoulsRolled <= span && span <= kMostSoulsRolled;
}

/// Reads a table from the server's JSON (members by their field names). Members that are absent,
/// of an unusable type or hold a value out of range (below 0 for prices and percentages, 0 or
/// below for counts of levels, hero values and durations) keep the value `out` already holds, so
/// reading into a default record fills the gaps with the built-in values.
void FromJson(const Engine::Json::Value& json, LevelSouls& out);
void FromJson(const Engine::Json::Value& json, HeroSetting& out);
void FromJson(const Engine::Json::Value& json, GiftSetting& out);

}  // namespace Game
