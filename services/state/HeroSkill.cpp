/*
 * Turns raw skill numbers into checked values and log names. The name table's length sets the
 * accepted range, so its entries must match the enum's values in order and number.
 */
#include "services/state/HeroSkill.h"

#include <array>

namespace Game {

namespace {
constexpr std::array<const char*, 5> kNames = {"BulletTime", "ChainLock", "ExtraLife", "Incredible", "Assault"};
}

bool IsHeroSkill(std::int32_t value) { return value >= 0 && value < static_cast<std::int32_t>(kNames.size()); }

HeroSkill HeroSkillOrBulletTime(std::int32_t value) {
  return IsHeroSkill(value) ? static_cast<HeroSkill>(value) : HeroSkill::BulletTime;
}

std::string ToString(HeroSkill skill) {
  auto n = static_cast<std::int32_t>(skill);
  if (IsHeroSkill(n)) return kNames[static_cast<size_t>(n)];
  return std::to_string(n);
}

}  // namespace Game
