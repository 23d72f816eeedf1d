// The stage-A boss's transient templates in placeholder shapes: dust and smoke, fireballs and
// their two patterns, bombs and their burst, the lava pit and the black ball.

#include <cmath>
#include <memory>
#include <string>

#include "battle/BlackBall.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/Conditions.h"
#include "content/stage_a/StageA.h"
#include "content/stage_a/StageAParts.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "engine/render/Spline.h"
#include "foundation/AlphaGroup.h"
#include "foundation/SfxRap.h"
#include "stages/stage_a/AttackF_Effect.h"
#include "stages/stage_a/Bomb.h"
#include "stages/stage_a/Boss.h"
#include "stages/stage_a/DashSmoke.h"
#include "stages/stage_a/Fireball.h"
#include "stages/stage_a/FireballAttack.h"
#include "stages/stage_a/FireballModeA.h"
#include "stages/stage_a/FireballModeB.h"
#include "stages/stage_a/LavaHole.h"
#include "stages/stage_a/LavaScroll.h"

namespace Content::StageA {

namespace {

using namespace Engine;
using BattleParts::AtEnd;
using BattleParts::Blip;
using BattleParts::Frames;
using BattleParts::If;
using BattleParts::Particles;
using BattleParts::Shape;
using BattleParts::Template;
using BattleParts::To;
namespace A = Game::StageA;

// A function and not a constant, so the layer name is looked up when a template is built and not
// during static initialisation.
int EffectsLayer() { return LayerMask::NameToLayer("Effects"); }

// Sets only the drawing layer. The layer used for collisions is a separate setting, made on each
// template's root.
SpriteRenderer* EffectShape(Transform* parent, const std::string& name, SpritePtr sprite, int order) {
  SpriteRenderer* r = Shape(parent, name, std::move(sprite), order);
  r->SetSortingLayerName("Effects");
  return r;
}

/// One looping or one-shot state made of colour frames on the object's own sprite.
AnimationClipPtr Frames3(const std::string& name, float length, bool loop, Vec2 size, Color a, Color b, float grow = 1) {
  // Splits the length evenly over three frames: the 0.45 s dash smoke shows each for 0.15 s. Sizes
  // go from `size` to `size` times `grow`.
  auto clip = AnimationClip::Create(name, length, loop);
  clip->AddSpriteFrames("", Frames(name, 3, size, a, b, SpriteShape::Circle, grow), length / 3);
  return clip;
}

}  // namespace

// A puff that needs no starting call: it plays when a copy wakes. The effect's time of 0.6 is
// longer than the puff's 0.4, so the dust can fade before the time is up.
GameObject* BuildLandDust(Transform* parent) {
  GameObject* root = Template("Land Dust", parent);
  root->SetLayer(EffectsLayer());
  ParticleSystem* puff = Particles(root->transform(), "Puff", {0.6f, 0.5f, 0.45f, 0.8f}, 14, 0, 0.4f, false);
  puff->main.playOnAwake = true;
  root->AddComponent<A::AttackF_Effect>()->duartion = 0.6f;
  return root;
}

GameObject* BuildDashSmoke(Transform* parent) {
  GameObject* root = Template("Dash Smoke", parent);
  root->SetLayer(EffectsLayer());
  root->AddComponent<A::DashSmoke>();
  SpriteRenderer* sprite = root->AddComponent<SpriteRenderer>();
  sprite->SetSortingLayerName("Effects");
  auto clip = Frames3("Dash Smoke", 0.45f, false, {1.6f, 0.8f}, {0.7f, 0.65f, 0.6f, 0.8f}, {0.7f, 0.65f, 0.6f, 0.1f}, 1.6f);
  // Placed exactly at the clip's length, so the smoke has shown its last, nearly clear frame by
  // the time the event fires. Lengthen the clip and this time must follow.
  clip->AddEvent(0.45f, "OnFinish");
  auto controller = AnimatorController::Create("Dash Smoke");
  controller->AddState("Puff", clip);
  root->AddComponent<Animator>()->SetController(controller);
  return root;
}

// Builds the ball that both patterns use as their prefab. The root carries the trigger and the
// animator, while the visible ball is a child, so the look can change without touching the
// collider.
GameObject* BuildFireball(Transform* parent) {
  GameObject* root = Template("Fireball", parent);
  root->SetLayer(EffectsLayer());
  auto* fireball = root->AddComponent<A::Fireball>();
  fireball->size = 0.7f;
  auto* box = root->AddComponent<CircleCollider2D>();
  // Half of the ball's width of 1.2, so the trigger matches the orange disc.
  box->SetRadius(0.6f);
  box->SetIsTrigger(true);
  fireball->box = box;
  SpriteRenderer* ball = EffectShape(root->transform(), "Ball", Sprite::Circle("Fireball", 1.2f, {1, 0.5f, 0.1f, 1}), 20);
  fireball->ball = ball;
  // A child of the ball, so it moves and scales with it. The flicker swaps only the ball's sprite,
  // so the bright core stays steady, drawn one order above.
  EffectShape(ball->transform(), "Core", Sprite::Circle("Fireball Core", 0.6f, {1, 0.92f, 0.45f, 1}), 21);
  auto flicker = AnimationClip::Create("Fireball", 0.3f, true);
  // Two frames of 0.15 s fill the 0.3 s loop. The path "Ball" must match the child's name above.
  flicker->AddSpriteFrames("Ball", {Sprite::Circle("Fireball 0", 1.2f, {1, 0.5f, 0.1f, 1}), Sprite::Circle("Fireball 1", 1.25f, {1, 0.65f, 0.15f, 1})}, 0.15f);
  auto controller = AnimatorController::Create("Fireball");
  controller->AddState("Burn", flicker);
  fireball->animator = root->AddComponent<Animator>();
  fireball->animator->SetController(controller);
  ParticleSystem* ring = Particles(root->transform(), "Ring", {1, 0.7f, 0.2f, 0.7f}, 0, 20, 0.3f);
  ring->main.playOnAwake = true;
  fireball->ring = ring;
  return root;
}

namespace {
/// The settings both patterns share.
void PatternBase(A::FireballAttackMode* mode, GameObject* ball, A::FireballAttack* attack) {
  // Both patterns point to the same ball template, so neither may alter it for its own needs.
  mode->prefab = ball;
  mode->attack = attack;
  mode->speed = 8;
  mode->slow = 1;
  // Flat at the start and with slope 2 at the end, this is the curve t squared: 0.25 at half time
  // and 1 at the end, a slow start that keeps gaining.
  mode->speedCurve = AnimationCurve{{0, 0, 0, 0}, {1, 1, 2, 0}};
  mode->sfxFire = Blip("Fire", 420, 0.2f);
  mode->sfxBurnUp = Blip("Burn Up", 360, 0.1f);
  mode->sfxBurnFly = Blip("Burn Fly", 300, 0.3f);
}
}  // namespace

// Builds the pattern whose side balls trade places along a looped path. The root has no renderer
// or collider of its own; those belong to the balls.
GameObject* BuildFireballModeA(Transform* parent, GameObject* ball, A::FireballAttack* attack) {
  GameObject* root = Template("Fireball A", parent);
  auto* mode = root->AddComponent<A::FireballModeA>();
  PatternBase(mode, ball, attack);
  mode->swap = 0.3f;
  // A closed loop through both side balls' places, (-2, 0) and (0, 2), half a lap apart: the
  // circle of radius sqrt(2) around (-1, 1), just behind the centre ball.
  GameObject* pathGo = GameObject::Create("Path", root->transform());
  auto* path = pathGo->AddComponent<BezierSpline>();
  const float r = std::sqrt(2.f);
  // The usual handle length for drawing a quarter circle with one cubic curve, about 0.781 for
  // this radius. It fits quarters only: with another number of anchors the factor must change.
  const float k = 0.5523f * r;
  // Gives the point at an angle on the circle, with handles along the tangent. At 225 degrees that
  // is (-2, 0), with an outgoing handle of about (0.55, -0.55), so the path runs counterclockwise.
  auto anchor = [&](float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vec3 p{-1 + r * std::cos(a), 1 + r * std::sin(a), 0};
    Vec3 tangent{-std::sin(a) * k, std::cos(a) * k, 0};
    return BezierAnchor{p, tangent * -1, tangent};
  };
  // The anchors are (-2, 0), (0, 0), (0, 2) and (-2, 2). The first and third are the side balls'
  // places, so changing the order or the starting angle breaks the half-lap relation.
  path->SetAnchors({anchor(225), anchor(315), anchor(45), anchor(135)});
  // Adds the last quarter, from (-2, 2) back to (-2, 0); without it the loop would end after
  // three.
  path->SetClosed(true);
  mode->path = path;
  return root;
}

// Builds the second pattern from the shared settings plus its own. It needs no path, unlike the
// first one.
GameObject* BuildFireballModeB(Transform* parent, GameObject* ball, A::FireballAttack* attack) {
  GameObject* root = Template("Fireball B", parent);
  auto* mode = root->AddComponent<A::FireballModeB>();
  PatternBase(mode, ball, attack);
  mode->spread = 3;
  mode->rotate = 15;
  mode->life = 3;
  mode->fadeout = 1;
  return root;
}

// Builds a bomb driven by its animator: it appears, loops its fuse until the "Boom" trigger is
// set, then plays the blast. Clip events call the bomb at fixed moments, so clip lengths and event
// times must be changed together.
GameObject* BuildBomb(Transform* parent) {
  GameObject* root = Template("Bomb", parent);
  root->SetLayer(EffectsLayer());
  auto* bomb = root->AddComponent<A::Bomb>();
  auto* box = root->AddComponent<CircleCollider2D>();
  // A little less than the blast's starting half-width of 1.2, so the visible fire reaches
  // slightly beyond the trigger.
  box->SetRadius(1.1f);
  box->SetIsTrigger(true);
  bomb->box = box;
  bomb->sfxBoom = Blip("Boom", 60, 0.4f);
  // Given no sprite here: the frames of the three state clips supply it.
  SpriteRenderer* sprite = root->AddComponent<SpriteRenderer>();
  sprite->SetSortingLayerName("Effects");
  sprite->sortingOrder = 5;
  bomb->particleHole = Particles(root->transform(), "Hole", {0.3f, 0.1f, 0.05f, 0.8f}, 0, 15, 0.4f);
  bomb->particleRays = Particles(root->transform(), "Rays", {1, 0.9f, 0.5f, 0.8f}, 0, 20, 0.3f);
  bomb->particleSpark = Particles(root->transform(), "Spark", {1, 0.8f, 0.2f, 1}, 0, 25, 0.25f);
  bomb->heatBall = Particles(root->transform(), "Heat Ball", {1, 0.4f, 0.1f, 0.6f}, 0, 10, 0.5f);
  // The heat ball plays from the moment a copy wakes. The hole, spark and rays are tied to clip
  // events further down.
  bomb->heatBall->main.playOnAwake = true;
  bomb->heatBoom = Particles(root->transform(), "Heat Boom", {1, 0.5f, 0.1f, 0.9f}, 30, 0, 0.5f, false);

  // Appear, then the fuse until "Boom"; the blast's frame tests the hit and its end removes it.
  // The countdown: a faint ring round the bomb that shrinks onto it as the fuse burns down.
  SpriteRenderer* ring = EffectShape(root->transform(), "Countdown", Sprite::Circle("Bomb Countdown", 3.2f, {1, 0.55f, 0.1f, 0.3f}), 4);
  auto shrink = AnimationClip::Create("Bomb Countdown", 2.5f, false);
  // The ring goes from 3.2 wide to 3.2 x 0.4 = 1.28, just outside the bomb's 1.2, in 2.5 s. The
  // clip does not loop, so it then stays at that size.
  shrink->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 2.5f, 0.4f));
  shrink->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0, 1, 2.5f, 0.4f));
  auto countdown = AnimatorController::Create("Bomb Countdown");
  countdown->AddState("Shrink", shrink);
  // The ring has its own animator, so its shrinking runs on without a break while the bomb goes
  // from Appear to Fuse.
  ring->gameObject()->AddComponent<Animator>()->SetController(countdown);

  // Grows from 0.5 to 0.5 x 2.4 = 1.2, the size at which the fuse clip starts, so the change of
  // state shows no jump.
  auto appear = Frames3("Bomb Appear", 0.4f, false, {0.5f, 0.5f}, {0.2f, 0.2f, 0.2f, 0.4f}, {0.25f, 0.2f, 0.2f, 1}, 2.4f);
  appear->AddEvent(0, "ParticleHoleOn");
  appear->AddEvent(0.4f, "ParticleHoleOff");
  appear->AddEvent(0.4f, "OnAppeared");
  // Loops for as long as the bomb waits, and its events fire again on each pass: sparks at the
  // start, rays halfway through.
  auto fuse = Frames3("Bomb Fuse", 0.5f, true, {1.2f, 1.2f}, {0.3f, 0.2f, 0.2f, 1}, {0.9f, 0.3f, 0.1f, 1}, 1.08f);
  fuse->AddEvent(0, "ParticleSparkOn");
  fuse->AddEvent(0.25f, "ParticleRaysOn");
  // The blast flares to its full reach and thins out, so the hero shows through its end.
  auto boom = Frames3("Bomb Boom", 0.5f, false, {2.4f, 2.4f}, {1, 0.9f, 0.5f, 0.9f}, {1, 0.3f, 0.05f, 0.15f}, 1.35f);
  // Keeps the countdown ring switched off for the whole blast. The path must match the ring's
  // name, and the span must cover the clip.
  boom->SetCurve("Countdown", AnimatedProperty::Active, AnimationCurve::Constant(0, 0.5f, 0));
  // Comes 0.1 s in, during the first of three frames of about 0.17 s, so the flash is already
  // visible when the hit is tested.
  boom->AddEvent(0.1f, "OnBang");
  boom->AddEvent(0.5f, "OnFinish");
  auto controller = AnimatorController::Create("Bomb");
  controller->AddTrigger("Boom");
  controller->AddState("Appear", appear);
  controller->AddState("Fuse", fuse);
  controller->AddState("Boom", boom);
  controller->defaultState = "Appear";
  controller->AddTransition("Appear", AtEnd("Fuse"));
  // Comes from any state, so a bomb triggered while still appearing goes straight to the blast and
  // skips the fuse.
  controller->AddAnyStateTransition(To("Boom", {If("Boom")}));
  bomb->animator = root->AddComponent<Animator>();
  bomb->animator->SetController(controller);
  return root;
}

