#include "content/battle_ui/BattleHud.h"

namespace Content::BattleUi {

std::vector<Engine::SpritePtr> SkillSprites() {
  std::vector<Engine::SpritePtr> sprites;
  for (int i = 0; i < 5; ++i) sprites.push_back(SkillIcon(i, 150));
  return sprites;
}

Hud BuildHud(Engine::Transform* parent, int pips) {
  using namespace Engine;
  Hud hud;
  hud.root = GameObject::Create("Battle HUD", parent);
  hud.root->SetActive(false);
  auto* canvas = hud.root->AddComponent<Canvas>();
  canvas->sortingOrder = 10;
  auto* group = hud.root->AddComponent<CanvasGroup>();
  group->alpha = 0;
  Game::StageUI* ui = hud.root->AddComponent<Game::StageUI>();
  hud.ui = ui;
  ui->group = group;
  ui->sfxGotSoul = Blip("Got Soul", 1320);
  ui->sfxDoorUp = Blip("Door Up", 180, 0.6f);

  // The backdrop first, so everything else draws over it; it never takes the pointer.
  GameObject* blurObject = Stretch(hud.root->transform(), "Blur");
  Image* blurImage = ImageOn(blurObject, nullptr, {0.12f, 0.12f, 0.2f, 0});
  auto* blur = blurObject->AddComponent<Game::UI::Blur>();
  blur->image = blurImage;
  blur->blurMat = std::make_shared<Material>("Blur");
  blur->blurMat->name = "Blur";
  blur->blur = 0;
  blur->speed = 6;
  blurObject->AddComponent<BlurLook>()->image = blurImage;
  ui->blur = blur;

  // Everything that shakes when the hero is hurt.
  GameObject* shaker = Stretch(hud.root->transform(), "Shake");
  auto* shake = shaker->AddComponent<Shake>();
  shake->power = 12;
  shake->every = 0.04f;
  shake->SetEnabled(false);
  ui->shake = shake;
  Transform* body = shaker->transform();

  // Hit points: red pips along the top left.
  auto* hp = Element(body, "Hero HP", {0, 1}, {0, 0}, {0, 0})->AddComponent<Game::UI::HeroHp>();
  for (int i = 0; i < pips; ++i) {
    GameObject* pip = Element(hp->transform(), "HP " + std::to_string(i), {0, 1}, {60.f + 50 * i, -70}, {44, 44});
    auto* light = pip->AddComponent<Game::UI::HpImage>();
    light->image = ImageOn(pip, Engine::Sprite::Circle("HP Pip", 44, {0.95f, 0.25f, 0.3f, 1}));
    hp->images.push_back(light);
    hp->barWidth.push_back(50);
  }
  ui->heroHp = hp;

  // Mana: blue pips below them.
  auto* mp = Element(body, "Hero MP", {0, 1}, {0, 0}, {0, 0})->AddComponent<Game::UI::HeroMp>();
  for (int i = 0; i < pips; ++i) {
    GameObject* pip = Element(mp->transform(), "MP " + std::to_string(i), {0, 1}, {64.f + 44 * i, -135}, {36, 36});
    auto* light = pip->AddComponent<Game::UI::MpImage>();
    light->image = ImageOn(pip, Engine::Sprite::Circle("MP Pip", 36, {0.3f, 0.6f, 1, 1}));
    mp->images.push_back(light);
  }
  ui->heroMp = mp;

  // The boss bar across the top.
  GameObject* bar = Element(body, "Boss HP", {0.5f, 1}, {0, -280}, {860, 36});
  ImageOn(bar, Box("Boss HP Back", {860, 36}, {0.15f, 0.1f, 0.12f, 0.8f}));
  GameObject* fill = Stretch(bar->transform(), "Fill");
  ImageOn(fill, Box("Boss HP Fill", {860, 36}, {0.85f, 0.15f, 0.2f, 1}));
  auto* slider = bar->AddComponent<Slider>();
  slider->fillRect = RectTransform::Of(fill);
  auto* bossHp = bar->AddComponent<BossHp>();
  bossHp->slider = slider;
  ui->bossHp = bossHp;

  // The souls counter at the right, under the pause button: the number starts beside its icon.
  GameObject* soulsObject = Element(body, "Souls", {1, 1}, {-200, -195}, {300, 80});
  auto* souls = soulsObject->AddComponent<Game::UiSouls>();
  GameObject* iconHolder = Element(soulsObject->transform(), "Icon Holder", {0, 0.5f}, {40, 0}, {60, 60});
  GameObject* icon = Element(iconHolder->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {60, 60});
  ImageOn(icon, Engine::Sprite::Circle("Soul", 60, {0.55f, 0.9f, 1, 1}));
  souls->icon = icon->transform();
  souls->height = 24;
  souls->counter = Label(soulsObject->transform(), "Counter", "0", 56, {-90, 0}, TextAnchor::MiddleLeft);
  RectTransform::Of(souls->counter->gameObject())->SetAnchoredPosition({45, 0});
  souls->sfx = soulsObject->AddComponent<MapSfx>();
  souls->getcoin = Blip("Get Coin", 1568, 0.08f);
  ui->souls = souls;

  // The four anchors of the movable buttons.
  auto anchor = [&](const char* name, Vec2 corner, Vec2 position) {
    return Element(body, name, corner, position, {10, 10})->transform();
  };
  ui->buttonL1 = anchor("Anchor L1", {0, 0}, {160, 180});
  ui->buttonL2 = anchor("Anchor L2", {0, 0}, {160, 440});
  ui->buttonR1 = anchor("Anchor R1", {1, 0}, {-160, 180});
  ui->buttonR2 = anchor("Anchor R2", {1, 0}, {-160, 440});

  // The skill button: the skill's icon, the overlay while a charge is left, the charges.
  hud.skill = ButtonBox(body, "Skill Button", {0, 0}, {160, 180}, {200, 200}, {0.2f, 0.2f, 0.3f, 0.9f}, "");
  auto* skill = hud.skill->gameObject()->AddComponent<Game::UiSkill>();
  skill->sprites = SkillSprites();
  // The icon is dimmed; the overlay shows it in full colour while a charge is left.
  skill->icon = ImageOn(Element(hud.skill->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {180, 180}), skill->sprites[0],
                        {0.4f, 0.4f, 0.4f, 1});
  skill->flood = ImageOn(Element(hud.skill->transform(), "Flood", {0.5f, 0.5f}, {0, 0}, {180, 180}), skill->sprites[0]);
  skill->count = Label(hud.skill->transform(), "Count", "0", 48, {0, 0}, TextAnchor::LowerRight);
  hud.skill->onClick.AddListener([] {
    if (Game::Control* hub = Game::Control::Share()) hub->SkillByButton();
  });
  ui->skill = skill;
  ui->buttonSkill = hud.skill->transform();

  // The attack button shows a spear's head; the placement editor previews the same picture.
  hud.attack = ButtonBox(body, "Attack Button", {1, 0}, {-160, 180}, {220, 220}, {0.85f, 0.35f, 0.25f, 0.9f}, "");
  SpritePtr spear = SymbolSprite(Symbol::Arrow, 170, {1, 0.9f, 0.75f, 1});
  ImageOn(Element(hud.attack->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, spear->size), spear);
  hud.attack->onClick.AddListener([] {
    if (Game::Control* hub = Game::Control::Share()) hub->AttackByButton();
  });
  ui->buttonAttack = hud.attack->transform();

  hud.pause = ButtonBox(body, "Pause Button", {1, 1}, {-80, -80}, {110, 110}, {0.3f, 0.3f, 0.35f, 0.9f}, "II", 56);
  hud.pause->onClick.AddListener([] {
    if (Game::Control* hub = Game::Control::Share()) hub->OnClick_Pause();
  });

  // The pause panel and the placement editor over everything.
  PauseParts menu = BuildPausePanel(hud.root->transform(), ui, spear);
  ui->pause = menu.panel;
  hud.editor = menu.editor;

  Extensions::SetLayer(hud.root, LayerMask::NameToLayer("UI"), true);
  hud.root->SetActive(true);
  return hud;
}

}  // namespace Content::BattleUi
