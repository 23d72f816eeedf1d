/*
 * Shows a skill's level and price, and maps the skill to its level field in the player's data.
 * SetLevel reads max and need, so both belong in place before it is called.
 */
#include "menus/UpSkill.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/state/GameData.h"

namespace Game {

void UpSkill::SetLevel(int lv) {
  // Out-of-range levels are pulled in: with max 5, level 7 is shown as the top.
  current = std::clamp(lv, 1, std::max(1, max));
  const Engine::Text* name = title.Get();
  Engine::Debug::Log("SetLevel[" + (name ? name->text : std::string()) + "], Lv:" + std::to_string(lv) +
                     ", Max:" + std::to_string(max));
  if (current < max) {
    if (Engine::Text* t = level.Get()) t->text = "Lv. " + std::to_string(current);
    if (Engine::Text* s = souls.Get()) s->text = "Souls: " + std::to_string(need);
  } else {
    if (Engine::Text* t = level.Get()) t->text = "Lv. MAX";
    if (Engine::Button* b = btn.Get()) b->gameObject()->SetActive(false);
  }
}

bool UpSkill::CouldUpgrade() const { return current < max && GameData::Share()->player.soul >= need; }

// The pointer leads into the given player, so writing through it changes that player's level, and
// it lives no longer than the player.
int* UpSkill::PlayerLevel(PlayerData& player) const {
  switch (skill) {
    case HeroSkill::BulletTime: return &player.skillLevelBullet;
    case HeroSkill::ChainLock: return &player.skillLevelFreeze;
    case HeroSkill::Incredible: return &player.skillLevelIncredible;
    case HeroSkill::Assault: return &player.skillLevelAssault;
    default: return nullptr;
  }
}

}  // namespace Game
