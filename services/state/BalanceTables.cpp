#include "services/state/BalanceTables.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"

namespace Game {

using Engine::Json;

const LevelSouls& LevelSouls::BuiltIn() {
  static const LevelSouls table;
  return table;
}

const HeroSetting& HeroSetting::BuiltIn() {
  static const HeroSetting table;
  return table;
}

const GiftSetting& GiftSetting::BuiltIn() {
  static const GiftSetting table;
  return table;
}

namespace {

/// What a table entry may be: a price or a percentage may be 0, a count of levels, hit points,
/// mana, damage or a duration must be more.
enum class Range { NonNegative, Positive };

template <class V>
bool InRange(V value, Range range) {
  if constexpr (std::is_floating_point_v<V>) {
    if (!std::isfinite(value)) return false;
  }
  return range == Range::Positive ? value > 0 : value >= 0;
}

/// Json::Read of one member (a number or a column of numbers) that also rejects the member
/// whole, keeping what `field` holds, when any of its values is outside `range`: a hero with
/// 0 hit points or a skill that lasts -3 s is as unusable as a column of the wrong type.
template <class T>
void ReadIn(const Json::Value& json, std::string_view name, T& field, Range range) {
  T read = field;
  if (!Json::Read(json, name, read)) return;
  bool usable;
  if constexpr (std::is_arithmetic_v<T>)
    usable = InRange(read, range);
  else
    usable = std::all_of(read.begin(), read.end(), [range](auto v) { return InRange(v, range); });
  if (!usable) {
    Engine::Debug::LogWarning("Balance table member '" + std::string(name) +
                              "' holds a value out of its range; keeping the current one");
    return;
  }
  field = std::move(read);
}

}  // namespace

void FromJson(const Json::Value& json, LevelSouls& out) {
  ReadIn(json, "SoulHp", out.SoulHp, Range::NonNegative);
  ReadIn(json, "SoulMp", out.SoulMp, Range::NonNegative);
  ReadIn(json, "SoulAtk", out.SoulAtk, Range::NonNegative);
  ReadIn(json, "SoulBonus", out.SoulBonus, Range::NonNegative);
  ReadIn(json, "SoulSkill", out.SoulSkill, Range::NonNegative);
  ReadIn(json, "MaxHp", out.MaxHp, Range::Positive);
  ReadIn(json, "MaxMp", out.MaxMp, Range::Positive);
  ReadIn(json, "MaxAtk", out.MaxAtk, Range::Positive);
  ReadIn(json, "MaxBonus", out.MaxBonus, Range::Positive);
  ReadIn(json, "MaxSkill", out.MaxSkill, Range::Positive);
}

void FromJson(const Json::Value& json, HeroSetting& out) {
  ReadIn(json, "Hp", out.Hp, Range::Positive);
  ReadIn(json, "Mp", out.Mp, Range::Positive);
  ReadIn(json, "Atk", out.Atk, Range::Positive);
  ReadIn(json, "SkillFreeze", out.SkillFreeze, Range::Positive);
  ReadIn(json, "SkillSlow", out.SkillSlow, Range::Positive);
  ReadIn(json, "SkillIncredible", out.SkillIncredible, Range::Positive);
  ReadIn(json, "SkillAssault", out.SkillAssault, Range::Positive);
}

void FromJson(const Json::Value& json, GiftSetting& out) {
  ReadIn(json, "FreeSouls", out.FreeSouls, Range::NonNegative);
  ReadIn(json, "TimeSouls", out.TimeSouls, Range::NonNegative);
  ReadIn(json, "SoulBonus", out.SoulBonus, Range::NonNegative);
}

}  // namespace Game
