/*
 * Drives the skill panel from one table, kEntries, whose member pointers tie each skill to its
 * icon, level and duration function, so start-up and selection loop over the same rows. Start
 * writes the texts into the icons before it calls Select, because Select copies the chosen icon's
 * two lines to the panel. The skill buttons go through EntryOf to Select, which records
 * SelectedSkill.
 */
#include "menus/ChooseSkill.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "battle/FadeElement.h"
#include "engine/ui/Text.h"
#include "menus/ChooseSkillIcon.h"
#include "services/state/GameData.h"

namespace Game::Menu {

namespace {

// Seconds as the shortest decimal that reads back the same: 3.5 stays "3.5", 4 shows as "4".
std::string Seconds(float seconds) {
  // to_chars writes no terminating zero, so the string is built from the range it filled.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(seconds);
}

void SetText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->text = value;
}

}  // namespace

// The first row doubles as EntryOf's fallback, so reordering the rows changes what an unlisted
// skill opens.
const std::array<ChooseSkill::Entry, 4> ChooseSkill::kEntries = {{
    {HeroSkill::BulletTime, &ChooseSkill::iconBulletTime, &PlayerData::skillLevelBullet, &HeroSetting::SkillSlowAt,
     "Bullet Time", "Slow the world but you still in normal"},
    {HeroSkill::ChainLock, &ChooseSkill::iconFreeze, &PlayerData::skillLevelFreeze, &HeroSetting::SkillFreezeAt,
     "Freeze", "Freeze the boss and the boss cannot action via a moment"},
    {HeroSkill::Incredible, &ChooseSkill::iconIncredible, &PlayerData::skillLevelIncredible,
     &HeroSetting::SkillIncredibleAt, "Incredible", "Temporarily no damage from boss attack"},
    {HeroSkill::Assault, &ChooseSkill::iconPowerUp, &PlayerData::skillLevelAssault, &HeroSetting::SkillAssaultAt,
     "Power Up", "Attack damage +100% and boss attack could not hit you back"},
}};

const ChooseSkill::Entry& ChooseSkill::EntryOf(HeroSkill skill) {
  for (const Entry& e : kEntries)
    if (e.skill == skill) return e;
  return kEntries[0];
}

void ChooseSkill::Start() {
  const GameData* data = GameData::Share();
  for (const Entry& e : kEntries) {
    ChooseSkillIcon* icon = (this->*e.icon).Get();
    if (!icon) continue;
    // Levels come from the server: a negative one reads as the first.
    int level = std::max(0, data->player.*e.level);
    // Levels are stored from 0 and shown from 1: with a MaxSkill of 5, level 4 reads "Lv 5" and
    // level 5 reads "Lv MAX".
    SetText(icon->Level, level >= data->level.MaxSkill ? std::string("Lv MAX") : "Lv " + std::to_string(level + 1));
    icon->line1 = std::string(e.name) + " (" + Seconds((data->heroSetting.*e.duration)(level)) + " sec)";
    icon->line2 = e.description;
  }
  SelectedSkill = data->usingSkill;
  Select(EntryOf(SelectedSkill));
}

void ChooseSkill::Select(const Entry& entry) {
  // Rows are compared by address, so `entry` must be an element of kEntries; a copy would leave
  // every icon unselected.
  for (const Entry& e : kEntries)
    if (ChooseSkillIcon* icon = (this->*e.icon).Get()) icon->Choose(&e == &entry);
  if (ChooseSkillIcon* icon = (this->*entry.icon).Get()) {
    SetText(line1, icon->line1);
    SetText(line2, icon->line2);
  }
  SelectedSkill = entry.skill;
}

void ChooseSkill::OnClick_BulletTime() { Select(EntryOf(HeroSkill::BulletTime)); }
void ChooseSkill::OnClick_Freeze() { Select(EntryOf(HeroSkill::ChainLock)); }
void ChooseSkill::OnClick_Incredible() { Select(EntryOf(HeroSkill::Incredible)); }
void ChooseSkill::OnClick_PowerUp() { Select(EntryOf(HeroSkill::Assault)); }

void ChooseSkill::OnClick_Go() {
  if (goExit) return;
  goExit = true;
  float seconds = 0;
  if (FadeElement* fade = fadeElement.Get()) {
    fade->FadeOut();
    seconds = fade->fadeSec;
  }
  StartCoroutine(HideAfterFade(seconds));
}

Engine::Routine ChooseSkill::HideAfterFade(float seconds) {
  Engine::WaitForSeconds fade{seconds};
  co_yield fade;
  // Deactivating the panel ends the wait in Loading::Run, which then reads SelectedSkill.
  gameObject()->SetActive(false);
}

}  // namespace Game::Menu
