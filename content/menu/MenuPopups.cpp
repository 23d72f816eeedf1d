/*
 * Assembles three pop-ups in code: an upgrade window with a hero tab and a skill tab, a settings
 * window with a staff panel inside it, and a paged tutorial. Each builder makes a hidden root,
 * adds the component that runs it, then creates captions, buttons and images and stores them in
 * that component's fields. Presses travel from a button's onClick through Bind to a member
 * function of one of these components. The finished components are handed to the menu through
 * popSkill, popSetting and popTutorial. Rows and pages come from small tables, so most changes of
 * content are changes to a table line.
 */
#include "content/menu/MenuPopups.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/battle_parts/HeroParts.h"
#include "content/battle_ui/UiArt.h"
#include "content/menu/MenuArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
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
#include "services/state/GameData.h"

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

// Shared by the max signs and the tutorial's current-page marker. EquipLook::kEquipped has the
// same numbers but is a constant of its own, so a change here does not reach the equip buttons.
const Color kGold{1, 0.85f, 0.35f, 1};

// T is deduced from the target and from the member pointer, so both must name the same class. A
// handler inherited from a base has the base's pointer type and would not compile here without a
// cast.
template <class T>
void Bind(Engine::Button* button, T* target, void (T::*click)()) {
  button->onClick.AddListener(target, click);
}

/// An equip button of the skill tab that shows whether its skill is the equipped one: "Equipped"
/// on gold, or "Equip" on green. It follows PlayerData's skill, which a choice changes at once and
/// a refused one puts back.
class EquipLook : public Engine::Component {
  ENGINE_COMPONENT(EquipLook)

 public:
  // kEquip is also the colour the skill tab creates the button with, so the button already looks
  // unequipped before the first Show.
  static constexpr Color kEquip{0.3f, 0.6f, 0.4f, 1}, kEquipped{1, 0.85f, 0.35f, 1};

  // Forces a full write, because `shown_` may be out of date after the button was hidden, or still
  // hold its initial false although this skill is the equipped one.
  void OnEnable() override { Show(true); }
  // Polls each frame instead of waiting to be told, so a choice and its reversal both show without
  // any call from the code that changes the skill.
  void LateUpdate() override { Show(false); }

  Game::HeroSkill skill = Game::HeroSkill::BulletTime;
  // Both are set by the skill tab after the component is added. Show skips whichever is empty.
  Engine::Handle<Engine::Image> image;
  Engine::Handle<Engine::Text> caption;

 private:
  void Show(bool always) {
    const bool on = Game::GameData::Share()->player.skill == skill;
    // Writes only on a change. When the skill goes from BulletTime to Assault, two of the four
    // buttons get past this line: the first with `on` false, the last with `on` true.
    if (!always && on == shown_) return;
    shown_ = on;
    if (Engine::Image* i = image.Get()) i->color = on ? kEquipped : kEquip;
    if (Engine::Text* t = caption.Get()) {
      t->text = on ? "Equipped" : "Equip";
      t->color = on ? Color{0.3f, 0.2f, 0.05f, 1} : Color::White();
    }
  }
  bool shown_ = false;
};

