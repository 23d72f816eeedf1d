/*
 * Builds the title screen and connects it to MainEntrance, the component that gets the cave
 * lights, hero, logo, expert button and souls panels. BuildTitle first creates the "Title" object
 * inactive, then makes each part and stores it in the entrance, the logo or the menu. Most parts
 * hang on the canvas and not on "Title", so they exist and are visible or hidden independently of
 * it. Once all graphics exist, the fading groups are bound and set to their starting alpha, and
 * only then is "Title" activated. The covers over the upgrade and shop buttons go back to the
 * caller, which switches them with the connection.
 */
#include "content/menu/MenuTitle.h"

#include <memory>
#include <string>

#include "battle/ui/SoulCountor.h"
#include "content/battle_parts/Conditions.h"
#include "content/battle_ui/UiArt.h"
#include "content/menu/MenuArt.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/AlphaGroup.h"
#include "foundation/OnlySpear.h"
#include "menus/HeroShow.h"
#include "menus/MainEntrance.h"
#include "menus/MainMenu.h"
#include "menus/ReadLetter.h"
#include "menus/TitleButton.h"
#include "menus/TitleLogo.h"

namespace Content {

namespace {

using BattleParts::Is;
using BattleParts::To;
using Engine::Color;
using Engine::GameObject;
using Engine::Sprite;
using Engine::Vec2;
using namespace Game::Menu;

/// Shows the logo's glow: the image's alpha follows the glow material's "_Power".
class GlowLook : public Engine::Component {
  ENGINE_COMPONENT(GlowLook)
  void LateUpdate() override {
    TitleLogo* l = logo.Get();
    Engine::Image* i = image.Get();
    // Does nothing until both handles, the glow material and the logo's group are there.
    if (!l || !i || !l->matGrow || !l->logo) return;
    // The group's alpha is multiplied in because this line overwrites the image's alpha directly;
    // without it the glow would stay lit while the logo is faded out. Full power on a full logo
    // gives 0.3, power 0.2 on a half-faded logo gives 0.2 * 0.3 * 0.5 = 0.03.
    i->color.a = Engine::Mathf::Clamp01(l->matGrow->GetFloat("_Power")) * 0.3f * l->logo->alpha;
  }
  Engine::Handle<TitleLogo> logo;
  Engine::Handle<Engine::Image> image;
};

// `x` is the offset from the cave's middle. With 12 particles a second living 3 seconds each,
// about 36 are alive at once, and each drifts about 0.6 * 3 = 1.8 units.
Engine::ParticleSystem* CaveLight(Engine::Transform* parent, const std::string& name, Color color, float x) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({x, 0, 0});
  auto* light = go->AddComponent<Engine::ParticleSystem>();
  light->main.startColor = color;
  light->main.startLifetime = 3;
  light->main.startSpeed = 0.6f;
  light->main.startSize = 0.12f;
  light->emission.rateOverTime = 12;
  light->shape.radius = 1.5f;
  return light;
}

/// The hero with a head, a cloak, a body and a letter in both hands; the letter and the cloak
/// move when the wind blows.
GameObject* LetterReader(Engine::Transform* parent) {
  // The parts are layered in the order they are created: cloak at the back, then body, head and
  // letter in front.
  GameObject* reader = BattleUi::Element(parent, "ReadLetter", {0.5f, 0.5f}, {0, 0}, {300, 400});
  Engine::Transform* t = reader->transform();
  BattleUi::ImageAt(t, "Cloak", {-20, -10}, {150, 230}, Sprite::Polygon("Cloak", {{-0.6f, 1}, {-1, -1}, {1, -1}, {0.6f, 1}}, Color::White()),
        {0.55f, 0.15f, 0.2f, 1});
  BattleUi::ImageAt(t, "Body", {0, -20}, {90, 190}, MenuArt::RoundBox("Body", {90, 190}, 30, Color::White()), {0.25f, 0.35f, 0.65f, 1});
  BattleUi::ImageAt(t, "Head", {0, 110}, {80, 80}, Sprite::Circle("Head", 1, Color::White()), {0.98f, 0.85f, 0.7f, 1});
  BattleUi::ImageAt(t, "Letter", {40, 30}, {80, 60}, Sprite::Box("Letter", {1, 1}, Color::White()), {0.96f, 0.93f, 0.82f, 1});

  auto read = Engine::AnimationClip::Create("Read", 3, true);
  // The curves find their targets by child name, so "Letter" and "Cloak" must stay the names given
  // to the images above. This sway ends at the -3 degrees it began with, so the loop has no jump.
  read->SetCurve("Letter", Engine::AnimatedProperty::LocalRotation, Engine::AnimationCurve({{0, -3}, {1.5f, 3}, {3, -3}}));
  auto gust = Engine::AnimationClip::Create("Gust", 1.5f, false);
  // Plays once and brings letter and cloak back to 0. The letter swings furthest at 0.3 seconds,
  // the heavier-looking cloak a little later at 0.4.
  gust->SetCurve("Letter", Engine::AnimatedProperty::LocalRotation, Engine::AnimationCurve({{0, 0}, {0.3f, -25}, {1.5f, 0}}));
  gust->SetCurve("Cloak", Engine::AnimatedProperty::LocalRotation, Engine::AnimationCurve({{0, 0}, {0.4f, -12}, {1.5f, 0}}));
  auto idle = Engine::AnimationClip::Create("Stand", 1, true);
  auto controller = Engine::AnimatorController::Create("Title Hero");
  controller->AddInt("Mode").AddInt("Sub").AddState("Stand", idle).AddState("Read", read).AddState("Gust", gust);
  // Mode 1 starts the reading, then Sub 2 starts a gust and Sub 1 returns to reading. There is no
  // transition back to "Stand", and a finished gust stays in its state until Sub is set to 1.
  controller->AddTransition("Stand", To("Read", {Is("Mode", 1)}));
  controller->AddTransition("Read", To("Gust", {Is("Sub", 2)}));
  controller->AddTransition("Gust", To("Read", {Is("Sub", 1)}));
  auto* animator = reader->AddComponent<Engine::Animator>();
  animator->SetController(controller);
  // Hidden before ReadLetter is added, so that component gets its animator while the object is
  // still inactive.
  reader->SetActive(false);
  auto* letter = reader->AddComponent<ReadLetter>();
  letter->animator = animator;
  return reader;
}

/// The expert's pose: the hero standing with the spear raised.
GameObject* SpearPose(Engine::Transform* parent) {
  // Uses the same box, body and head as LetterReader, so the two poses stand on the same spot and
  // can replace each other.
  GameObject* pose = BattleUi::Element(parent, "OnlySpear", {0.5f, 0.5f}, {0, 0}, {300, 400});
  Engine::Transform* t = pose->transform();
  BattleUi::ImageAt(t, "Spear", {60, 20}, {14, 340}, Sprite::Box("Spear", {1, 1}, Color::White()), {0.85f, 0.85f, 0.9f, 1});
  // The tip's base at 205 - 25 = 180 overlaps the shaft's end at 190, which leaves no gap between
  // them.
  BattleUi::ImageAt(t, "Tip", {60, 205}, {40, 50}, Sprite::Polygon("Tip", {{-1, -1}, {1, -1}, {0, 1}}, Color::White()), {1, 0.45f, 0.35f, 1});
  BattleUi::ImageAt(t, "Body", {0, -20}, {90, 190}, MenuArt::RoundBox("Body", {90, 190}, 30, Color::White()), {0.25f, 0.35f, 0.65f, 1});
  BattleUi::ImageAt(t, "Head", {0, 110}, {80, 80}, Sprite::Circle("Head", 1, Color::White()), {0.98f, 0.85f, 0.7f, 1});
  pose->SetActive(false);
  pose->AddComponent<OnlySpear>();
  return pose;
}

/// A title button: a wrapper that slides and fades, around the pressable button.
TitleButton* Slide(Engine::Transform* parent, const std::string& name, Vec2 at, Vec2 size) {
  GameObject* wrap = BattleUi::Element(parent, name + " Slide", {0.5f, 0.5f}, at, size);
  auto* slide = wrap->AddComponent<TitleButton>();
  slide->trans = Engine::RectTransform::Of(wrap);
  slide->alpha = wrap->AddComponent<AlphaGroup>();
  // `b` is the resting place and `a` the point 700 to its left where the slide begins: for "Start"
  // that is -700, for "Upgrade" -870. Set(0) comes after both ends, the transform and the group
  // are filled in.
  slide->b = at;
  slide->a = {at.x - 700, at.y};
  slide->Set(0);
  return slide;
}

/// Binds a group built before its graphics and shows it at `a`.
void Bound(AlphaGroup* group, float a) {
  // Binding comes first, so that the alpha set below reaches the graphics that were added after
  // the group was created.
  group->ReBinding();
  group->last = -1;  // applied even when `a` is the value it started with
  group->Set(a);
}

}  // namespace

