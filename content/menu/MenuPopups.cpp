#include "content/menu/MenuPopups.h"

#include <memory>
#include <string>
#include <vector>

#include "content/battle_ui/UiArt.h"
#include "content/menu/MenuArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/AlphaGroup.h"
#include "foundation/MapSfx.h"
#include "menus/MainMenu.h"
#include "menus/MenuPopup.h"
#include "menus/PopBtnBasic.h"
#include "menus/PopBtnSkill.h"
#include "menus/PopSetting.h"
#include "menus/PopStaff.h"
#include "menus/PopTutorial.h"
#include "menus/PopUpBasic.h"
#include "menus/PopUpSkill.h"
#include "menus/PopUpgrade.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using namespace Game::Menu;
using BattleUi::Caption;
using MenuArt::kButton;
using MenuArt::kClose;
using MenuArt::kPanel;
using MenuArt::kRow;
using MenuArt::Panel;
using MenuArt::RoundButton;

const Color kGold{1, 0.85f, 0.35f, 1};

template <class T>
void Bind(Engine::Button* button, T* target, void (T::*click)()) {
  button->onClick.AddListener(target, click);
}

/// The common pop-up on a fresh hidden panel in the middle of the screen.
MenuPopup* Popup(Engine::Transform* canvas, const std::string& name, Vec2 size, Game::MainMenu* menu) {
  GameObject* root = Panel(canvas, name, {0.5f, 0.5f}, {0, 0}, size, kPanel);
  root->SetActive(false);
  auto* popup = root->AddComponent<MenuPopup>();
  popup->main = menu;
  popup->alpha = root->AddComponent<AlphaGroup>();
  return popup;
}

/// A max sign: a golden rounded plate.
GameObject* MaxSign(Engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 position) {
  GameObject* sign = Panel(parent, name, anchor, position, {150, 64}, kGold);
  BattleUi::Label(sign->transform(), "Caption", "MAX", 36, {0, 0})->color = {0.3f, 0.2f, 0.05f, 1};
  return sign;
}

