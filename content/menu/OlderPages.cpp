/*
 * Builds two upgrade panels of the menu from shared panel, caption and button helpers. Each
 * builder makes a panel, adds its page component, fills it with rows and wires the clicks to the
 * page's handlers. The rows keep their captions and buttons in fields, and the page keeps the
 * rows, so later code works through those fields. Captions for changing values start empty here. A
 * finished panel is switched off and its transform stored on the menu.
 */
#include "content/menu/OlderPages.h"

#include <string>

#include "content/battle_ui/UiArt.h"
#include "content/menu/MenuArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MainMenu.h"
#include "menus/PagePowerUp.h"
#include "menus/PopSkill.h"
#include "menus/PopSkillSelect.h"
#include "menus/UpAbility.h"
#include "menus/UpSkillKinds.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using Game::HeroSkill;
using BattleUi::Caption;
using MenuArt::kButton;
using MenuArt::kClose;
using MenuArt::kPanel;
using MenuArt::kRow;


// Builds one life or mana row, placed by `y` from the page's top edge, so lower rows take more
// negative values. The click is left unwired, because the two rows go to different handlers of the
// page.
Game::UpAbility* Ability(Engine::Transform* page, const std::string& name, const char* caption, float y) {
  GameObject* row = MenuArt::Panel(page, name + " Row", {0.5f, 1}, {0, y}, {860, 150}, kRow);
  auto* up = row->AddComponent<Game::UpAbility>();
  Caption(row->transform(), "Name", {0, 0.5f}, {150, 0}, {260, 60}, caption, 40);
  up->point = Caption(row->transform(), "Point", {0.5f, 0.5f}, {-60, 0}, {160, 60}, "", 40);
  up->souls = Caption(row->transform(), "Souls", {0.5f, 0.5f}, {120, 0}, {220, 60}, "", 30);
  up->btn = MenuArt::RoundButton(row->transform(), name, {1, 0.5f}, {-120, 0}, {200, 80}, kButton, "Level Up", 32);
  return up;
}

// `T` is the concrete row component and must derive from `Game::UpSkill`: the row is returned as
// that base, which lets the caller keep five different kinds in one array.
template <class T>
Game::UpSkill* Skill(Engine::Transform* page, HeroSkill skill, const char* caption, float y) {
  // The names carry the enum's number: a skill of value 3 gives the button "SkillUp3" and the row
  // "SkillUp3 Row". Reordering the enum renames them.
  const std::string name = "SkillUp" + std::to_string(static_cast<int>(skill));
  GameObject* row = MenuArt::Panel(page, name + " Row", {0.5f, 1}, {0, y}, {860, 150}, kRow);
  auto* up = row->AddComponent<T>();
  up->skill = skill;
  up->id = static_cast<int>(skill);
  Engine::Transform* t = row->transform();
  // Extra life gets no icon, but its captions keep the same places, so the columns still line up.
  if (skill != HeroSkill::ExtraLife) MenuArt::SkillIcon(t, skill, {-360, 0}, 110);
  up->title = Caption(t, "Title", {0, 0.5f}, {250, 35}, {220, 50}, caption, 34);
  up->level = Caption(t, "Level", {0, 0.5f}, {250, -25}, {220, 44}, "", 30);
  up->duration = Caption(t, "Duration", {0.5f, 0.5f}, {70, 0}, {260, 50}, "", 28);
  up->souls = Caption(t, "Souls", {1, 0.5f}, {-120, 50}, {220, 40}, "", 26);
  up->btn = MenuArt::RoundButton(t, name, {1, 0.5f}, {-120, -15}, {200, 70}, kButton, "Level Up", 30);
  return up;
}