GameObject* BuildBombBurst(Transform* parent) {
  GameObject* root = Template("Bomb Burst", parent);
  root->SetLayer(EffectsLayer());
  ParticleSystem* burst = Particles(root->transform(), "Burst", {1, 0.6f, 0.2f, 1}, 24, 0, 0.4f, false);
  burst->main.playOnAwake = true;
  // Longer than the burst's 0.4, so the sparks can fade before the effect's time is up.
  root->AddComponent<A::AttackF_Effect>()->duartion = 0.5f;
  return root;
}

// Builds the pit as stacked layers that begin switched off: three cracks, the hole, its stones,
// the lava and the bubbles. The component gets a pointer to each, so it can reveal them one at a
// time.
GameObject* BuildLavaPit(Transform* parent, Game::StageA::Boss* boss) {
  GameObject* root = Template("Lava Pit", parent);
  root->SetLayer(EffectsLayer());
  auto* hole = root->AddComponent<A::LavaHole>();
  hole->boss = boss;
  // One material for all three cracks, so changing its fade size changes them together. The hole
  // below gets its own instance and can open independently.
  auto circleFade = std::make_shared<Material>("CircleFade");
  circleFade->SetFloat("_CircleFade_Size_1", 0);
  SpriteRenderer* cracks[3];
  for (int k = 0; k < 3; ++k) {
    // Sizes are 3, 4.5 and 6, with orders 1, 2 and 3, so each wider crack covers the one before
    // it. The hole at 5 and the lava at 6 lie above them.
    float size = 3 + 1.5f * static_cast<float>(k);
    cracks[k] = Shape(root->transform(), "Break" + std::to_string(k + 1),
                      Sprite::Circle("Lava Crack", size, {0.15f, 0.08f, 0.06f, 1}), 1 + k);
    cracks[k]->SetSortingLayerName("Background");
    cracks[k]->SetSharedMaterial(circleFade);
    cracks[k]->gameObject()->SetActive(false);
  }
  hole->Break1 = cracks[0];
  hole->Break2 = cracks[1];
  hole->Break3 = cracks[2];
  auto holeMaterial = std::make_shared<Material>("CircleFade");
  holeMaterial->SetFloat("_CircleFade_Size_1", 0);
  holeMaterial->SetFloat("_SpriteFade", 1);
  // As wide as the largest crack, so it covers the cracks completely. The lava surface, 5.6 wide,
  // leaves a dark rim of 0.2 all round.
  SpriteRenderer* pit = Shape(root->transform(), "Hole", Sprite::Circle("Lava Hole", 6, {0.08f, 0.03f, 0.03f, 1}), 5);
  pit->SetSortingLayerName("Background");
  pit->SetSharedMaterial(holeMaterial);
  pit->gameObject()->SetActive(false);
  hole->Hole = pit;
  ParticleSystem* stones = Particles(root->transform(), "Hole Stone", {0.35f, 0.3f, 0.28f, 1}, 20, 0, 0.8f, false);
  stones->gameObject()->SetActive(false);
  hole->HoleStone = stones;

  GameObject* lava = GameObject::Create("Lava", root->transform());
  // Starts faint at 0.2. The group sits on the lava's node, so the cracks and the hole are not
  // faded with it.
  lava->AddComponent<AlphaGroup>()->alpha = 0.2f;
  SpriteRenderer* surface = Shape(lava->transform(), "Surface", Sprite::Circle("Lava", 5.6f, {1, 0.35f, 0.05f, 1}), 6);
  surface->SetSortingLayerName("Background");
  auto* scroll = lava->AddComponent<A::LavaScroll>();
  scroll->material = std::make_shared<Material>("Lava");
  scroll->speed = {1, 0};
  lava->SetActive(false);
  hole->lava = lava;
  ParticleSystem* bubbles = Particles(root->transform(), "Lava Bubbles", {1, 0.6f, 0.1f, 0.9f}, 0, 25, 0.6f);
  // The bubbles are a sibling of the lava, not a child, so they have to be switched on separately.
  bubbles->gameObject()->SetActive(false);
  hole->lavaBubbles = bubbles;

  auto* burn = root->AddComponent<BoxCollider2D>();
  // Reaches 2.5 sideways and 1.8 up and down, against the lava's visible radius of 2.8, so the
  // outer edge above, below and to the sides does not burn.
  burn->SetSize({5, 3.6f});
  burn->SetIsTrigger(true);
  // Disabled at first, so the pit does not touch anyone while only cracks are showing.
  burn->SetEnabled(false);
  hole->box = burn;
  hole->sfxLavaAppear = Blip("Lava Appear", 180, 0.5f);
  hole->sfxLavaHold = Blip("Lava Hold", 140, 1.5f);
  hole->sfxLandCrash = Blip("Land Crash", 100, 0.25f);
  hole->sfxLandBooom = Blip("Land Booom", 55, 0.6f);
  return root;
}