void BuildUpgrade(Engine::Transform* canvas, Game::MainMenu* menu) {
  MenuPopup* popup = Popup(canvas, "PopUpgrade", {920, 1300}, menu);
  menu->popSkill = popup;
  Engine::Transform* root = popup->transform();
  auto* up = root->gameObject()->AddComponent<PopUpgrade>();
  up->menu = popup;
  up->sfx = root->gameObject()->AddComponent<MapSfx>();
  up->levelUp = BattleUi::Blip("Level up", 880, 0.25f);
  up->sfxCancel = BattleUi::Blip("Cancel", 180, 0.2f);
  up->group = root;

  Caption(root, "Title", {0.5f, 1}, {0, -70}, {800, 80}, "Upgrades", 56);
  Bind(RoundButton(root, "Basic", {0.5f, 1}, {-200, -170}, {360, 90}, kRow, "Hero", 40), up, &PopUpgrade::OnClick_Basic);
  Bind(RoundButton(root, "SkillTab", {0.5f, 1}, {200, -170}, {360, 90}, kRow, "Skills", 40), up, &PopUpgrade::OnClick_Skill);
  // The cover over the header of the tab that is not shown.
  up->MaskBasic = Panel(root, "MaskBasic", {0.5f, 1}, {-200, -170}, {360, 90}, {0, 0, 0, 1});
  up->MaskSkill = Panel(root, "MaskSkill", {0.5f, 1}, {200, -170}, {360, 90}, {0, 0, 0, 1});
  for (const auto& mask : {up->MaskBasic, up->MaskSkill}) {
    mask->GetComponent<Engine::Image>()->raycastTarget = false;
    MenuArt::Translucent(mask.Get(), 0.45f);
  }

  // ---- the basic tab ----
  GameObject* basicObject = BattleUi::Element(root, "PanelBasic", {0.5f, 0.5f}, {0, -30}, {880, 960});
  auto* basic = basicObject->AddComponent<PopUpBasic>();
  basic->upgrade = up;
  up->panelBasic = basic;
  struct BasicRow {
    const char *name, *caption;
    Engine::Handle<PopBtnBasic> PopUpBasic::*field;
    void (PopUpBasic::*click)();
    Color color;
  };
  const BasicRow basicRows[] = {{"Hp", "Life", &PopUpBasic::hp, &PopUpBasic::OnClick_Hp, {1, 0.4f, 0.45f, 1}},
                                {"Mp", "Mana", &PopUpBasic::mp, &PopUpBasic::OnClick_Mp, {0.4f, 0.6f, 1, 1}},
                                {"Atk", "Attack", &PopUpBasic::atk, &PopUpBasic::OnClick_Atk, {1, 0.7f, 0.3f, 1}},
                                {"Soul", "Soul bonus", &PopUpBasic::soul, &PopUpBasic::OnClick_Soul, {0.45f, 0.85f, 1, 1}}};
  float y = 350;
  for (const BasicRow& r : basicRows) {
    GameObject* rowObject = Panel(basicObject->transform(), std::string("Row") + r.name, {0.5f, 0.5f}, {0, y}, {860, 200}, kRow);
    auto* row = rowObject->AddComponent<PopBtnBasic>();
    Engine::Transform* t = rowObject->transform();
    BattleUi::ImageOn(BattleUi::Element(t, "Mark", {0, 0.5f}, {50, 0}, {50, 50}),
                      Engine::Sprite::Circle("Mark", 1, Color::White()), r.color);
    Caption(t, "Name", {0, 0.5f}, {230, 40}, {300, 60}, r.caption, 40);
    row->level = Caption(t, "Level", {0, 0.5f}, {230, -35}, {300, 50}, "", 32);
    row->value = Caption(t, "Value", {0.5f, 0.5f}, {60, 0}, {200, 80}, "", 52);
    row->price = Caption(t, "Price", {1, 0.5f}, {-150, 45}, {240, 50}, "", 34);
    MenuArt::SoulIcon(row->price->transform(), {0, 0.5f}, {-10, 0}, 34);
    Engine::Button* button = RoundButton(t, r.name, {1, 0.5f}, {-150, -35}, {220, 80}, kButton, "Level up", 34);
    Bind(button, basic, r.click);
    row->button = button->gameObject();
    row->maxSign = MaxSign(t, "MaxSign", {1, 0.5f}, {-150, 0});
    basic->*r.field = row;
    y -= 230;
  }

  // ---- the skill tab ----
  GameObject* skillObject = BattleUi::Element(root, "PanelSkill", {0.5f, 0.5f}, {0, -30}, {880, 960});
  auto* skills = skillObject->AddComponent<PopUpSkill>();
  skills->upgrade = up;
  up->panelSkill = skills;
  struct SkillRow {
    const char *name, *caption, *description;
    Game::HeroSkill skill;
    Engine::Handle<PopBtnSkill> PopUpSkill::*field;
    void (PopUpSkill::*click)();
    void (PopUpSkill::*select)();
  };
  const SkillRow skillRows[] = {
      {"Bullet", "Bullet time", "The world slows", Game::HeroSkill::BulletTime, &PopUpSkill::bullet, &PopUpSkill::OnClick_Bullet,
       &PopUpSkill::OnSelect_Bullet},
      {"Freeze", "Chain lock", "Chains hold the boss", Game::HeroSkill::ChainLock, &PopUpSkill::freeze, &PopUpSkill::OnClick_Freeze,
       &PopUpSkill::OnSelect_Freeze},
      {"Incredible", "Shield", "Nothing hurts you", Game::HeroSkill::Incredible, &PopUpSkill::incredible,
       &PopUpSkill::OnClick_Incredible, &PopUpSkill::OnSelect_Incredible},
      {"Assault", "Power strike", "Strikes hit harder", Game::HeroSkill::Assault, &PopUpSkill::assault, &PopUpSkill::OnClick_Assault,
       &PopUpSkill::OnSelect_Assault}};
  y = 350;
  for (const SkillRow& r : skillRows) {
    GameObject* rowObject = Panel(skillObject->transform(), std::string("Row") + r.name, {0.5f, 0.5f}, {0, y}, {860, 200}, kRow);
    auto* row = rowObject->AddComponent<PopBtnSkill>();
    Engine::Transform* t = rowObject->transform();
    MenuArt::SkillIcon(t, r.skill, {-350, 0}, 130);
    Caption(t, "Name", {0, 0.5f}, {300, 55}, {260, 50}, r.caption, 38);
    row->description = Caption(t, "Description", {0, 0.5f}, {300, 10}, {260, 40}, r.description, 24);
    row->level = Caption(t, "Level", {0, 0.5f}, {240, -45}, {140, 44}, "", 30);
    row->duration = Caption(t, "Duration", {0, 0.5f}, {380, -45}, {150, 44}, "", 30);
    row->price = Caption(t, "Price", {1, 0.5f}, {-150, 60}, {240, 44}, "", 32);
    MenuArt::SoulIcon(row->price->transform(), {0, 0.5f}, {-10, 0}, 30);
    Engine::Button* button = RoundButton(t, r.name, {1, 0.5f}, {-150, 0}, {220, 66}, kButton, "Level up", 32);
    Bind(button, skills, r.click);
    row->button = button->gameObject();
    row->maxSign1 = MaxSign(t, "MaxSign", {1, 0.5f}, {-150, 20});
    row->maxSign2 = MaxSign(t, "MaxSign2", {0, 0.5f}, {240, -45});
    Bind(RoundButton(t, std::string("Select") + r.name, {1, 0.5f}, {-150, -65}, {220, 56}, {0.3f, 0.6f, 0.4f, 1}, "Equip", 30),
         skills, r.select);
    skills->*r.field = row;
    y -= 230;
  }
  skillObject->SetActive(false);

  Bind(RoundButton(root, "CloseUpgrade", {0.5f, 0}, {0, 90}, {300, 100}, kClose, "Close", 44), popup, &MenuPopup::OnClick_Close);
}

