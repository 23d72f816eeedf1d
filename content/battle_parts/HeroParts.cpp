/*
 * Assembles what is seen and heard of the hero and returns the components that the hero's logic
 * drives. The body's animator is the centre: bool parameters set from outside choose its state,
 * and the clips swap the tunic's sprite and raise named events, so the timing of a strike or a
 * death is fixed here. Head flames, outline and figure hang on the body and follow it, while halo,
 * shadow and sparks have parents of their own. BuildHeroEffects is a separate step that fills a
 * store with inactive templates to copy.
 */
#include "content/battle_parts/HeroParts.h"

#include "content/battle_parts/Conditions.h"

namespace Content::BattleParts::detail {

// The hero's tunic, a trapezoid from the feet to the shoulders; the head and spear ride on it.
const std::vector<Engine::Vec2> kTunic = {{-0.34f, -0.6f}, {0.34f, -0.6f}, {0.2f, 0.22f}, {-0.2f, 0.22f}};

/// A pose: the tunic squashed from `from` to `to` over three frames, brightening a little.
Engine::AnimationClipPtr Clip(const std::string& name, float length, bool loop, Engine::Color color,
                              Engine::Vec2 from, Engine::Vec2 to) {
  auto clip = Engine::AnimationClip::Create(name, length, loop);
  std::vector<Engine::SpritePtr> frames;
  for (int i = 0; i < 3; ++i) {
    // Runs 0, 0.5, 1. The middle frame of the strike, from (0.9, 1.1) to (1.15, 0.9), is therefore
    // scaled by (1.025, 1) and blended an eighth of the way to white.
    float t = static_cast<float>(i) / 2;
    frames.push_back(Scaled("Hero " + name + " " + std::to_string(i), kTunic, Engine::Vec2::Lerp(from, to, t),
                            Engine::Color::Lerp(color, Engine::Color::White(), 0.25f * t)));
  }
  // The empty path means the animator's own object. Only its sprite changes and not its transform,
  // so the head, spear and flames on it are not squashed along.
  clip->AddSpriteFrames("", frames, length / 3);
  return clip;
}

// Event names in the clips and parameter names in the transitions are plain strings that must
// match the code that receives or sets them; a renamed one fails without a compile error.
Engine::AnimatorControllerPtr HeroBodyController() {
  using namespace Engine;
  auto c = AnimatorController::Create("Hero Body");
  c->AddInt("Face");
  for (const char* b : {"Attack", "TeleOut", "TeleIn", "Teleport", "Mp0", "Hit", "Dead", "BattleStart"}) c->AddBool(b);

  Color body = kHeroTunic;
  // A thrust leans in and stretches; a hurt flashes pale; a fall squashes flat.
  auto attack = Clip("Attack", 0.3f, true, {0.4f, 0.65f, 1, 1}, {0.9f, 1.1f}, {1.15f, 0.9f});
  // The strike clip loops, so these three events come again every 0.3 s for as long as the state
  // holds. Their order matters: start at 0.02, hit at 0.12, end at 0.3, which is the clip's full
  // length and must move with it.
  AnimationEvent step;
  step.time = 0.02f;
  step.functionName = "Attack";
  attack->AddEvent(step);
  attack->AddEvent(0.12f, "AttackHit");
  attack->AddEvent(0.3f, "AttackEnd");
  auto hit = Clip("Hit", 0.4f, false, {1, 0.92f, 0.92f, 1}, {1.1f, 0.9f}, {1, 1});
  hit->AddEvent(0, "Hurt");
  auto dead = Clip("Dead", 1.2f, false, {0.35f, 0.4f, 0.55f, 1}, {1.1f, 0.8f}, {1.4f, 0.35f});
  // The clip does not loop, so the flattened last pose stays after OnDeadFinish until the Dead
  // flag is cleared.
  dead->AddEvent(0.5f, "OnDeadDown");
  dead->AddEvent(1.2f, "OnDeadFinish");

  c->AddState("Idle", Clip("Idle", 0.9f, true, body));
  c->AddState("Attack", attack);
  c->AddState("Hit", hit);
  c->AddState("Dead", dead);
  c->AddState("TeleOut", Clip("TeleOut", 0.3f, false, {0.6f, 0.8f, 1, 1}, {1, 1}, {0.4f, 1.4f}));
  // The same two poses as TeleOut in reverse, so the hero unfolds from the thin shape he vanished
  // in.
  c->AddState("TeleIn", Clip("TeleIn", 0.2f, false, {0.6f, 0.8f, 1, 1}, {0.4f, 1.4f}, {1, 1}));
  c->defaultState = "Idle";

  // Death, then a hurt, then a strike win over everything else.
  c->AddAnyStateTransition(To("Dead", {If("Dead")}));
  c->AddAnyStateTransition(To("Hit", {If("Hit")}));
  c->AddAnyStateTransition(To("Attack", {If("Attack")}));
  // The end of a clip does not release these three states. Each goes back to Idle when its flag is
  // cleared, so whoever sets a flag must also clear it.
  c->AddTransition("Dead", To("Idle", {IfNot("Dead")}));
  c->AddTransition("Hit", To("Idle", {IfNot("Hit")}));
  c->AddTransition("Attack", To("Idle", {IfNot("Attack")}));
  // The test on TeleIn stops a second departure: if both flags are still set when the arrival has
  // ended, the body rests in Idle instead of starting over.
  c->AddTransition("Idle", To("TeleOut", {If("TeleOut"), IfNot("TeleIn")}));
  c->AddTransition("TeleOut", To("TeleIn", {If("TeleIn")}));
  c->AddTransition("TeleIn", AtEnd("Idle"));
  return c;
}

// Builds one burning head: two flame shapes, of which the first is showing, two smoke puffs, and
// an animator that drives them by events.
Game::MyHero::HeadFlame* BuildHeadFlame(Engine::Transform* parent, const std::string& name, Engine::Vec3 at) {
  using namespace Engine;
  GameObject* head = GameObject::Create(name, parent);
  head->transform()->SetLocalPosition(at);
  auto* flame = head->AddComponent<Game::MyHero::HeadFlame>();
  // Groups the head's sprites for sorting, so the orders 2 and 3 below count among themselves,
  // smoke in front of flame.
  flame->sorting = head->AddComponent<SortingGroup>();
  flame->flameA = Shape(head->transform(), "Flame A", Sprite::Polygon("Flame A", {{-0.1f, 0}, {0.1f, 0}, {0, 0.35f}}, {1, 0.55f, 0.1f, 1}), 2);
  flame->flameB = Shape(head->transform(), "Flame B", Sprite::Polygon("Flame B", {{-0.12f, 0}, {0.12f, 0}, {0.03f, 0.3f}}, {1, 0.75f, 0.2f, 1}), 2);
  flame->flameB->gameObject()->SetActive(false);
  // Loops over the addresses of the two fields, so that the last line of the body can store each
  // new puff in its own field.
  for (auto* smoke : {&flame->smokeA, &flame->smokeB}) {
    SpriteRenderer* art = Shape(head->transform(), smoke == &flame->smokeA ? "Smoke A" : "Smoke B",
                                Sprite::Circle("Smoke", 0.3f, {0.4f, 0.4f, 0.45f, 0.8f}), 3);
    art->transform()->SetLocalPosition({0, 0.3f, 0});
    auto* object = art->gameObject()->AddComponent<AlphaObject>();
    object->multiple = 0;
    *smoke = object;
  }
  flame->alpha = head->AddComponent<AlphaGroup>();
  auto clip = AnimationClip::Create("Flame", 0.6f, true);
  // The clip has no sprite frames. It serves as a clock that raises OnFlameStart at the start of
  // each 0.6 s round.
  clip->AddEvent(0, "OnFlameStart");
  auto controller = AnimatorController::Create("Head Flame");
  controller->AddState("Burn", clip);
  flame->animator = head->AddComponent<Animator>();
  flame->animator->SetController(controller);
  return flame;
}

}  // namespace Content::BattleParts::detail

