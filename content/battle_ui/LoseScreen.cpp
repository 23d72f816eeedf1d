/*
 * Builds the lose screen as one inactive tree and wires it to its LoseCover, which is handed the
 * pieces it drives and receives the button clicks. The world sprites and the interface canvas hang
 * from the same root, so switching that root shows or hides both. The cover is added first because
 * the later steps store what they make in its fields. Fades, timing and the choice of buttons are
 * not decided here.
 */
#include "content/battle_ui/LoseScreen.h"

#include "content/battle_parts/HeroParts.h"

namespace Content::BattleUi {

LoseParts BuildLoseScreen(Engine::Transform* parent) {
  using namespace Engine;
  using Game::LoseCover;
  LoseParts parts;
  parts.root = GameObject::Create("Lose", parent);
  // Switched off before any component or child is added, so the rest of the tree is built under an
  // inactive root.
  parts.root->SetActive(false);
  LoseCover* cover = parts.root->AddComponent<LoseCover>();
  parts.cover = cover;
  cover->result = parts.root->AddComponent<Game::LoseResult>();

  // ---- the world: the fallen hero ----
  auto* glow = GameObject::Create("Glow", parts.root->transform())->AddComponent<SpriteRenderer>();
  glow->sprite = Sprite::Circle("Glow", 4, {1, 0.95f, 0.8f, 1});
  glow->color = {1, 1, 1, 0};
  glow->sortingOrder = 1;
  cover->grow = glow;
  GameObject* hero = GameObject::Create("Hero", parts.root->transform());
  hero->transform()->SetLocalPosition({0, 4, 0});
  auto* figure = GameObject::Create("Figure", hero->transform())->AddComponent<SpriteRenderer>();
  // The hero lying on its side: the tunic round its middle, the head beyond its shoulders.
  figure->sprite = Sprite::Polygon("Fallen Hero", {{-0.4f, -0.7f}, {0.4f, -0.7f}, {0.24f, 0.7f}, {-0.24f, 0.7f}},
                                   BattleParts::kHeroTunic);
  figure->sortingOrder = 3;
  auto* head = GameObject::Create("Head", figure->transform())->AddComponent<SpriteRenderer>();
  head->sprite = Sprite::Circle("Fallen Hero Head", 0.45f, {1, 0.85f, 0.7f, 1});
  head->sortingOrder = 3;
  head->transform()->SetLocalPosition({0, 0.95f, 0});
  // The figure is turned, not the hero object: the head, a child of the figure, swings round with
  // it, while the tears hung on the hero keep upright axes.
  figure->transform()->SetLocalRotation(90);
  cover->hero = hero->transform();
  // Rate times lifetime gives the steady count: 8 x 1.2, about 10 tears, and 30 x 1.2 = 36 speed
  // lines. Neither plays on waking, so something must start them.
  auto particles = [](Transform* at, const char* name, Color color, float rate, float speed, float gravity) {
    auto* p = GameObject::Create(name, at)->AddComponent<ParticleSystem>();
    p->main.playOnAwake = false;
    p->main.startLifetime = 1.2f;
    p->main.startSpeed = speed;
    p->main.startSize = 0.1f;
    p->main.startColor = color;
    p->main.gravityModifier = gravity;
    p->emission.rateOverTime = rate;
    p->sortingOrder = 4;
    return p;
  };
  cover->heroTears = particles(hero->transform(), "Tears", {0.5f, 0.75f, 1, 0.9f}, 8, 0.8f, 0.3f);
  cover->speedLine = particles(parts.root->transform(), "Speed Lines", {1, 1, 1, 0.5f}, 30, 6, 0);
  cover->speedLine->shape.radius = 3;

  auto* music = parts.root->AddComponent<AudioSource>();
  music->playOnAwake = false;
  music->SetOutput(AudioGroup::Music);
  music->SetLoop(true);
  music->SetClip(AudioClip::Tone("Lose Music", 220, 2));
  cover->bgm = music;
  cover->sfxRevive = Blip("Revive", 880, 0.4f);

  // ---- the interface ----
  GameObject* canvasObject = GameObject::Create("Lose UI", parts.root->transform());
  canvasObject->AddComponent<Canvas>()->sortingOrder = 20;
  cover->uiGroup = canvasObject->AddComponent<CanvasGroup>();
  Transform* ui = canvasObject->transform();

  GameObject* title = Element(ui, "Title", {0.5f, 1}, {0, -320}, {900, 200});
  // One group over both titles, which fill the same rectangle, so a fade applies to whichever is
  // active.
  cover->groupTitle = title->AddComponent<CanvasGroup>();
  GameObject* title1 = Stretch(title->transform(), "Title Lose");
  cover->title1 = ImageOn(title1, Box("Title Lose", {900, 200}, {0.3f, 0.1f, 0.15f, 0.9f}, "YOU FELL"));
  GameObject* title2 = Stretch(title->transform(), "Title Game Over");
  cover->title2 = ImageOn(title2, Box("Title Game Over", {900, 200}, {0.15f, 0.1f, 0.2f, 0.9f}, "GAME OVER"));
  title2->SetActive(false);

  // The handler and the group field come in as member pointers, so each button is hooked to the
  // cover in one call.
  auto button = [&](const char* name, Vec2 position, Vec2 size, Color color, const char* caption,
                    void (LoseCover::*onClick)(), Handle<CanvasGroup> LoseCover::*field) {
    Button* b = ButtonBox(ui, name, {0.5f, 0}, position, size, color, caption);
    b->onClick.AddListener(cover, onClick);
    cover->*field = b->gameObject()->AddComponent<CanvasGroup>();
    return b;
  };
  parts.continueButton = button("Continue", {0, 620}, {640, 170}, {0.35f, 0.7f, 0.4f, 1}, "CONTINUE (VIDEO)",
                                &LoseCover::OnClickContinue, &LoseCover::btnContinue);
  parts.noThanks = button("No Thanks", {0, 400}, {420, 110}, {0.45f, 0.45f, 0.5f, 1}, "NO THANKS",
                          &LoseCover::OnClickNoThanks, &LoseCover::btnNoThanks);
  // Bonus has the place and size of Continue, and End Run those of No Thanks, so the two pairs
  // cover each other if shown together. All four are left active here.
  parts.bonus = button("Bonus", {0, 620}, {640, 170}, {0.9f, 0.7f, 0.25f, 1}, "BONUS (VIDEO)", &LoseCover::OnClickBonus,
                       &LoseCover::btnBonus);
  parts.gameOver = button("Game Over", {0, 400}, {420, 110}, {0.6f, 0.3f, 0.3f, 1}, "END RUN",
                          &LoseCover::OnClickGameOver, &LoseCover::btnGameOver);

  GameObject* souls = Element(ui, "Souls", {0.5f, 0.5f}, {0, 180}, {420, 110});
  cover->groupSouls = souls->AddComponent<CanvasGroup>();
  ImageOn(Element(souls->transform(), "Icon", {0, 0.5f}, {60, 0}, {90, 90}), Sprite::Circle("Soul", 90, {0.55f, 0.9f, 1, 1}));
  // The label is 120 narrower than its 420 parent and then moved right by 60, so it covers 120 to
  // 420 from the left edge and clears the icon, which covers 15 to 105.
  cover->uiSoul = Label(souls->transform(), "Count", "x 0", 64, {-120, 0}, TextAnchor::MiddleLeft);
  RectTransform::Of(cover->uiSoul->gameObject())->SetAnchoredPosition({60, 0});

  // The wipe, in front of everything, shown only when the screen leaves.
  GameObject* maskObject = Stretch(ui, "Screen Mask");
  Image* mask = ImageOn(maskObject, nullptr, Color::Black(), true);
  // The wipe gets a material of its own, so changing its progress touches no other image.
  mask->material = std::make_shared<Material>("Mask");
  mask->material->name = "Screen Mask";
  mask->material->SetFloat("_Progress", 0);
  maskObject->SetActive(false);
  cover->screenMask = mask;
  return parts;
}

}  // namespace Content::BattleUi