/// The common pop-up on a fresh hidden panel in the middle of the screen.
MenuPopup* Popup(Engine::Transform* canvas, const std::string& name, Vec2 size, Game::MainMenu* menu) {
  GameObject* root = Panel(canvas, name, {0.5f, 0.5f}, {0, 0}, size, kPanel);
  // Hidden before the components are added, so the callers can go on wiring the pop-up while it is
  // inactive.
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

// Two components share the root: MenuPopup closes the window, PopUpgrade switches the tabs. Both
// tabs are panels of the same size at the same place, each holding a pointer back to PopUpgrade,
// so one of them has to be inactive at a time.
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
    // Each mask has the position and size of its header and is created after it, so it lies on
    // top. As a raycast target it would swallow the press that is meant to switch to that tab.
    mask->GetComponent<Engine::Image>()->raycastTarget = false;
    // The plates are created opaque black and thinned here, which keeps the header's caption
    // readable underneath.
    MenuArt::Translucent(mask.Get(), 0.45f);
  }

  // ---- the basic tab ----
  GameObject* basicObject = BattleUi::Element(root, "PanelBasic", {0.5f, 0.5f}, {0, -30}, {880, 960});
  auto* basic = basicObject->AddComponent<PopUpBasic>();
  basic->upgrade = up;
  up->panelBasic = basic;
  // `field` names the PopUpBasic handle that receives the finished row, `click` the handler its
  // button calls, so the loop needs no branch per stat. A new stat needs a line here and a field
  // and handler in PopUpBasic.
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
  // Row centres run 350, 120, -110, -340. Rows are 200 high, so 30 stays free between them and the
  // last ends at -440, inside the panel's lower edge at -480. A fifth row, centred at -570, would
  // fall outside.
  float y = 350;
  for (const BasicRow& r : basicRows) {
    GameObject* rowObject = Panel(basicObject->transform(), std::string("Row") + r.name, {0.5f, 0.5f}, {0, y}, {860, 200}, kRow);
    auto* row = rowObject->AddComponent<PopBtnBasic>();
    Engine::Transform* t = rowObject->transform();
    BattleUi::ImageOn(BattleUi::Element(t, "Mark", {0, 0.5f}, {50, 0}, {50, 50}),
                      Engine::Sprite::Circle("Mark", 1, Color::White()), r.color);
    Caption(t, "Name", {0, 0.5f}, {230, 40}, {300, 60}, r.caption, 40);
    // The level, value and price start as empty texts: this function only places them and hands
    // them to the row component.
    row->level = Caption(t, "Level", {0, 0.5f}, {230, -35}, {300, 50}, "", 32);
    row->value = Caption(t, "Value", {0.5f, 0.5f}, {60, 0}, {200, 80}, "", 52);
    row->price = Caption(t, "Price", {1, 0.5f}, {-150, 45}, {240, 50}, "", 34);
    // The icon is a child of the price text, so it moves and hides together with it.
    MenuArt::SoulIcon(row->price->transform(), {0, 0.5f}, {-10, 0}, 34);
    Engine::Button* button = RoundButton(t, r.name, {1, 0.5f}, {-150, -35}, {220, 80}, kButton, "Level up", 34);
    // The press goes to the tab and not to the row, which is why each line of the table brings its
    // own handler.
    Bind(button, basic, r.click);
    row->button = button->gameObject();
    // Centred at height 0 between the price at 45 and the button at -35, so it overlaps both. The
    // row component holds the button and the sign as separate objects and can show either one.
    row->maxSign = MaxSign(t, "MaxSign", {1, 0.5f}, {-150, 0});
    // Writes through the table's member pointer: for the "Hp" line this is the same as `basic->hp
    // = row`.
    basic->*r.field = row;
    y -= 230;
  }

  // ---- the skill tab ----
  GameObject* skillObject = BattleUi::Element(root, "PanelSkill", {0.5f, 0.5f}, {0, -30}, {880, 960});
  auto* skills = skillObject->AddComponent<PopUpSkill>();
  skills->upgrade = up;
  up->panelSkill = skills;
  // `click` levels the skill up and `select` equips it. The icon and the equipped look follow
  // `skill` while the presses follow the two handlers, so all of them must mean the same skill on
  // one line.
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
  // Has to be set again: the basic tab's four steps of 230 left it at -570, below the panel.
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
    // The first sign lies across the level-up button. The second has the same centre as the level
    // text, 240 and -45, and at 150 by 64 covers that text's 140 by 44 box.
    row->maxSign1 = MaxSign(t, "MaxSign", {1, 0.5f}, {-150, 20});
    row->maxSign2 = MaxSign(t, "MaxSign2", {0, 0.5f}, {240, -45});
    // Spans -93 to -37, just below the level-up button, which ends at -33, and still inside the
    // row's lower edge at -100. Making either button taller would make them overlap.
    Engine::Button* equip = RoundButton(t, std::string("Select") + r.name, {1, 0.5f}, {-150, -65}, {220, 56}, EquipLook::kEquip, "Equip", 30);
    Bind(equip, skills, r.select);
    auto* look = equip->gameObject()->AddComponent<EquipLook>();
    look->skill = r.skill;
    look->image = equip->GetComponent<Engine::Image>();
    // Depends on RoundButton naming its label child "Caption". If that name changes, the lookup no
    // longer finds the text and this chain breaks.
    look->caption = equip->transform()->Find("Caption")->GetComponent<Engine::Text>();
    skills->*r.field = row;
    y -= 230;
  }
  // The upgrade window therefore starts on the basic tab. By now each equip look has its skill,
  // image and caption, ready for the first time the tab is enabled.
  skillObject->SetActive(false);

  // Closing goes to MenuPopup, since it concerns the whole window and not one of the tabs.
  Bind(RoundButton(root, "CloseUpgrade", {0.5f, 0}, {0, 90}, {300, 100}, kClose, "Close", 44), popup, &MenuPopup::OnClick_Close);
}