namespace Content::BattleParts {

// Dresses any sprite renderer as the hero. Each call adds new children, so a second call on the
// same body would double the head and spear.
void AddHeroFigure(Engine::SpriteRenderer* body, Engine::Color tunic) {
  using namespace Engine;
  body->sprite = Scaled("Hero", detail::kTunic, {1, 1}, tunic);
  // The other parts are ordered relative to the body, so its order must be set before the call:
  // with 10 the head gets 11 and the spear 12.
  int order = body->sortingOrder;
  Shape(body->transform(), "Head", Sprite::Circle("Hero Head", 0.42f, {1, 0.85f, 0.7f, 1}), order + 1)
      ->transform()->SetLocalPosition({0, 0.42f, 0});
  SpriteRenderer* shaft = Shape(body->transform(), "Spear", Sprite::Box("Spear Shaft", {0.08f, 1.5f}, {0.6f, 0.42f, 0.25f, 1}), order + 2);
  shaft->transform()->SetLocalPosition({-0.42f, 0.05f, 0});
  // The tip is a child of the shaft, at half its length of 1.5, so it stays on the end when the
  // shaft moves or turns.
  Shape(shaft->transform(), "Tip", Sprite::Polygon("Spear Tip", {{-0.1f, 0}, {0.1f, 0}, {0, 0.3f}}, {0.9f, 0.92f, 1, 1}), order + 2)
      ->transform()->SetLocalPosition({0, 0.75f, 0});
}

// The Hero component must already be on `hero`, because the body looks it up once during this
// call.
HeroParts BuildHeroParts(Engine::GameObject* hero, Engine::Transform* mover) {
  using namespace Engine;
  using namespace Game::MyHero;
  HeroParts parts;
  // Body and halo hang on the mover, shadow and sparks on the hero itself. A separate mover can
  // thus lift the body while the shadow stays put; without one they all move together.
  if (!mover) mover = hero->transform();

  parts.shadow = Shape(hero->transform(), "Shadow", Sprite::Circle("Shadow", 0.9f, {0, 0, 0, 0.35f}), -1);
  parts.shadow->transform()->SetLocalScale({1, 0.4f, 1});

  GameObject* bodyObject = GameObject::Create("Body", mover);
  auto* sprite = bodyObject->AddComponent<SpriteRenderer>();
  // Set before AddHeroFigure, which reads it to place the head and spear in front.
  sprite->sortingOrder = 10;
  AddHeroFigure(sprite, kHeroTunic);
  parts.body = bodyObject->AddComponent<HeroBody>();
  parts.body->hero = hero->GetComponent<Hero>();
  parts.body->sprite = sprite;
  parts.body->bodySprites.emplace_back(sprite);
  parts.body->shadow = parts.shadow;
  parts.body->matHalf = std::make_shared<Material>("HideHalf");
  parts.body->animator = bodyObject->AddComponent<Animator>();
  parts.body->animator->SetController(detail::HeroBodyController());
  bodyObject->AddComponent<AudioSource>()->SetOutput(AudioGroup::Effects);
  parts.sfx = bodyObject->AddComponent<Sfx::SfxAttack>();
  parts.sfx->spear = Blip("Spear", 660);
  parts.sfx->hit = Blip("Hit Boss", 220);
  parts.sfx->hurt = Blip("Hurt", 140, 0.25f);
  parts.body->headL = detail::BuildHeadFlame(bodyObject->transform(), "Head L", {-0.18f, 0.6f, 0});
  parts.body->headR = detail::BuildHeadFlame(bodyObject->transform(), "Head R", {0.18f, 0.6f, 0});

  GameObject* outlineObject = GameObject::Create("Outline", bodyObject->transform());
  parts.outline = outlineObject->AddComponent<HeroOutline>();
  parts.outline->sprite = outlineObject->AddComponent<SpriteRenderer>();
  parts.outline->sprite->sprite = Scaled("Outline", detail::kTunic, {1.2f, 1.15f}, Color::White());
  // One below the body's 10, so only the rim shows: at the feet the half width is 0.34 x 1.2 =
  // 0.408, which leaves 0.068 on each side.
  parts.outline->sprite->sortingOrder = 9;
  outlineObject->SetActive(false);

  GameObject* ring = GameObject::Create("Angel Ring", mover);
  ring->transform()->SetLocalPosition({0, 0.95f, 0});
  parts.angelRing = ring->AddComponent<FadeElement>();
  parts.angelRing->alpha = ring->AddComponent<AlphaGroup>();
  SpriteRenderer* halo = Shape(ring->transform(), "Ring", Sprite::Circle("Angel Ring", 0.45f, {1, 0.95f, 0.5f, 1}), 11);
  halo->transform()->SetLocalScale({1, 0.3f, 1});
  // The halo picture is the part to move, not the ring object, so the ring keeps its height of
  // 0.95 above the mover.
  parts.angelRing->mover = halo->transform();
  parts.angelRing->fadeSec = 0.3f;

  // The sparks: one shared animation for every copy.
  GameObject* sparks = GameObject::Create("Attack Effect", hero->transform());
  parts.attackEffect = sparks->AddComponent<AttackEffectGroup>();
  auto* animator = sparks->AddComponent<FrameAnimator>();
  // The frames grow from 0.5 to 0.5 x 2.2 = 1.1 while they turn orange and fade to an alpha of
  // 0.6.
  animator->frames = Frames("Spark", 4, {0.5f, 0.5f}, {1, 1, 0.8f, 1}, {1, 0.6f, 0.2f, 0.6f}, SpriteShape::Circle, 2.2f);
  animator->fps = 0.05f;
  animator->loop = false;
  parts.attackEffect->frameAnimator = animator;
  parts.attackEffect->display = sparks->transform();
  // The spark to copy stays inactive under the group, while the group's own object, which holds
  // the shared animation, stays active.
  GameObject* spark = Template("Spark", sparks->transform());
  auto* effect = spark->AddComponent<AttackEffect>();
  GameObject* look = GameObject::Create("Look", spark->transform());
  effect->animate = look->AddComponent<FrameAnimate>();
  effect->animate->sprite = look->AddComponent<SpriteRenderer>();
  // Starts on the first shared frame, so a copy has a picture before the animation sets one; the
  // index is valid because four frames were made above.
  effect->animate->sprite->sprite = animator->frames[0];
  effect->animate->sprite->sortingOrder = 30;
  effect->alpha = spark->AddComponent<AlphaGroup>();
  effect->particle = Particles(spark->transform(), "Bits", {1, 0.85f, 0.4f, 1}, 8, 0, 0.35f, false);
  effect->delay = 0.2f;
  effect->fadeout = 0.2f;
  parts.attackEffect->effect = effect;

  parts.bodyHalf = hero->AddComponent<BodyHalf>();
  parts.bodyHalf->SetEnabled(false);
  parts.alpha = hero->GetComponent<AlphaGroup>();
  // An alpha group already on the hero is reused, so that his fading has one owner and two groups
  // do not compete.
  if (!parts.alpha) parts.alpha = hero->AddComponent<AlphaGroup>();
  parts.bodyHalf->alpha = parts.alpha;
  return parts;
}

// Adds its three templates anew at each call, so call it once per store.
void BuildHeroEffects(Engine::Transform* store) {
  using namespace Engine;
  using namespace Game::MyHero;

  GameObject* tele = Template("Teleport IN", store);
  auto* teleport = tele->AddComponent<Teleport>();
  teleport->sprite = tele->AddComponent<SpriteRenderer>();
  teleport->sprite->sortingOrder = 20;
  auto clip = AnimationClip::Create("Teleport IN", 0.5f, false);
  // A column of light that narrows onto the landing spot.
  clip->AddSpriteFrames("", Frames("Teleport", 5, {1.2f, 1.8f}, {0.5f, 0.7f, 1, 0.9f}, {0.9f, 0.95f, 1, 0.2f}, SpriteShape::Circle, 0.3f), 0.1f);
  // Five frames of 0.1 s fill the 0.5 s clip. OnDisappear comes as the fourth frame starts,
  // OnLandSpear just after it, and OnFinish at the very end; a shorter clip would need its events
  // moved too.
  clip->AddEvent(0.3f, "OnDisappear");
  clip->AddEvent(0.32f, "OnLandSpear");
  clip->AddEvent(0.5f, "OnFinish");
  auto controller = AnimatorController::Create("Teleport IN");
  controller->AddState("Land", clip);
  tele->AddComponent<Animator>()->SetController(controller);

  GameObject* stars = Template("Dodge Stars", store);
  auto* dodge = stars->AddComponent<DodgeStars>();
  dodge->particle = stars->AddComponent<ParticleSystem>();
  dodge->particle->main.playOnAwake = false;
  dodge->particle->main.loop = false;
  dodge->particle->main.duration = 0.3f;
  dodge->particle->main.startLifetime = 0.6f;
  dodge->particle->main.startSpeed = 2;
  dodge->particle->main.startColor = {1, 0.95f, 0.4f, 1};
  // With no steady rate, the stars come from the single burst of 12. They live 0.6 s, so they are
  // gone before the `duartion` of 1 has passed.
  dodge->particle->emission.rateOverTime = 0;
  dodge->particle->emission.bursts.push_back({0, 12});
  dodge->duartion = 1;

  GameObject* wingRoot = Template("Angel Wing", store);
  auto* angel = wingRoot->AddComponent<AngelWing>();
  GameObject* wing = GameObject::Create("Wing", wingRoot->transform());
  angel->wing = wing->AddComponent<FadeElement>();
  angel->wing->alpha = wing->AddComponent<AlphaGroup>();
  SpriteRenderer* art = Shape(wing->transform(), "Feathers", Sprite::Polygon("Angel Wing", {{-0.9f, 0}, {0, -0.2f}, {0.9f, 0}, {0.5f, 0.45f}, {-0.5f, 0.45f}}, {1, 1, 0.9f, 0.9f}), 12);
  // As with the halo, the picture inside is the moving part and the wing object keeps its place.
  angel->wing->mover = art->transform();
}

}  // namespace Content::BattleParts
