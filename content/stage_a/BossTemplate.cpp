// The stage-A boss in placeholder shapes: a dark red bull with horns and two glowing eyes, its body
// animator, its seven actions and, in its store, every template its actions copy.

#include <memory>
#include <string>
#include <vector>

#include "battle/BodyFlash.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/BossRig.h"
#include "content/battle_parts/Conditions.h"
#include "content/battle_parts/PoseTable.h"
#include "content/battle_parts/Scenery.h"
#include "content/stage_a/StageA.h"
#include "content/stage_a/StageAParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Lines.h"
#include "foundation/AlphaGroup.h"
#include "foundation/PrefabStore.h"
#include "foundation/Shake.h"
#include "stages/stage_a/Boss.h"
#include "stages/stage_a/BossBody.h"
#include "stages/stage_a/BossDie.h"
#include "stages/stage_a/BossSfx.h"
#include "stages/stage_a/ClawAttack.h"
#include "stages/stage_a/DashAttack.h"
#include "stages/stage_a/FireballAttack.h"
#include "stages/stage_a/JumpAway.h"
#include "stages/stage_a/LavaAttack.h"
#include "stages/stage_a/NearExplosion.h"
#include "stages/stage_a/WideExplosion.h"

namespace Content::StageA {

namespace {

using namespace Engine;
using BattleParts::Above;
using BattleParts::AddPoseRows;
using BattleParts::Any;
using BattleParts::AnyOrSelf;
using BattleParts::AtEnd;
using BattleParts::Below;
using BattleParts::If;
using BattleParts::IfNot;
using BattleParts::Is;
using BattleParts::Not;
using BattleParts::PoseRow;
using BattleParts::To;
using BattleParts::Blip;
using BattleParts::Particles;
using BattleParts::Shape;
namespace A = Game::StageA;

// Also the default colour of a pose, so Idle begins in the colour the sprite is built with.
const Color kBody{0.55f, 0.12f, 0.1f, 1};

// The bull's body seen from the side, facing left: a hump over the shoulders, the rump lower.
const std::vector<Vec2> kBull = {{-1.3f, -0.8f}, {1.3f, -0.8f}, {1.3f, 0.35f}, {0.6f, 0.8f}, {-0.6f, 1.1f}, {-1.3f, 0.5f}};

/// The bull's pose: its body squashed from `from` to `to` over three frames in one colour family.
struct Squash {
  // These defaults are the Idle pose, whose row passes empty braces: a slight swell of 2% in width
  // and 4% in height.
  Color color = kBody;
  Vec2 from{1, 1};
  Vec2 to{1.02f, 1.04f};
};

// Turns one table row into a clip of three sprites at t = 0, 0.5 and 1, each a little whiter (0,
// 12 and 24%). For Turn the widths are 1, 0.65 and 0.3, so the bull seems to narrow as it turns.
AnimationClipPtr Clip(const PoseRow<Squash>& row) {
  const Squash& p = row.pose;
  auto clip = AnimationClip::Create("Boss A " + row.name, row.length, row.loop);
  std::vector<SpritePtr> frames;
  for (int i = 0; i < 3; ++i) {
    float t = 0.5f * static_cast<float>(i);
    frames.push_back(BattleParts::Scaled("Boss A " + row.name + " " + std::to_string(i), kBull, Vec2::Lerp(p.from, p.to, t),
                                         Color::Lerp(p.color, Color::White(), 0.12f * static_cast<float>(i))));
  }
  // "Sprite" is a path below the animator's object and must match the child of that name made in
  // BuildBossTemplate. Each frame lasts a third of the clip, 0.2 s for AhWoo.
  clip->AddSpriteFrames("Sprite", frames, row.length / 3);
  return clip;
}

// Any-state order is priority: the turn first, then the held poses, then the one-shot poses.
enum Rank { kTurn, kHowl, kPit, kBurn, kGasp, kShock, kClaw, kJump, kHoldFire, kBark };

}  // namespace

// Builds the state machine for the body from a table. One-shot poses start on triggers and return
// to Idle at their end; held poses follow a bool, or Mode and Step, and leave when that condition
// no longer holds.
AnimatorControllerPtr BossBodyController() {
  auto c = AnimatorController::Create("Stage A Boss Body");
  for (const char* t : {"Turn", "Jump", "Claw", "Shock", "Hold Fire", "Bark"}) c->AddTrigger(t);
  for (const char* b : {"AhWoo", "Hell Burn", "Gasp"}) c->AddBool(b);
  // Mode 4 selects the pit poses and Step picks among them: below 4 is Pit Crack, 4 and 5 are Pit
  // Open, 6 and up is Pit Gasp. The three share one rank, so their ranges must not overlap.
  c->AddInt("Mode");
  c->AddInt("Step");

  // Each row gives name, length, loop, pose, events, ways in and ways out. Idle has no way in of
  // its own, being the default state and the target of the exits. Hold Fire loops and has no exit
  // row, so it lasts until another pose's any-state transition takes over.
  const std::vector<PoseRow<Squash>> rows{
      {"Idle", 0.9f, true, {}},
      // The flip comes as the turn starts, so nothing that waits for a turn can miss it.
      {"Turn", 0.2f, false, {{0.6f, 0.2f, 0.15f, 1}, {1, 1}, {0.3f, 1.05f}}, {{0, "OnBodyTurn"}},
       {AnyOrSelf(kTurn, {If("Turn")})}, {AtEnd("Idle")}},
      // Played at 1 / the hop's length.
      {"Jump", 1, false, {{0.65f, 0.2f, 0.12f, 1}, {1.1f, 0.85f}, {0.9f, 1.15f}}, {}, {AnyOrSelf(kJump, {If("Jump")})},
       {AtEnd("Idle")}},
      // Played at 1 / the leap's length: the claw lands as the leap does.
      {"Claw", 1, false, {{0.8f, 0.15f, 0.1f, 1}, {0.95f, 1.1f}, {1.2f, 0.85f}}, {{0.65f, "OnClawHit"}, {0.95f, "OnClawEnd"}},
       {AnyOrSelf(kClaw, {If("Claw")})}, {AtEnd("Idle")}},
      {"Shock", 1, false, {{0.9f, 0.3f, 0.1f, 1}, {1.15f, 0.8f}, {1, 1.1f}}, {{1, "OnShockEnd"}},
       {AnyOrSelf(kShock, {If("Shock")})}, {AtEnd("Idle")}},
      {"Hold Fire", 0.5f, true, {{0.9f, 0.45f, 0.1f, 1}, {1, 1.05f}, {1.05f, 1.1f}}, {}, {AnyOrSelf(kHoldFire, {If("Hold Fire")})}},
      {"Bark", 0.4f, false, {{0.95f, 0.6f, 0.2f, 1}, {1, 1.15f}, {1, 1}}, {}, {AnyOrSelf(kBark, {If("Bark")})}, {AtEnd("Idle")}},
      {"AhWoo", 0.6f, true, {{0.7f, 0.1f, 0.1f, 1}, {0.95f, 1.1f}, {0.95f, 1.2f}}, {{0, "AhWoo"}}, {Any(kHowl, {If("AhWoo")})},
       {To("Idle", {IfNot("AhWoo")})}},
      {"Pit Crack", 0.5f, true, {{0.6f, 0.2f, 0.1f, 1}, {1.1f, 0.85f}, {1.1f, 0.9f}}, {},
       {Any(kPit, {Is("Mode", 4), Below("Step", 4)})}, {To("Idle", {Not("Mode", 4)})}},
      {"Pit Open", 0.5f, true, {{0.9f, 0.3f, 0.05f, 1}, {1, 1.1f}, {1.05f, 1.15f}}, {},
       {Any(kPit, {Is("Mode", 4), Above("Step", 3), Below("Step", 6)})}, {To("Idle", {Not("Mode", 4)})}},
      {"Pit Gasp", 0.5f, true, {{0.45f, 0.2f, 0.15f, 1}, {1.05f, 0.9f}, {1.05f, 0.95f}}, {},
       {Any(kPit, {Is("Mode", 4), Above("Step", 5)})}, {To("Idle", {Not("Mode", 4)})}},
      {"Hell Burn", 0.5f, true, {{1, 0.35f, 0.05f, 1}, {1, 1.1f}, {1.08f, 1.18f}}, {}, {Any(kBurn, {If("Hell Burn")})},
       {To("Idle", {IfNot("Hell Burn")})}},
      {"Gasp", 0.5f, true, {{0.45f, 0.2f, 0.15f, 1}, {1.05f, 0.9f}, {1.05f, 0.95f}}, {}, {Any(kGasp, {If("Gasp")})},
       {To("Idle", {IfNot("Gasp")})}},
  };
  // Clip is passed as the maker that turns each row's Squash into an animation, so the table
  // helper needs no knowledge of this boss's shapes.
  AddPoseRows(*c, rows, Clip);
  c->defaultState = "Idle";
  return c;
}

// Builds the boss as one tree and returns its root. The order matters: the body, voice, eye
// material and shadow come before the death that refers to them, and the store comes last because
// its patterns and pit need the fire action and the boss.
GameObject* BuildBossTemplate(Transform* parent) {
  GameObject* root = BattleParts::Template("Boss A", parent);
  root->SetLayer(LayerMask::NameToLayer("Logic"));
  root->SetTag("Boss");
  auto* boss = root->AddComponent<A::Boss>();
  // Kinematic until its entrance ends; then dynamic, so that the walls stop its dashes.
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetFreezeRotation(true);
  auto* box = root->AddComponent<BoxCollider2D>();
  // With the offset below, the trigger spans x from -1.2 to 1.2 and y from -0.8 to 1.2 around the
  // root. It is separate from the solid circle, so its size can change without altering how the
  // boss meets walls.
  box->SetSize({2.4f, 2});
  box->SetOffset({0, 0.2f});
  box->SetIsTrigger(true);
  boss->box = box;
  root->AddComponent<CircleCollider2D>()->SetRadius(0.8f);  // what meets the walls
  boss->alpha = root->AddComponent<AlphaGroup>();
  boss->startPoint = {0, 3};
  boss->sfxHoldCall = Blip("Hold Call", 240, 0.5f);
  boss->sfxJump = Blip("Boss Jump", 200, 0.15f);
  boss->sfxDead = Blip("Boss Dead", 110, 0.8f);

  // The body, attack areas, dash sprite, breath and death hang under the rig's scaler, so a scale
  // set there carries over to them. The shadow and the colliders on the root stay outside it.
  BattleParts::BossRig rig = BattleParts::BuildBossRig(root, boss);
  GameObject* scaler = rig.scaler->gameObject();
  ::Shake* shake = rig.shake;

  // The body: the node that rises on jumps, the animator and its event receivers.
  GameObject* bodyGo = GameObject::Create("Body", scaler->transform());
  auto* body = bodyGo->AddComponent<A::BossBody>();
  boss->body = body;
  body->boss = boss;
  // The animator must sit on this object: the clips look for "Sprite" below it, and their events
  // are meant for the components beside it.
  body->animator = bodyGo->AddComponent<Animator>();
  body->animator->SetController(BossBodyController());
  boss->animator = body->animator;
  // Keys are time, value, slope in and slope out. They trace the parabola 4t(1 - t): 0 at
  // take-off, 0.75 at a quarter of the jump, 1 at the middle and 0 on landing. Changing one slope
  // alone bends it away from a natural arc.
  body->jumpCurve = AnimationCurve{{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}};
  bodyGo->AddComponent<AudioSource>()->SetOutput(AudioGroup::Effects);
  auto* voice = bodyGo->AddComponent<A::BossSfx>();
  voice->ahWoo = Blip("Ah Woo", 300, 0.5f);
  voice->ahWooLong = Blip("Ah Woo Long", 280, 1.2f);
  voice->die = Blip("Boss Die", 150, 1.5f);
  voice->jumpLand = Blip("Jump Land", 90, 0.12f);
  boss->sfx = voice;

  // Must keep the name "Sprite", which the clips use as their path. Raised by 1.1, the body's
  // lowest edge at -0.8 lies 0.3 above the root, leaving room for the legs.
  SpriteRenderer* sprite = Shape(bodyGo->transform(), "Sprite", BattleParts::Scaled("Boss A", kBull, {1, 1}, kBody), 10);
  sprite->SetSortingLayerName("Roles");
  sprite->transform()->SetLocalPosition({0, 1.1f, 0});
  // The head low in front, two pale horns, four legs: the figure rides on the posed body.
  auto part = [&](const char* name, SpritePtr art, Vec2 at, int order) {
    SpriteRenderer* r = Shape(sprite->transform(), name, std::move(art), order);
    r->SetSortingLayerName("Roles");
    r->transform()->SetLocalPosition({at.x, at.y, 0});
  };
  part("Head", Sprite::Polygon("Boss A Head", {{-0.55f, -0.45f}, {0.4f, -0.3f}, {0.4f, 0.45f}, {-0.35f, 0.5f}, {-0.7f, 0}}, {0.42f, 0.08f, 0.07f, 1}), {-1.1f, 0.25f}, 10);
  part("Horn 1", Sprite::Polygon("Boss A Horn", {{-0.12f, 0}, {0.12f, 0}, {-0.2f, 0.55f}}, {0.95f, 0.88f, 0.7f, 1}), {-1.3f, 0.7f}, 9);
  part("Horn 2", Sprite::Polygon("Boss A Horn", {{-0.12f, 0}, {0.12f, 0}, {0.15f, 0.55f}}, {0.95f, 0.88f, 0.7f, 1}), {-0.85f, 0.75f}, 9);
  // The legs stand at x = -1, -0.38, 0.24 and 0.86. Order 9 puts them behind the body at 10.
  for (int leg = 0; leg < 4; ++leg)
    part("Leg", Sprite::Box("Boss A Leg", {0.32f, 0.6f}, {0.3f, 0.07f, 0.06f, 1}),
         {-1 + 0.62f * static_cast<float>(leg), -0.95f}, 9);
  part("Muzzle", Sprite::Circle("Boss A Nostril", 0.3f, {1, 0.55f, 0.15f, 1}), {-1.75f, 0.1f}, 11);
  body->body = sprite;
  // One material instance serves both eyes and the dead eye below, so a change to its values shows
  // on all three.
  auto eyeMaterial = std::make_shared<Material>("Glow");
  eyeMaterial->name = "Boss A Eye";
  eyeMaterial->SetFloat("_Power", 1);
  for (int i = 0; i < 2; ++i) {
    SpriteRenderer* eye = Shape(sprite->transform(), i == 0 ? "Eye 1" : "Eye 2",
                                Sprite::Circle("Boss A Eye", 0.25f, {1, 0.85f, 0.2f, 1}), 11);
    eye->SetSortingLayerName("Roles");
    eye->transform()->SetLocalPosition({-0.9f + 0.45f * static_cast<float>(i), 0.35f, 0});
    eye->SetSharedMaterial(eyeMaterial);
    (i == 0 ? body->eye1 : body->eye2) = eye;
  }
  // Starts with the body's sprite at the same height of 1.1, so the two outlines coincide. If the
  // body sprite is moved, this offset must move with it.
  SpriteRenderer* overlay = Shape(bodyGo->transform(), "Flash", sprite->sprite, 12);
  overlay->transform()->SetLocalPosition({0, 1.1f, 0});
  overlay->SetSharedMaterial(std::make_shared<Material>("Flash"));
  auto* flash = bodyGo->AddComponent<BodyFlash>();
  flash->body = sprite;
  flash->sprite = overlay;
  flash->duration = 0.25f;
  body->bodyFlash = flash;

  // Hung on the root and not on the body node, so it stays on the ground while the body rises in a
  // jump. The scale below flattens the circle to 0.4 of its height.
  SpriteRenderer* shadow = Shape(root->transform(), "Shadow", Sprite::Circle("Boss A Shadow", 2.4f, {0, 0, 0, 0.35f}), -1);
  shadow->transform()->SetLocalScale({1, 0.4f, 1});
  body->shadow = shadow;

  // ---- the actions, in registration order ----
  auto* jump = root->AddComponent<A::JumpAway>();
  // The chances of the seven actions add up to 2.9, so they are not shares of one whole, and
  // raising one does not require lowering the others.
  jump->chance = 0.5f;
  jump->attackFreeze = 0.3f;

  auto* claw = root->AddComponent<A::ClawAttack>();
  claw->chance = 0.6f;
  claw->attackFreeze = 0.6f;
  // With its box this covers x from -2 to 0.4 and y from -0.8 to 1.4 about the scaler: mostly in
  // front of the bull, with a little overlap behind its centre.
  GameObject* clawGo = GameObject::Create("Claw Area", scaler->transform());
  clawGo->transform()->SetLocalPosition({-0.8f, 0.3f, 0});  // the art faces left
  auto* clawBox = clawGo->AddComponent<BoxCollider2D>();
  clawBox->SetSize({2.4f, 2.2f});
  clawBox->SetIsTrigger(true);
  // Starts disabled, so that merely standing near the boss does not count as a claw hit.
  clawBox->SetEnabled(false);
  claw->attackArea = clawBox;

  auto* dash = root->AddComponent<A::DashAttack>();
  dash->chance = 0.5f;
  dash->attackFreeze = 0.5f;
  // A separate, stretched silhouette (1.25 wide, 0.6 high) for the dash. The eye's trail is its
  // child, so switching this object on or off takes the trail with it.
  SpriteRenderer* dashBody = Shape(scaler->transform(), "Dash Body",
                                   BattleParts::Scaled("Boss A Dash", kBull, {1.25f, 0.6f}, {0.45f, 0.08f, 0.08f, 1}), 10);
  dashBody->SetSortingLayerName("Roles");
  dashBody->transform()->SetLocalPosition({0, 0.6f, 0});
  auto* trail = GameObject::Create("Red Eye", dashBody->transform())->AddComponent<TrailRenderer>();
  trail->transform()->SetLocalPosition({-1.3f, 0.3f, 0});
  trail->time = 0.3f;
  trail->startColor = {1, 0.3f, 0.1f, 1};
  // The same colour as the start but with no opacity, so the tail thins out without changing hue.
  trail->endColor = {1, 0.3f, 0.1f, 0};
  dash->redEye = trail;
  dashBody->gameObject()->SetActive(false);
  dash->dashBody = dashBody;
  GameObject* dashGo = GameObject::Create("Dash Area", scaler->transform());
  // Centred on the scaler, unlike the claw's area, so it reaches 1.5 to either side whichever way
  // the bull faces.
  auto* dashBox = dashGo->AddComponent<BoxCollider2D>();
  dashBox->SetSize({3, 2});
  dashBox->SetIsTrigger(true);
  dashBox->SetEnabled(false);
  dash->attackArea = dashBox;
  ParticleSystem* charging = Particles(scaler->transform(), "Charging", {0.9f, 0.3f, 0.9f, 0.9f}, 0, 30, 0.5f);
  // Held back by its emission switch, while Breathe below is held back by an inactive object. Code
  // that starts either one must use the matching switch.
  charging->emission.enabled = false;
  dash->charging = charging;
  dash->audioWoo = Blip("Woo", 260, 0.6f);
  dash->audioDash = Blip("Boss Dash", 160, 0.3f);

  auto* fire = root->AddComponent<A::FireballAttack>();
  fire->chance = 0.4f;
  fire->attackFreeze = 0.5f;
  ParticleSystem* breathe = Particles(scaler->transform(), "Breathe", {1, 0.55f, 0.1f, 1}, 0, 40, 0.4f);
  breathe->transform()->SetLocalPosition({-1.3f, 1.1f, 0});
  breathe->gameObject()->SetActive(false);
  fire->breathe = breathe;

  // This and the wide explosion get the same bomb template further down; only this one also gets a
  // burst template and a blast sound.
  auto* near = root->AddComponent<A::NearExplosion>();
  near->chance = 0.4f;
  near->attackFreeze = 0.5f;
  near->clipExplosion = Blip("Ring Blast", 70, 0.5f);
  auto* wide = root->AddComponent<A::WideExplosion>();
  wide->chance = 0.4f;
  wide->attackFreeze = 0.5f;

  auto* lava = root->AddComponent<A::LavaAttack>();
  // The lowest chance of the seven, paired with the longest freeze, a full 1 against 0.3 to 0.6
  // for the others.
  lava->chance = 0.1f;
  lava->attackFreeze = 1;

  // ---- the death, inactive until the boss dies ----
  GameObject* dieGo = GameObject::Create("Die", scaler->transform());
  // The death borrows the living boss's shake, voice, body and shadow instead of having its own,
  // so those objects must still exist when it plays.
  auto* die = dieGo->AddComponent<A::BossDie>();
  die->shake = shake;
  die->sfx = voice;
  die->body = body;
  SpriteRenderer* corpse = Shape(dieGo->transform(), "Dead", BattleParts::Scaled("Boss A Dead", kBull, {1.1f, 0.55f}, {0.3f, 0.08f, 0.08f, 1}), 10);
  corpse->SetSortingLayerName("Roles");
  corpse->transform()->SetLocalPosition({0, 0.7f, 0});
  auto dissolve = std::make_shared<Material>("Dissolve");
  dissolve->SetFloat("_Progress", 1);
  corpse->SetSharedMaterial(dissolve);
  // Inactive in its own right, as are the ashes below, so activating "Die" does not yet show them.
  // The dead eye has no such switch and appears together with its parent.
  corpse->gameObject()->SetActive(false);
  die->dead = corpse;
  SpriteRenderer* deadEye = Shape(dieGo->transform(), "Dead Eye", Sprite::Circle("Boss A Dead Eye", 0.3f, {1, 0.85f, 0.2f, 1}), 11);
  deadEye->SetSortingLayerName("Roles");
  deadEye->transform()->SetLocalPosition({-0.8f, 1, 0});
  deadEye->SetSharedMaterial(eyeMaterial);
  die->eye = deadEye;
  die->shadow = shadow;
  ParticleSystem* ashes = Particles(dieGo->transform(), "Dissolve", {0.4f, 0.1f, 0.1f, 0.9f}, 20, 30, 0.8f);
  ashes->gameObject()->SetActive(false);
  die->particle = ashes;
  dieGo->SetActive(false);
  boss->diePlay = die;

  // ---- the store: every template the boss's actions copy ----
  GameObject* storeGo = GameObject::Create("Store", root->transform());
  // Its own alpha group keeps the boss's from fading the templates.
  storeGo->AddComponent<AlphaGroup>();
  boss->store = storeGo->AddComponent<PrefabStore>();
  BattleParts::BuildChainLock(storeGo->transform());
  body->landDust = BuildLandDust(storeGo->transform());
  dash->prefabSmoke = BuildDashSmoke(storeGo->transform());
  // Built before the two patterns, because both keep a pointer to this one ball template. They
  // also take the fire action itself, which has to exist by now.
  GameObject* ball = BuildFireball(storeGo->transform());
  fire->modeA = BuildFireballModeA(storeGo->transform(), ball, fire);
  fire->modeB = BuildFireballModeB(storeGo->transform(), ball, fire);
  // Both explosions share one bomb template, so a change to BuildBomb alters both attacks.
  near->prefabBoom = wide->prefabBoom = BuildBomb(storeGo->transform());
  near->prefabExplosion = BuildBombBurst(storeGo->transform());
  lava->prefab = BuildLavaPit(storeGo->transform(), boss);
  // The returned pointer is not kept in a field, as with the chain lock above: the store's
  // children are where these two are held.
  BuildBlackBall(storeGo->transform());
  // Switched off once everything is in it. Being inactive, the parent keeps the templates from
  // showing, colliding or animating inside the living boss.
  storeGo->SetActive(false);
  return root;
}

}  // namespace Content::StageA