/// A music or sound switch: the image shows the on or off sprite.
Engine::Image* Switch(Engine::Transform* parent, const std::string& name, Vec2 position, const std::string& caption,
                      MenuPopup* popup, void (MenuPopup::*click)()) {
  // White as the button's colour leaves the switch sprites' own green and grey unchanged.
  Engine::Button* button = RoundButton(parent, name, {0.5f, 1}, position, {340, 110}, Color::White(), caption, 40);
  Bind(button, popup, click);
  // The caller keeps this image in MenuPopup, next to the on and off sprites it can be given.
  return button->GetComponent<Engine::Image>();
}

// The root holds two full-size layers, the settings in "Content" and the staff panel in
// "PopStaff". Each layer's component is given the other layer's object, so either can hide itself
// and bring the other back. Anything added to the settings belongs under `c`, or it would stay
// visible behind the staff text.
void BuildSetting(Engine::Transform* canvas, Game::MainMenu* menu) {
  MenuPopup* popup = Popup(canvas, "PopSetting", {880, 1250}, menu);
  menu->popSetting = popup;
  Engine::Transform* root = popup->transform();
  // The music and sound switches share one "on" and one "off" sprite, drawn at the 340 by 110 size
  // that Switch gives its buttons.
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
  // The labels land at heights -410, -490 and -570, the same as the BestTime, BestStage and
  // MyDeath values below, so the order here must follow those three. WorldDeath is placed
  // separately at -640.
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
  // Kept in a variable because two components listen to this button: one press reaches both
  // MenuPopup and PopSetting.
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
  // One half of the mutual link: the staff panel gets the settings content here, and the settings
  // get the staff panel on the next line.
  staff->popSetting = content;
  stats->popStaff = staffObject;
  Caption(staffObject->transform(), "Title", {0.5f, 1}, {0, -70}, {800, 80}, "Staff", 56);
  Caption(staffObject->transform(), "Names", {0.5f, 0.5f}, {0, 80}, {760, 600},
          "Game design\nProgramming\nArt and sound\n\nThank you for playing!", 40);
  Bind(RoundButton(staffObject->transform(), "CloseStaff", {0.5f, 0}, {0, 90}, {300, 100}, kClose, "Back", 44), staff,
       &PopStaff::OnClick_Close);
  // Hidden once complete, so the settings content is what a freshly opened pop-up shows.
  staffObject->SetActive(false);
}

