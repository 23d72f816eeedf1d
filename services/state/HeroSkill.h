#pragma once
// The hero's skills as the server numbers them.

#include <cstdint>
#include <string>

namespace Game {

/// The skill numbers: the server stores the chosen skill as one, and the form field `Skill`
/// carries it. (The skill components of the battle share the short name in Game::MyHero.)
enum class HeroSkill : std::int32_t { BulletTime = 0, ChainLock = 1, ExtraLife = 2, Incredible = 3, Assault = 4 };

/// True for the five defined skill numbers 0 to 4.
bool IsHeroSkill(std::int32_t value);
/// The skill for a number from the server; anything outside 0 to 4 is bullet time.
HeroSkill HeroSkillOrBulletTime(std::int32_t value);
/// The skill's name for log lines ("BulletTime"); an undefined number prints as the number.
std::string ToString(HeroSkill skill);

}  // namespace Game