void BuildPowerUp(Engine::Transform* canvas, Game::MainMenu* menu) {
  GameObject* root = MenuArt::Panel(canvas, "PagePowerUp", {0.5f, 0.5f}, {0, 0}, {920, 1400}, kPanel);
  // Parks the page 1400 up, as far as the panel is tall, in place of the centred spot given to
  // Panel.
  root->transform()->SetLocalPosition({0, 1400, 0});
  auto* page = root->AddComponent<Game::PagePowerUp>();
  page->menu = menu;
  Engine::Transform* t = root->transform();
  page->soul = Caption(t, "Souls", {0.5f, 1}, {0, -60}, {600, 60}, "", 44);
  page->upHp = Ability(t, "HpUp", "Life", -170);
  page->upMp = Ability(t, "MpUp", "Mana", -340);
  page->upHp->btn->onClick.AddListener(page, &Game::PagePowerUp::OnClick_HpUp);
  page->upMp->btn->onClick.AddListener(page, &Game::PagePowerUp::OnClick_MpUp);
  // Rows are 170 apart and 150 high, which leaves gaps of 20. The steps continue from the mana row
  // at -340, and the array's order becomes the order of `upSkill`.
  Game::UpSkill* rows[] = {Skill<Game::UpSkill_BulletTime>(t, HeroSkill::BulletTime, "Bullet time", -510),
                           Skill<Game::UpSkill_ChainLock>(t, HeroSkill::ChainLock, "Chain lock", -680),
                           Skill<Game::UpSkill_ExtraLife>(t, HeroSkill::ExtraLife, "Extra life", -850),
                           Skill<Game::UpSkill_Incredible>(t, HeroSkill::Incredible, "Shield", -1020),
                           Skill<Game::UpSkill_Assault>(t, HeroSkill::Assault, "Power strike", -1190)};
  for (Game::UpSkill* row : rows) {
    page->upSkill.emplace_back(row);
    // The listener holds handles, not raw pointers, so a click that comes after the page is gone
    // finds a null owner and does nothing.
    Engine::Handle<Game::PagePowerUp> owner(page);
    Engine::Handle<Game::UpSkill> skill(row);
    row->btn->onClick.AddListener([owner, skill] {
      if (Game::PagePowerUp* p = owner.Get()) p->OnClick_SkillUp(skill.Get());
    });
  }
  MenuArt::RoundButton(t, "PowerUpClose", {0.5f, 0}, {0, 70}, {300, 90}, kClose, "Close", 40)
      ->onClick.AddListener(page, &Game::PagePowerUp::OnClick_Close);
  root->SetActive(false);
  menu->pagePowerup = t;
}

void BuildSkillSelect(Engine::Transform* canvas, Game::MainMenu* menu) {
  GameObject* root = MenuArt::Panel(canvas, "PopSkillSelect", {0.5f, 0.5f}, {0, 0}, {900, 1200}, kPanel);
  // Parked to the side as well as above, unlike the power-up page.
  root->transform()->SetLocalPosition({800, 1400, 0});
  auto* select = root->AddComponent<Game::PopSkillSelect>();
  select->menu = menu;
  Engine::Transform* t = root->transform();
  // Indexed by the enum's value: entry `i` shows title `i` and confirms `HeroSkill` `i`, so this
  // order must follow the enum.
  const char* titles[] = {"Bullet time", "Chain lock", "Extra life", "Shield", "Power strike"};
  for (int i = 0; i < 5; ++i) {
    const auto skill = static_cast<HeroSkill>(i);
    GameObject* entry = MenuArt::Panel(t, "Entry" + std::to_string(i), {0.5f, 1}, {0, -120 - 190.f * static_cast<float>(i)},
                                       {820, 170}, kRow);
    auto* pop = entry->AddComponent<Game::PopSkill>();
    pop->skill = skill;
    // At 840 by 190 the border stands out 10 on each side of the 820 by 170 entry. It covers the
    // entry's whole area, so its raycasts are turned off to keep it from catching clicks.
    GameObject* border = MenuArt::Panel(entry->transform(), "Border", {0.5f, 0.5f}, {0, 0}, {840, 190}, {1, 0.85f, 0.35f, 0.35f});
    border->GetComponent<Engine::Image>()->raycastTarget = false;
    border->SetActive(false);
    pop->border = border->GetComponent<Engine::Image>();
    if (skill != HeroSkill::ExtraLife) MenuArt::SkillIcon(entry->transform(), skill, {-330, 0}, 120);
    pop->title = Caption(entry->transform(), "Title", {0.5f, 0.5f}, {-40, 0}, {360, 60}, titles[i], 40);
    pop->btn = MenuArt::RoundButton(entry->transform(), "SkillConfirm" + std::to_string(i), {1, 0.5f}, {-120, 0}, {200, 80},
                                    kButton, "Choose", 34);
    Engine::Handle<Game::PopSkillSelect> owner(select);
    Engine::Handle<Game::PopSkill> chosen(pop);
    pop->btn->onClick.AddListener([owner, chosen] {
      if (Game::PopSkillSelect* s = owner.Get()) s->OnClick_SkillConfirm(chosen.Get());
    });
    select->skills.emplace_back(pop);
  }
  MenuArt::RoundButton(t, "SkillSelectClose", {0.5f, 0}, {0, 70}, {300, 90}, kClose, "Close", 40)
      ->onClick.AddListener(select, &Game::PopSkillSelect::OnClick_Close);
  root->SetActive(false);
  menu->pageSkillSelect = t;
}

}  // namespace

void BuildOlderPages(Engine::Transform* canvas, Game::MainMenu* menu) {
  BuildPowerUp(canvas, menu);
  BuildSkillSelect(canvas, menu);
}

}  // namespace Content