/// A piece of a figure: the polygon `points` (the figure's units) at `origin` + `at`, `scale`
/// pixels a unit, on an element that just holds it.
void Piece(Engine::Transform* parent, const char* name, std::vector<Vec2> points, Vec2 origin, Vec2 at, float scale, Color color) {
  // The bounds start from the first point, so `points` must not be empty. Starting from zero would
  // stretch the box to the figure's origin for shapes that lie entirely to one side of it.
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  // The element is placed by its centre, so the middle of the bounds is added to `at` before
  // scaling. The hero's spear tip spans 0 to 0.3 in height at 0.8 and 110 pixels a unit: its
  // centre is (0.8 + 0.15) * 110 = 104.5 above the origin and its box 22 by 33.
  const Vec2 centre{origin.x + (at.x + (lo.x + hi.x) / 2) * scale, origin.y + (at.y + (lo.y + hi.y) / 2) * scale};
  // The arguments beside the move use only lo, hi and centre, so it does not matter in which order
  // the compiler evaluates them.
  BattleUi::ImageOn(BattleUi::Element(parent, name, {0.5f, 0.5f}, centre, {(hi.x - lo.x) * scale, (hi.y - lo.y) * scale}),
                    Engine::Sprite::Polygon(name, std::move(points), Color::White()), color);
}

/// A circle of `diameter` units at `origin` + `at`.
void Disc(Engine::Transform* parent, const char* name, float diameter, Vec2 origin, Vec2 at, float scale, Color color) {
  // Here `at` is the centre itself, with no bounds to correct for. The hero's head of 0.42 units
  // becomes 46.2 pixels at 110 a unit.
  BattleUi::ImageOn(BattleUi::Element(parent, name, {0.5f, 0.5f}, {origin.x + at.x * scale, origin.y + at.y * scale},
                                      {diameter * scale, diameter * scale}),
                    Engine::Sprite::Circle(name, 1, Color::White()), color);
}

/// The hero as the battle draws it, facing right: tunic, head and the spear held upright;
/// `feet` is where it stands.
void TutorialHero(Engine::Transform* page, Vec2 feet) {
  constexpr float s = 110;  // pixels a unit
  // The tunic's hem is 0.6 units below the origin, so lifting the origin by that much puts the hem
  // on `feet`. With feet at -158 the origin is at -158 + 66 = -92.
  const Vec2 o{feet.x, feet.y + 0.6f * s};
  Piece(page, "Shaft", {{-0.04f, -0.75f}, {0.04f, -0.75f}, {0.04f, 0.75f}, {-0.04f, 0.75f}}, o, {0.42f, 0.05f}, s,
        {0.6f, 0.42f, 0.25f, 1});
  // Its base is at 0.8, exactly where the shaft ends (0.05 + 0.75). Moving one means moving the
  // other.
  Piece(page, "Tip", {{-0.1f, 0}, {0.1f, 0}, {0, 0.3f}}, o, {0.42f, 0.8f}, s, {0.9f, 0.92f, 1, 1});
  Piece(page, "Tunic", {{-0.34f, -0.6f}, {0.34f, -0.6f}, {0.2f, 0.22f}, {-0.2f, 0.22f}}, o, {0, 0}, s, BattleParts::kHeroTunic);
  Disc(page, "Head", 0.42f, o, {0, 0.42f}, s, {1, 0.85f, 0.7f, 1});
}