/// A music or sound switch: the image shows the on or off sprite.
Engine::Image* Switch(Engine::Transform* parent, const std::string& name, Vec2 position, const std::string& caption,
                      MenuPopup* popup, void (MenuPopup::*click)()) {
  Engine::Button* button = RoundButton(parent, name, {0.5f, 1}, position, {340, 110}, Color::White(), caption, 40);
  Bind(button, popup, click);
  return button->GetComponent<Engine::Image>();
}

void BuildSetting(Engine::Transform* canvas, Game::MainMenu* menu) {
  MenuPopup* popup = Popup(canvas, "PopSetting", {880, 1250}, menu);
  menu->popSetting = popup;
  Engine::Transform* root = popup->transform();
  popup->bgmOn = popup->sfxOn = MenuArt::RoundBox("Switch on", {340, 110}, 28, {0.3f, 0.65f, 0.45f, 1});
  popup->bgmOff = popup->sfxOff = MenuArt::RoundBox("Switch off", {340, 110}, 28, {0.4f, 0.4f, 0.45f, 1});

  GameObject* content = BattleUi::Stretch(root, "Content");
  Engine::Transform* c = content->transform();
  Caption(c, "Title", {0.5f, 1}, {0, -70}, {800, 80}, "Settings", 56);
  popup->bgm = Switch(c, "BGM", {-190, -190}, "Music", popup, &MenuPopup::OnClick_BGM);
  popup->sfx = Switch(c, "SFX", {190, -190}, "Sound", popup, &MenuPopup::OnClick_SFX);

  auto* stats = content->AddComponent<PopSetting>();
  stats->main = menu;
  stats->playerId = Caption(c, "PlayerId", {0.5f, 1}, {0, -320}, {800, 50}, "Player ID : --", 32);
  const char* labels[] = {"Best time", "Best stage", "Deaths"};
  for (int i = 0; i < 3; ++i)
    Caption(c, std::string("Label") + std::to_string(i), {0.5f, 1}, {-200, -410 - 80.f * static_cast<float>(i)}, {360, 60},
            labels[i], 36);
  stats->bestTime = Caption(c, "BestTime", {0.5f, 1}, {200, -410}, {380, 60}, "", 36);
  stats->bestStage = Caption(c, "BestStage", {0.5f, 1}, {200, -490}, {380, 60}, "", 36);
  stats->myDeath = Caption(c, "MyDeath", {0.5f, 1}, {200, -570}, {380, 60}, "", 36);
  stats->worldDeath = Caption(c, "WorldDeath", {0.5f, 1}, {200, -640}, {380, 60}, "", 36);

  Bind(RoundButton(c, "Tutorial", {0.5f, 0.5f}, {-190, -170}, {340, 100}, kButton, "How to play", 36), popup,
       &MenuPopup::OnClick_Tutorial);
  Engine::Button* staffButton = RoundButton(c, "Staff", {0.5f, 0.5f}, {190, -170}, {340, 100}, kButton, "Staff", 36);
  Bind(staffButton, popup, &MenuPopup::OnClick_Staff);
  Bind(staffButton, stats, &PopSetting::OnClick_Staff);
  Bind(RoundButton(c, "Achievement", {0.5f, 0.5f}, {-190, -290}, {340, 100}, kButton, "Records", 36), popup,
       &MenuPopup::OnClick_Achievement);
  Bind(RoundButton(c, "Twitter", {0.5f, 0.5f}, {190, -290}, {340, 100}, {0.25f, 0.6f, 0.95f, 1}, "Follow us", 36), popup,
       &MenuPopup::OnCick_Twitter);
  Bind(RoundButton(c, "CloseSetting", {0.5f, 0}, {0, 90}, {300, 100}, kClose, "Close", 44), popup, &MenuPopup::OnClick_Close);

  GameObject* staffObject = BattleUi::Stretch(root, "PopStaff");
  auto* staff = staffObject->AddComponent<PopStaff>();
  staff->popSetting = content;
  stats->popStaff = staffObject;
  Caption(staffObject->transform(), "Title", {0.5f, 1}, {0, -70}, {800, 80}, "Staff", 56);
  Caption(staffObject->transform(), "Names", {0.5f, 0.5f}, {0, 80}, {760, 600},
          "Game design\nProgramming\nArt and sound\n\nThank you for playing!", 40);
  Bind(RoundButton(staffObject->transform(), "CloseStaff", {0.5f, 0}, {0, 90}, {300, 100}, kClose, "Back", 44), staff,
       &PopStaff::OnClick_Close);
  staffObject->SetActive(false);
}