// `menu` must already exist, since its handlers are bound to the buttons and its `soul` and
// `adsSouls` fields are filled here.
TitleCovers BuildTitle(Engine::Transform* canvas, Game::MainMenu* menu) {
  using Game::MainMenu;
  TitleCovers covers;
  GameObject* title = GameObject::Create("Title");
  title->SetActive(false);  // wired first, started with the scene
  auto* entrance = title->AddComponent<MainEntrance>();
  entrance->main = menu;

  // A press anywhere skips the title: this screen-wide catcher lies below every other element.
  GameObject* skip = BattleUi::Stretch(canvas, "Skip");
  // The image is fully transparent and is there to receive the press. It has to be made before the
  // other elements of the title, or it would cover their buttons.
  BattleUi::ImageOn(skip, nullptr, {0, 0, 0, 0}, true);
  skip->AddComponent<Engine::Button>()->onClick.AddListener(entrance, &MainEntrance::Skip);

  // A child of "Title" and not of the canvas, so the particles stay inactive until the title is
  // activated at the end.
  GameObject* cave = GameObject::Create("Cave", title->transform());
  cave->transform()->SetLocalPosition({0, -4.5f, 0});
  entrance->caveLight = CaveLight(cave->transform(), "CaveLight", {1, 0.8f, 0.45f, 0.8f}, -1.2f);
  entrance->caveLight2 = CaveLight(cave->transform(), "CaveLight2", {1, 0.95f, 0.8f, 0.7f}, 1.2f);

  // The hero vignette, under a dark cover that fades.
  GameObject* vignette = BattleUi::Element(canvas, "HeroShow", {0.5f, 0.5f}, {-160, 640}, {300, 400});
  // The vignette is laid out at 300 by 400 and shown at 180 by 240. Positions inside it are in the
  // unscaled units.
  vignette->transform()->SetLocalScale({0.6f, 0.6f, 1});
  auto* hero = vignette->AddComponent<HeroShow>();
  // Equal to the position the vignette was created at, so it begins at this end; `posB` is the
  // horizontal middle at the same height.
  hero->posA = {-160, 640};
  hero->posB = {0, 640};
  hero->readLetter = LetterReader(vignette->transform())->GetComponent<ReadLetter>();
  hero->onlySpear = SpearPose(vignette->transform())->GetComponent<OnlySpear>();
  // Created after both poses to lie over them, and 10 units larger on each side so that no edge
  // shows.
  GameObject* maskObject = BattleUi::Element(vignette->transform(), "Mask", {0.5f, 0.5f}, {0, 0}, {320, 420});
  hero->mask = maskObject->AddComponent<AlphaGroup>();
  GameObject* cover = BattleUi::Stretch(maskObject->transform(), "Cover");
  // The same colour as the scene's camera background, so at full alpha the cover makes the hero
  // blend into the backdrop.
  BattleUi::ImageOn(cover, nullptr, {0.1f, 0.12f, 0.2f, 1});
  entrance->heroShow = hero;

  // The logo with its glow behind the letters.
  GameObject* logoObject = BattleUi::Element(canvas, "Logo", {0.5f, 0.5f}, {0, 370}, {900, 240});
  entrance->logo = Engine::RectTransform::Of(logoObject);
  auto* logo = logoObject->AddComponent<TitleLogo>();
  logo->logo = logoObject->AddComponent<AlphaGroup>();
  logo->logo->alpha = 0;
  logo->matGrow = std::make_shared<Engine::Material>("Grow");
  logo->shouldGrow = true;
  logo->growSec = 2;
  // Begins and ends at 0.2 with its peak halfway, so a repeat joins without a jump.
  logo->growCurve = Engine::AnimationCurve({{0, 0.2f}, {0.5f, 1}, {1, 0.2f}});
  // Made before the letters to lie behind them, and wider than the logo by 20 on each side.
  GameObject* glow = BattleUi::Element(logoObject->transform(), "Glow", {0.5f, 0.5f}, {0, 0}, {940, 260});
  auto* glowLook = glow->AddComponent<GlowLook>();
  glowLook->logo = logo;
  // Starts with alpha 0; from then on GlowLook sets it each frame.
  glowLook->image = BattleUi::ImageOn(glow, MenuArt::RoundBox("Glow", {940, 260}, 120, Color::White()), {1, 0.6f, 0.25f, 0});
  BattleUi::Label(logoObject->transform(), "Letters", "BOSS RUSH", 130, {0, 0})->color = {1, 0.93f, 0.8f, 1};
  entrance->titleLogo = logo;

  // The title buttons, in the order they slide in.
  const Color start{0.8f, 0.4f, 0.22f, 1};
  TitleButton* slides[5] = {Slide(canvas, "Start", {0, -120}, {520, 150}), Slide(canvas, "Expert", {0, -300}, {520, 130}),
                            Slide(canvas, "Upgrade", {-170, -520}, {300, 130}), Slide(canvas, "Shop", {170, -520}, {300, 130}),
                            Slide(canvas, "Setting", {0, -700}, {300, 110})};
  // The logo receives the buttons in array order, and the code below picks them by the same
  // indices, so a reordering must be carried through to `slides[1]` to `slides[4]`.
  for (TitleButton* s : slides) logo->buttons.emplace_back(s);
  // The pressable button fills its wrapper at offset 0, so it follows the slide without moving
  // itself.
  MenuArt::RoundButton(slides[0]->transform(), "Start", {0.5f, 0.5f}, {0, 0}, {520, 150}, start, "START", 64)
      ->onClick.AddListener(menu, &MainMenu::OnClick_StartBattle);
  MenuArt::RoundButton(slides[1]->transform(), "Expert", {0.5f, 0.5f}, {0, 0}, {520, 130}, {0.6f, 0.15f, 0.18f, 1}, "EXPERT", 54)
      ->onClick.AddListener(menu, &MainMenu::OnClick_StartExpert);
  slides[1]->gameObject()->SetActive(false);  // the title shows it once the expert run is open
  entrance->btnExpert = slides[1]->gameObject();
  struct Covered {
    TitleButton* slide;
    const char *name, *caption;
    GameObject** cover;
  };
  // `cover` points at the matching field of `covers`, which lets one loop fill both. Each cover is
  // a child of its button and slides with it. The covers are left active; the caller sets them
  // once it knows whether the session is offline.
  for (const Covered& c : {Covered{slides[2], "Upgrade", "Upgrade", &covers.upgrade}, Covered{slides[3], "Shop", "Shop", &covers.shop}}) {
    Engine::Button* button = MenuArt::RoundButton(c.slide->transform(), c.name, {0.5f, 0.5f}, {0, 0}, {300, 130},
                                         {0.28f, 0.34f, 0.55f, 1}, c.caption, 46);
    if (c.slide == slides[2]) button->onClick.AddListener(menu, &MainMenu::OnClick_Skill);
    // The cover dims the button while offline and takes its presses.
    GameObject* dim = MenuArt::Panel(button->transform(), std::string("Dim") + c.name, {0.5f, 0.5f}, {0, 0}, {300, 130},
                                     {0, 0, 0, 1});
    MenuArt::Translucent(dim, 0.6f);
    *c.cover = dim;
  }
  MenuArt::RoundButton(slides[4]->transform(), "Setting", {0.5f, 0.5f}, {0, 0}, {300, 110}, {0.35f, 0.35f, 0.45f, 1}, "Settings", 42)
      ->onClick.AddListener(menu, &MainMenu::OnClick_Setting);

  // The souls panel and the free-souls button slide in at the end.
  GameObject* souls = MenuArt::Panel(canvas, "Souls", {0.78f, 0.965f}, {300, 0}, {380, 70}, {0.12f, 0.13f, 0.24f, 0.95f});
  MenuArt::SoulIcon(souls->transform(), {0, 0.5f}, {40, 0}, 44);
  menu->soul = souls->AddComponent<Game::UI::SoulCountor>();
  // The number starts a little right of its icon (which ends 128 left of the middle) and pulses
  // from its left edge, so a roll never grows over the icon.
  menu->soul->soul = BattleUi::Caption(souls->transform(), "Number", {0.5f, 0.5f}, {0, 0}, {280, 70}, "0", 44);
  menu->soul->soul->alignment = Engine::TextAnchor::MiddleLeft;
  Engine::RectTransform* number = Engine::RectTransform::Of(menu->soul->soul->gameObject());
  // The pivot is moved before the position is set, so that -100 means the left edge of the text
  // and not its middle. The box then runs from -100 to 180, inside the panel's right edge at 190.
  number->SetPivot({0, 0.5f});
  number->SetAnchoredPosition({-100, 0});
  souls->SetActive(false);
  entrance->playerSouls = Engine::RectTransform::Of(souls);

  Engine::Button* free = MenuArt::RoundButton(canvas, "FreeSouls", {1, 1}, {-192, -150}, {300, 70}, {0.3f, 0.6f, 0.38f, 1}, "Free souls", 34);
  free->onClick.AddListener(menu, &MainMenu::OnClick_BuySouls);
  free->gameObject()->SetActive(false);
  // The entrance gets the transform, to move the button, and the menu gets the object itself on
  // the next line.
  entrance->adsSouls = Engine::RectTransform::Of(free->gameObject());
  menu->adsSouls = free->gameObject();

  // Must come after the last graphic of these groups, including the buttons' covers, or later ones
  // would be left out of the fade. The hero starts fully covered, the logo and the buttons
  // invisible.
  Bound(hero->mask.Get(), 1);
  Bound(logo->logo.Get(), 0);
  for (TitleButton* s : slides) Bound(s->alpha.Get(), 0);
  // Last step: the entrance becomes active only now, with each of its fields filled.
  title->SetActive(true);
  return covers;
}

}  // namespace Content