/// The bull of the first stage as the battle draws it, facing left: legs, horns, the humped body,
/// the head low in front with its glowing muzzle and eyes; `feet` is where it stands.
void TutorialBull(Engine::Transform* page, Vec2 feet) {
  constexpr float s = 70;
  // The legs reach down to -0.95 - 0.3 = -1.25 units, so this lift stands them on `feet`: -158 +
  // 87.5 = -70.5.
  const Vec2 o{feet.x, feet.y + 1.25f * s};
  // Legs stand at -1, -0.38, 0.24 and 0.86. They are made before the body, which covers their
  // tops: a leg reaches up to -0.65 and the body begins at -0.8.
  for (int leg = 0; leg < 4; ++leg)
    Piece(page, "Leg", {{-0.16f, -0.3f}, {0.16f, -0.3f}, {0.16f, 0.3f}, {-0.16f, 0.3f}}, o,
          {-1 + 0.62f * static_cast<float>(leg), -0.95f}, s, {0.3f, 0.07f, 0.06f, 1});
  const Color horn{0.95f, 0.88f, 0.7f, 1};
  Piece(page, "Horn", {{-0.12f, 0}, {0.12f, 0}, {-0.2f, 0.55f}}, o, {-1.3f, 0.7f}, s, horn);
  Piece(page, "Horn", {{-0.12f, 0}, {0.12f, 0}, {0.15f, 0.55f}}, o, {-0.85f, 0.75f}, s, horn);
  Piece(page, "Body", {{-1.3f, -0.8f}, {1.3f, -0.8f}, {1.3f, 0.35f}, {0.6f, 0.8f}, {-0.6f, 1.1f}, {-1.3f, 0.5f}}, o, {0, 0}, s,
        {0.55f, 0.12f, 0.1f, 1});
  Piece(page, "Head", {{-0.55f, -0.45f}, {0.4f, -0.3f}, {0.4f, 0.45f}, {-0.35f, 0.5f}, {-0.7f, 0}}, o, {-1.1f, 0.25f}, s,
        {0.42f, 0.08f, 0.07f, 1});
  Disc(page, "Muzzle", 0.3f, o, {-1.75f, 0.1f}, s, {1, 0.55f, 0.15f, 1});
  for (int i = 0; i < 2; ++i) Disc(page, "Eye", 0.25f, o, {-0.9f + 0.45f * static_cast<float>(i), 0.35f}, s, {1, 0.85f, 0.2f, 1});
}