/// A tutorial page: a small picture of what the page teaches, drawn from shapes.
void PagePicture(Engine::Transform* page, int index) {
  using Engine::Sprite;
  auto shape = [&](const char* name, Vec2 at, Vec2 size, Engine::SpritePtr sprite, Color color) {
    BattleUi::ImageOn(BattleUi::Element(page, name, {0.5f, 0.5f}, at, size), std::move(sprite), color);
  };
  const Color hero{0.35f, 0.55f, 0.95f, 1}, boss{0.75f, 0.3f, 0.2f, 1}, hand{1, 0.9f, 0.75f, 1};
  shape("Ground", {0, -170}, {640, 24}, Sprite::Box("Ground", {1, 1}, Color::White()), {0.35f, 0.3f, 0.28f, 1});
  shape("Hero", {-200, -90}, {60, 130}, MenuArt::RoundBox("Hero", {60, 130}, 24, Color::White()), hero);
  shape("Boss", {180, -40}, {200, 230}, MenuArt::RoundBox("Boss", {200, 230}, 60, Color::White()), boss);
  switch (index) {
    case 0:  // tap the ground: the hero teleports there
      shape("Ring", {-20, -165}, {90, 30}, Sprite::Circle("Ring", 1, Color::White()), {0.6f, 0.9f, 1, 0.8f});
      shape("Finger", {-20, -110}, {40, 90}, MenuArt::RoundBox("Finger", {40, 90}, 20, Color::White()), hand);
      break;
    case 1:  // tap the boss: the hero rushes in and strikes
      shape("Finger", {180, 20}, {40, 90}, MenuArt::RoundBox("Finger", {40, 90}, 20, Color::White()), hand);
      shape("Slash", {60, -30}, {140, 20}, Sprite::Polygon("Slash", {{-1, -0.5f}, {1, 0}, {-1, 0.5f}}, Color::White()),
            {1, 1, 1, 0.9f});
      break;
    case 2:  // the attack button for the combo
      shape("Button", {0, 120}, {120, 120}, Sprite::Circle("Button", 1, Color::White()), {1, 0.55f, 0.25f, 1});
      break;
    default:  // the skill button
      MenuArt::SkillIcon(page, Game::HeroSkill::BulletTime, {0, 120}, 130);
      break;
  }
}