GameObject* BuildBlackBall(Transform* parent) {
  GameObject* root = Template("Black Ball", parent);
  root->SetLayer(EffectsLayer());
  auto* ball = root->AddComponent<Game::BlackBall>();
  // Grows from nothing to 1.15 at time 0.7, then settles back to 1. The flat slopes at each key
  // make the swell and the return smooth.
  ball->scaleCurve = AnimationCurve{{0, 0, 0, 0}, {0.7f, 1.15f, 0, 0}, {1, 1, 0, 0}};
  auto* box = root->AddComponent<CircleCollider2D>();
  // Matches the black core of width 1 and not the 1.25 rim, so grazing the glow alone does not
  // touch the trigger.
  box->SetRadius(0.5f);
  box->SetIsTrigger(true);
  ball->box = box;
  // A black core in a hot rim: it hurts like every other fire of the cave.
  EffectShape(root->transform(), "Rim", Sprite::Circle("Black Ball Rim", 1.25f, {1, 0.4f, 0.08f, 1}), 19);
  // One order above the rim, which is wider and would otherwise hide the core.
  EffectShape(root->transform(), "Ball", Sprite::Circle("Black Ball", 1, {0.08f, 0.02f, 0.12f, 1}), 20);
  auto* hum = root->AddComponent<Game::SfxRap>();
  hum->clip = Blip("Black Ball Hum", 110, 0.3f);
  // The hum lasts 0.3, so repeating it each 0.4 leaves a short gap and the sounds do not overlap.
  hum->every = 0.4f;
  ball->audioFlying = hum;
  ball->sfxStart = Blip("Black Ball Start", 200, 0.3f);
  // The thrower's Ready enables it once the ball has grown in.
  ball->SetEnabled(false);
  return root;
}

}  // namespace Content::StageA