/// A tutorial page: a small picture of what the page teaches, drawn from shapes.
void PagePicture(Engine::Transform* page, int index) {
  using Engine::Sprite;
  auto shape = [&](const char* name, Vec2 at, Vec2 size, Engine::SpritePtr sprite, Color color) {
    BattleUi::ImageOn(BattleUi::Element(page, name, {0.5f, 0.5f}, at, size), std::move(sprite), color);
  };
  const Color hand{1, 0.9f, 0.75f, 1};
  // The strip's upper edge is -170 + 12 = -158, the height passed as `feet` for both figures.
  // Moving the ground means changing those two calls too.
  shape("Ground", {0, -170}, {640, 24}, Sprite::Box("Ground", {1, 1}, Color::White()), {0.35f, 0.3f, 0.28f, 1});
  TutorialHero(page, {-200, -158});
  TutorialBull(page, {180, -158});
  // Ground, hero and bull are the same on each page; only the hint added here differs. Index 3
  // takes the default branch, as would any higher one.
  switch (index) {
    case 0:  // tap the ground: the hero teleports there
      shape("Ring", {-20, -165}, {90, 30}, Sprite::Circle("Ring", 1, Color::White()), {0.6f, 0.9f, 1, 0.8f});
      // The fingertip, at -110 - 45 = -155, rests inside the ring, which spans -180 to -150.
      shape("Finger", {-20, -110}, {40, 90}, MenuArt::RoundBox("Finger", {40, 90}, 20, Color::White()), hand);
      break;
    case 1:  // tap the boss: the hero rushes in and strikes
      shape("Finger", {180, 20}, {40, 90}, MenuArt::RoundBox("Finger", {40, 90}, 20, Color::White()), hand);
      // Centred midway between the hero at -200 and the bull at 180, with the triangle's point to
      // the right, towards the bull.
      shape("Slash", {-10, -70}, {140, 20}, Sprite::Polygon("Slash", {{-1, -0.5f}, {1, 0}, {-1, 0.5f}}, Color::White()),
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

// PopTutorial takes the place of MenuPopup on this root: it holds the menu and the alpha group
// itself and handles its own closing, so the root is built without Popup.
void BuildTutorial(Engine::Transform* canvas, Game::MainMenu* menu) {
  GameObject* root = Panel(canvas, "PopTutorial", {0.5f, 0.5f}, {0, 0}, {900, 1200}, kPanel);
  root->SetActive(false);
  auto* tutorial = root->AddComponent<PopTutorial>();
  tutorial->main = menu;
  tutorial->group = root->AddComponent<AlphaGroup>();
  Engine::Transform* t = root->transform();
  Caption(t, "Title", {0.5f, 1}, {0, -70}, {800, 80}, "How to play", 56);
  // The picture's frame: a page sliding in shows only inside it.
  GameObject* window = BattleUi::Element(t, "Window", {0.5f, 0.5f}, {0, 130}, {700, 600});
  window->AddComponent<Engine::RectMask>();
  // Two holders fill the window. The pages all begin under `stay`, while `move` starts empty and,
  // created later, lies above it.
  tutorial->stay = BattleUi::Element(window->transform(), "Stay", {0.5f, 0.5f}, {0, 0}, {700, 600})->transform();
  tutorial->move = BattleUi::Element(window->transform(), "Move", {0.5f, 0.5f}, {0, 0}, {700, 600})->transform();
  // Text i describes the picture that PagePicture draws for index i, so reordering the texts means
  // reordering its cases.
  const char* texts[] = {"Tap the ground to teleport there.\nA teleport costs mana and dodges any attack.",
                         "Tap the boss to rush in and strike.\nFour strikes in a row make a combo.",
                         "The attack button strikes where you stand.\nMove it in the pause menu.",
                         "The skill button uses your run's skill.\nChoose it before each run."};
  // Fills images, dots and desc in step, so one index means the same page in all three lists.
  // Skipping an entry in one of them would shift the pages after it.
  for (int i = 0; i < 4; ++i) {
    GameObject* page = Panel(tutorial->stay.Get(), "Page" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {680, 580},
                             {0.08f, 0.09f, 0.16f, 1});
    // The picture must not take presses, since it is only there to be looked at.
    page->GetComponent<Engine::Image>()->raycastTarget = false;
    PagePicture(page->transform(), i);
    page->SetActive(i == 0);
    tutorial->images.emplace_back(page->GetComponent<Engine::Image>());
    // Dots stand at -90, -30, 30 and 90, centred under the window. Another page would need a new
    // starting value to keep them centred.
    GameObject* dot = BattleUi::Element(t, "Dot", {0.5f, 0.5f}, {-90 + 60.f * static_cast<float>(i), -220}, {28, 28});
    tutorial->dots.emplace_back(BattleUi::ImageOn(dot, Engine::Sprite::Circle("Dot", 1, Color::White()), {0.4f, 0.4f, 0.5f, 1}));
    Engine::Text* text = Caption(t, "Desc", {0.5f, 0.5f}, {0, -330}, {800, 140}, texts[i], 34);
    // The four descriptions occupy the same spot, so only the first page's may be active at the
    // start.
    text->gameObject()->SetActive(i == 0);
    tutorial->desc.emplace_back(text);
  }
  // Starts on the first dot at -90, matching the page that is active. At 34 pixels against 28, and
  // created after the dots, it hides the one beneath it.
  GameObject* marker = BattleUi::Element(t, "DotOn", {0.5f, 0.5f}, {-90, -220}, {34, 34});
  tutorial->dotOn = BattleUi::ImageOn(marker, Engine::Sprite::Circle("DotOn", 1, Color::White()), kGold);
  Bind(RoundButton(t, "Left", {0.5f, 0.5f}, {-380, 130}, {90, 160}, kRow, "<", 60), tutorial, &PopTutorial::OnClick_Left);
  Bind(RoundButton(t, "Right", {0.5f, 0.5f}, {380, 130}, {90, 160}, kRow, ">", 60), tutorial, &PopTutorial::OnClick_Right);
  Bind(RoundButton(t, "CloseTutorial", {0.5f, 0}, {0, 90}, {300, 100}, kButton, "OK", 44), tutorial, &PopTutorial::OnClick_Close);
  menu->popTutorial = tutorial;
}

}  // namespace

// Each builder hangs its own root on the canvas and fills one field of `menu`, which must not be
// null. The order sets the layering: the tutorial comes last and so lies above the settings, whose
// "How to play" button leads to it.
void BuildMenuPopups(Engine::Transform* canvas, Game::MainMenu* menu) {
  BuildUpgrade(canvas, menu);
  BuildSetting(canvas, menu);
  BuildTutorial(canvas, menu);
}

}  // namespace Content