void BuildTutorial(Engine::Transform* canvas, Game::MainMenu* menu) {
  GameObject* root = Panel(canvas, "PopTutorial", {0.5f, 0.5f}, {0, 0}, {900, 1200}, kPanel);
  root->SetActive(false);
  auto* tutorial = root->AddComponent<PopTutorial>();
  tutorial->main = menu;
  tutorial->group = root->AddComponent<AlphaGroup>();
  Engine::Transform* t = root->transform();
  Caption(t, "Title", {0.5f, 1}, {0, -70}, {800, 80}, "How to play", 56);
  GameObject* window = BattleUi::Element(t, "Window", {0.5f, 0.5f}, {0, 130}, {700, 600});
  tutorial->stay = BattleUi::Element(window->transform(), "Stay", {0.5f, 0.5f}, {0, 0}, {700, 600})->transform();
  tutorial->move = BattleUi::Element(window->transform(), "Move", {0.5f, 0.5f}, {0, 0}, {700, 600})->transform();
  const char* texts[] = {"Tap the ground to teleport there.\nA teleport costs mana and dodges any attack.",
                         "Tap the boss to rush in and strike.\nFour strikes in a row make a combo.",
                         "The attack button strikes where you stand.\nMove it in the pause menu.",
                         "The skill button uses your run's skill.\nChoose it before each run."};
  for (int i = 0; i < 4; ++i) {
    GameObject* page = Panel(tutorial->stay.Get(), "Page" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {680, 580},
                             {0.08f, 0.09f, 0.16f, 1});
    page->GetComponent<Engine::Image>()->raycastTarget = false;
    PagePicture(page->transform(), i);
    page->SetActive(i == 0);
    tutorial->images.emplace_back(page->GetComponent<Engine::Image>());
    GameObject* dot = BattleUi::Element(t, "Dot", {0.5f, 0.5f}, {-90 + 60.f * static_cast<float>(i), -220}, {28, 28});
    tutorial->dots.emplace_back(BattleUi::ImageOn(dot, Engine::Sprite::Circle("Dot", 1, Color::White()), {0.4f, 0.4f, 0.5f, 1}));
    Engine::Text* text = Caption(t, "Desc", {0.5f, 0.5f}, {0, -330}, {800, 140}, texts[i], 34);
    text->gameObject()->SetActive(i == 0);
    tutorial->desc.emplace_back(text);
  }
  GameObject* marker = BattleUi::Element(t, "DotOn", {0.5f, 0.5f}, {-90, -220}, {34, 34});
  tutorial->dotOn = BattleUi::ImageOn(marker, Engine::Sprite::Circle("DotOn", 1, Color::White()), kGold);
  Bind(RoundButton(t, "Left", {0.5f, 0.5f}, {-380, 130}, {90, 160}, kRow, "<", 60), tutorial, &PopTutorial::OnClick_Left);
  Bind(RoundButton(t, "Right", {0.5f, 0.5f}, {380, 130}, {90, 160}, kRow, ">", 60), tutorial, &PopTutorial::OnClick_Right);
  Bind(RoundButton(t, "CloseTutorial", {0.5f, 0}, {0, 90}, {300, 100}, kButton, "OK", 44), tutorial, &PopTutorial::OnClick_Close);
  menu->popTutorial = tutorial;
}

}  // namespace

void BuildMenuPopups(Engine::Transform* canvas, Game::MainMenu* menu) {
  BuildUpgrade(canvas, menu);
  BuildSetting(canvas, menu);
  BuildTutorial(canvas, menu);
}

}  // namespace Content
