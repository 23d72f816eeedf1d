// The stage-E boss in placeholder shapes: a dark knight in steel armour with a gold visor and a
// long sword, its red glow layers, its body animator, its seven actions, the dark phase's
// overlay and the black hole, and in its store every template its actions copy.

#include <memory>
#include <string>
#include <vector>

#include "battle/BodyFlash.h"
#include "battle/FrameAnimator.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/BossRig.h"
#include "content/battle_parts/Conditions.h"
#include "content/battle_parts/Curves.h"
#include "content/battle_parts/PoseTable.h"
#include "content/battle_parts/Scenery.h"
#include "content/stage_e/StageE.h"
#include "content/stage_e/StageEParts.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "foundation/AlphaGroup.h"
#include "foundation/PrefabStore.h"
#include "foundation/SfxRap.h"
#include "stages/stage_e/AttackA.h"
#include "stages/stage_e/AttackB.h"
#include "stages/stage_e/AttackC.h"
#include "stages/stage_e/AttackD.h"
#include "stages/stage_e/AttackE.h"
#include "stages/stage_e/AttackF.h"
#include "stages/stage_e/AttackG.h"
#include "stages/stage_e/Boss.h"
#include "stages/stage_e/BossDie.h"
#include "stages/stage_e/BossEvent.h"
#include "stages/stage_e/EventA.h"
#include "stages/stage_e/SlashWorld.h"

namespace Content::StageE {

namespace {

using namespace Engine;
using BattleParts::AddPoseRows;
using BattleParts::Any;
using BattleParts::AnyOrSelf;
using BattleParts::Blip;
using BattleParts::If;
using BattleParts::IfNot;
using BattleParts::Is;
using BattleParts::Particles;
using BattleParts::PoseRow;
using BattleParts::Shape;
using BattleParts::Through;
namespace E = Game::StageE;

/// Where the knight's figure stands in a pose: the figure's offset, squash and lean, and the
/// sword's angle.
struct Stance {
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
  float lean = 0;
  float sword = 0;
  Color tint = Color::White();
};

/// What a pose does with attack F's hit areas: nothing, switch them on while the blade sweeps
/// (the slash), or hold them off (the death, which may cut a slash short: the slash pose has
/// switched them on again after the action's end put them off).
enum class SlashAreas { kUntouched, kSweep, kOff };

/// A pose of the body: the figure moves from `from` to `to` over the clip (there and back again
/// when it loops), and what it does with attack F's areas.
struct Motion {
  Stance from;
  Stance to;
  SlashAreas slashAreas = SlashAreas::kUntouched;
};

AnimationClipPtr Clip(const PoseRow<Motion>& row) {
  const Motion& p = row.pose;
  auto clip = AnimationClip::Create("Boss E " + row.name, row.length, row.loop);
  // From `a` to `b` over the pose, and back to `a` when it loops.
  auto track = [&row](float a, float b) {
    if (row.loop) return Through({{0, a}, {row.length / 2, b}, {row.length, a}});
    return Through({{0, a}, {row.length, b}});
  };
  clip->SetCurve("Pose", AnimatedProperty::LocalPositionX, track(p.from.offset.x, p.to.offset.x));
  clip->SetCurve("Pose", AnimatedProperty::LocalPositionY, track(p.from.offset.y, p.to.offset.y));
  clip->SetCurve("Pose", AnimatedProperty::LocalScaleX, track(p.from.scale.x, p.to.scale.x));
  clip->SetCurve("Pose", AnimatedProperty::LocalScaleY, track(p.from.scale.y, p.to.scale.y));
  clip->SetCurve("Pose", AnimatedProperty::LocalRotation, track(p.from.lean, p.to.lean));
  clip->SetCurve("Pose/Sword", AnimatedProperty::LocalRotation, track(p.from.sword, p.to.sword));
  clip->SetCurve("Pose/Sprite", AnimatedProperty::ColorR, track(p.from.tint.r, p.to.tint.r));
  clip->SetCurve("Pose/Sprite", AnimatedProperty::ColorG, track(p.from.tint.g, p.to.tint.g));
  clip->SetCurve("Pose/Sprite", AnimatedProperty::ColorB, track(p.from.tint.b, p.to.tint.b));
  if (p.slashAreas != SlashAreas::kUntouched) {
    AnimationCurve live{{0, 0, 0, 0}, {0.03f, 0, 0, 0}, {0.04f, 1, 0, 0}, {0.3f, 1, 0, 0}, {0.31f, 0, 0, 0}};
    AnimationCurve off{{0, 0, 0, 0}, {row.length, 0, 0, 0}};
    const AnimationCurve& areas = p.slashAreas == SlashAreas::kSweep ? live : off;
    clip->SetCurve("Slash F Front", AnimatedProperty::Active, areas);
    clip->SetCurve("Slash F Over", AnimatedProperty::Active, areas);
  }
  return clip;
}

// Any-state order is priority: the rush, then attack F's slash (which replays its pose), then
// the pose that "Mode" and "Step" name. A rush between two slashes keeps the slash's pose, so
// that the slash (and its event) does not come again when the rush ends.
enum Rank { kRush, kSlash, kPose };

/// The pose that "Mode" and "Step" name (a step 0 pose only while the knight stands).
BattleParts::PoseEntry At(int mode, int step) {
  std::vector<AnimatorCondition> when{Is("Mode", mode), Is("Step", step)};
  if (step == 0) when.push_back(IfNot("Moving"));
  return Any(kPose, std::move(when));
}

// The art faces left: a positive sword angle raises it behind the head, a negative one swings
// it down in front.
const Stance kStand{};
const Stance kGuard{{0, 0}, {1, 1}, 0, 35};
const Stance kCrouch{{0, -0.15f}, {1.05f, 0.88f}, 8, 70};
const Stance kLunge{{-0.2f, -0.1f}, {1.1f, 0.9f}, -12, -80};
const Stance kHigh{{0, 0.1f}, {0.95f, 1.08f}, 0, 150};
const Stance kGone{{0, 0}, {0.05f, 0.05f}, 0, 0};
const Stance kKneel{{0, -0.45f}, {1.05f, 0.7f}, 10, -100, {0.7f, 0.7f, 0.75f, 1}};
const Stance kFallen{{0.2f, -0.8f}, {1.2f, 0.35f}, 80, -170, {0.45f, 0.45f, 0.5f, 1}};
const Stance kCast{{0, 0.05f}, {0.96f, 1.05f}, 4, 120, {0.85f, 0.75f, 1, 1}};

std::shared_ptr<AnimatorController> BodyController() {
  auto c = AnimatorController::Create("Stage E Boss Body");
  c->AddInt("Mode");
  c->AddInt("Step");
  c->AddBool("Moving");
  c->AddTrigger("Slash");
  const std::vector<PoseRow<Motion>> rows{
      {"Rush", 0.3f, true, {kLunge, {{-0.25f, -0.12f}, {1.15f, 0.85f}, -16, -70}}, {}, {Any(kRush, {If("Moving"), Is("Step", 0)})}},
      {"Idle", 1.2f, true, {kStand, {{0, 0.03f}, {1, 1.03f}, 0, 5}}, {}, {At(0, 0)}},
      {"Entrance Kneel", 3.5f, false, {kKneel, {{0, -0.4f}, {1.05f, 0.72f}, 8, -95}}, {}, {At(0, 1)}},
      {"Entrance Rise", 2, false, {kKneel, kHigh}, {}, {At(0, 2)}},
      {"Entrance Salute", 0.6f, false, {kHigh, kGuard}, {}, {At(0, 3)}},
      {"A Ready", 0.3f, false, {kStand, kGuard}, {}, {At(1, 0)}},
      {"A Slash 1", 0.45f, false, {kGuard, kLunge}, {{0.1f, "OnSlashA"}}, {At(1, 1)}},
      {"A Slash 2", 0.35f, false, {kLunge, kHigh}, {{0.08f, "OnSlashB"}}, {At(1, 2)}},
      {"A Slash 3", 0.5f, false, {kHigh, kLunge}, {{0.15f, "OnSlashC"}}, {At(1, 3)}},
      {"A Recover", 0.5f, false, {kLunge, kStand}, {}, {At(1, 4)}},
      {"B Hold", 2.5f, false, {kGuard, kCrouch}, {}, {At(2, 1)}},
      {"B Dash", 0.3f, true, {kLunge, {{-0.25f, -0.1f}, {1.15f, 0.85f}, -14, -85}}, {}, {At(2, 2)}},
      {"B Brake", 0.52f, false, {kLunge, kCrouch}, {}, {At(2, 3)}},
      {"B Recover", 0.6f, false, {kCrouch, kStand}, {}, {At(2, 4)}},
      {"C Conjure", 1, false, {kStand, kCast}, {}, {At(3, 1)}},
      {"C Aim", 0.2f, false, {kCast, kCast}, {}, {At(3, 2)}},
      {"C Wind Up", 0.3f, false, {kCast, {{0.1f, 0}, {1, 1}, 10, 160}}, {}, {At(3, 3)}},
      {"C Throw", 0.6f, false, {kLunge, kStand}, {}, {At(3, 4)}},
      {"C Split", 0.7f, true, {kCast, {{0, 0.1f}, {1.05f, 1.1f}, -4, 100}}, {}, {At(3, 5)}},
      {"C Release", 0.55f, false, {kLunge, kStand}, {}, {At(3, 6)}},
      {"D Raise", 0.85f, false, {kStand, kHigh}, {}, {At(4, 1)}},
      {"D Hole", 1, true, {kHigh, {{0, 0.15f}, {1.1f, 1.1f}, 0, 170}}, {}, {At(4, 2)}},
      {"D Close", 0.52f, false, {kHigh, kStand}, {}, {At(4, 3)}},
      {"E Ready", 0.52f, false, {kStand, kCrouch}, {}, {At(5, 1)}},
      {"E Vanish", 0.28f, false, {kCrouch, kGone}, {{0, "ShadowFadeOut"}}, {At(5, 2)}},
      {"E Appear", 0.28f, false, {kGone, kGuard}, {{0, "ShadowFadeIn"}}, {At(5, 3)}},
      {"E Slash", 0.6f, false, {kGuard, kLunge}, {}, {At(5, 4)}},
      {"E Recover", 0.52f, false, {kLunge, kStand}, {}, {At(5, 5)}},
      {"F Stance", 0.62f, false, {kStand, kGuard}, {}, {At(6, 1)}},
      {"F Ready", 0.22f, false, {kGuard, kHigh}, {}, {At(6, 2)}},
      {"F Slash", 0.37f, false, {kHigh, kLunge, SlashAreas::kSweep}, {}, {AnyOrSelf(kSlash, {If("Slash")}), At(6, 3)}},
      {"F Recover", 0.55f, false, {kLunge, kStand}, {}, {At(6, 4)}},
      {"G Raise", 1.3f, false, {kStand, kHigh}, {{1.2f, "ShadowFadeOut"}}, {At(7, 1)}},
      {"G Land", 0.52f, false, {kLunge, kCrouch}, {{0, "ShadowFadeIn"}}, {At(7, 2)}},
      {"G Hold", 1, true, {kCrouch, {{0, -0.1f}, {1.02f, 0.92f}, 6, 60}}, {}, {At(7, 3)}},
      {"G Recover", 0.52f, false, {kCrouch, kStand}, {}, {At(7, 4)}},
      {"Dead Stagger", 0.4f, false, {kStand, {{0.1f, -0.1f}, {1, 0.95f}, 12, -40, {0.8f, 0.8f, 0.85f, 1}}, SlashAreas::kOff}, {}, {At(100, 0)}},
      {"Dead Kneel", 4.2f, false, {{{0.1f, -0.1f}, {1, 0.95f}, 12, -40}, kKneel, SlashAreas::kOff}, {}, {At(100, 1)}},
      {"Dead Collapse", 2.4f, false, {kKneel, kFallen, SlashAreas::kOff}, {}, {At(100, 2)}},
      {"Dead Still", 1, false, {kFallen, kFallen, SlashAreas::kOff}, {}, {At(100, 3)}},
  };
  AddPoseRows(*c, rows, Clip);
  c->defaultState = "Idle";
  return c;
}

SpriteRenderer* RoleShape(Transform* parent, const std::string& name, SpritePtr sprite, int order, Vec2 at) {
  SpriteRenderer* r = Shape(parent, name, std::move(sprite), order);
  r->SetSortingLayerName("Roles");
  r->transform()->SetLocalPosition({at.x, at.y, 0});
  return r;
}

/// The knight's silhouette standing on its origin: a tapering armoured body, the figure that
/// afterimages copy (they are made where the knight stands).
SpritePtr KnightBody(const std::string& name, Color color) {
  return Sprite::Polygon(name, {{-0.55f, 0}, {0.55f, 0}, {0.7f, 1.6f}, {0.35f, 2.1f}, {-0.35f, 2.1f}, {-0.7f, 1.6f}}, color);
}

/// The dark phase's shared animations: the indicators pulse faintly, a strike flares from
/// nothing to a hot line and thins away.
void SlashAnimations(E::SlashWorld& world, GameObject* holder) {
  auto* indicator = holder->AddComponent<FrameAnimator>();
  indicator->key = "GIndicator";
  indicator->loop = true;
  indicator->fps = 0.08f;
  for (int i = 0; i < 6; ++i) {
    float a = 0.2f + 0.06f * static_cast<float>(i < 3 ? i : 5 - i);
    indicator->frames.push_back(Blade("Slash Mark " + std::to_string(i), 4, 0.2f, 0, kEmber.WithAlpha(a)));
  }
  auto* slash = holder->AddComponent<FrameAnimator>();
  slash->key = "GSlash";
  slash->loop = false;
  slash->fps = 0.05f;
  slash->frames.push_back(Blade("Slash Hidden", 0.1f, 0.02f, 0, Color::Clear()));
  const float grow[] = {0.6f, 1, 1.1f, 1.1f, 1, 0.8f};
  for (int i = 0; i < 6; ++i)
    slash->frames.push_back(Blade("Slash Strike " + std::to_string(i), 4.4f * grow[i], 0.55f - 0.07f * static_cast<float>(i),
                                  0, Color::Lerp(kFlare, kEmber, static_cast<float>(i) / 5)));
  world.indicator = indicator;
  world.slash = slash;
}

}  // namespace

GameObject* BuildBossTemplate(Transform* parent) {
  GameObject* root = BattleParts::Template("Boss E", parent);
  root->SetLayer(LayerMask::NameToLayer("Logic"));
  root->SetTag("Boss");
  auto* boss = root->AddComponent<E::Boss>();
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  auto* hitBox = root->AddComponent<BoxCollider2D>();
  hitBox->SetSize({1.5f, 2.4f});
  hitBox->SetOffset({0, 0.9f});
  hitBox->SetIsTrigger(true);
  boss->box = hitBox;
  boss->alpha = root->AddComponent<AlphaGroup>();
  boss->audioMove1 = Blip("Rush Start", 330, 0.12f);
  boss->audioMove2 = Blip("Rush Stop", 250, 0.1f);

  // The ground shadow first, under its own group, so the boss's alpha leaves it to its fades.
  GameObject* shadowGo = GameObject::Create("Shadow", root->transform());
  boss->bodyShadow = shadowGo->AddComponent<AlphaGroup>();
  SpriteRenderer* shadow = Shape(shadowGo->transform(), "Ground", Sprite::Circle("Boss E Shadow", 2, {0, 0, 0, 0.45f}), -1);
  shadow->SetSortingLayerName("Roles");
  shadow->transform()->SetLocalScale({1, 0.35f, 1});

  // The knight's mover is the node its facing mirrors.
  BattleParts::BossRig rig = BattleParts::BuildBossRig(root, boss, BattleParts::ChainShake{0.06f, 0.05f}, "Flip");
  boss->flip = rig.mover;
  GameObject* scaler = rig.scaler->gameObject();

  // The animated body: the pose node carries the figure and the sword.
  GameObject* bodyGo = GameObject::Create("Body", scaler->transform());
  auto* animator = bodyGo->AddComponent<Animator>();
  animator->SetController(BodyController());
  boss->animator = animator;
  auto* events = bodyGo->AddComponent<E::EventA>();
  auto* bossEvent = bodyGo->AddComponent<E::BossEvent>();
  bossEvent->alphaShadow = boss->bodyShadow;
  GameObject* pose = GameObject::Create("Pose", bodyGo->transform());

  SpriteRenderer* body = RoleShape(pose->transform(), "Sprite", KnightBody("Boss E", kArmour), 10, {0, 0});
  boss->body = body;
  // The glow is a red rim behind the armour that brightens with its "_Power".
  SpriteRenderer* bodyRed = RoleShape(pose->transform(), "Body Red", KnightBody("Boss E Red", {0.7f, 0.06f, 0.05f, 0.6f}), 9, {0, -0.05f});
  bodyRed->transform()->SetLocalScale({1.14f, 1.06f, 1});
  bodyRed->SetSharedMaterial(Glow("Boss E Body Glow", 1));
  boss->bodyRed = bodyRed;
  RoleShape(pose->transform(), "Pauldron", Sprite::Box("Boss E Pauldron", {1.6f, 0.35f}, kSteel), 12, {0, 1.75f});
  RoleShape(pose->transform(), "Helmet", Sprite::Circle("Boss E Helmet", 0.8f, kSteel), 13, {0, 2.35f});
  RoleShape(pose->transform(), "Visor", Sprite::Box("Boss E Visor", {0.55f, 0.1f}, kGold), 14, {-0.1f, 2.38f});
  RoleShape(pose->transform(), "Plume", Sprite::Polygon("Boss E Plume", {{0, 0}, {0.45f, 0.1f}, {0.1f, 0.3f}}, kGold), 12, {0.1f, 2.7f});

  // The sword turns about the knight's hand; the art faces left, so it points left.
  GameObject* sword = GameObject::Create("Sword", pose->transform());
  sword->transform()->SetLocalPosition({-0.45f, 1.1f, 0});
  RoleShape(sword->transform(), "Blade", Sprite::Box("Boss E Blade", {2.2f, 0.16f}, {0.8f, 0.84f, 0.9f, 1}), 16, {-1.25f, 0});
  RoleShape(sword->transform(), "Hilt", Sprite::Box("Boss E Hilt", {0.12f, 0.5f}, kGold), 17, {-0.1f, 0});
  SpriteRenderer* swordRed = RoleShape(sword->transform(), "Sword Red", Sprite::Box("Boss E Sword Red", {2.4f, 0.32f}, {0.7f, 0.06f, 0.04f, 0.6f}), 15, {-1.25f, 0});
  swordRed->SetSharedMaterial(Glow("Boss E Sword Glow", 1));
  boss->swordRed = swordRed;

  SpriteRenderer* overlay = RoleShape(pose->transform(), "Flash", body->sprite, 18, {0, 0});
  overlay->SetSharedMaterial(std::make_shared<Material>("Flash"));
  auto* flash = bodyGo->AddComponent<BodyFlash>();
  flash->body = body;
  flash->sprite = overlay;
  flash->duration = 0.25f;
  boss->flash = flash;

  ParticleSystem* embers = Particles(scaler->transform(), "Crazy Particles", {1, 0.25f, 0.1f, 0.9f}, 0, 18, 0.8f);
  embers->transform()->SetLocalPosition({0, 1.2f, 0});
  embers->main.startSpeed = 0.8f;
  embers->shape.radius = 0.8f;
  embers->gameObject()->SetActive(false);
  boss->crazyParticles = embers;

  // ---- the actions, in registration order ----
  auto* a = root->AddComponent<E::AttackA>();
  a->chance = 0.6f;
  a->attackFreeze = 0.4f;
  events->attack = a;

  auto* b = root->AddComponent<E::AttackB>();
  b->chance = 0.45f;
  b->attackFreeze = 0.5f;
  b->boxSword = Area(scaler->transform(), "Sword Area", {-1.3f, 0.6f}, {2.6f, 1.2f});
  b->audioDashStart = Blip("Dash Start", 180, 0.2f);
  b->audioDashSword = Blip("Dash Sword", 420, 0.15f);
  b->sfxReadyHold = Blip("Ready Hold", 140, 0.6f);

  auto* c = root->AddComponent<E::AttackC>();
  c->chance = 0.5f;
  c->attackFreeze = 0.4f;
  c->audioBallAppear = Blip("Ball Appear", 120, 0.4f);
  c->audioBallThrow = Blip("Ball Throw", 260, 0.2f);

  auto* d = root->AddComponent<E::AttackD>();
  d->chance = 0.4f;
  d->attackFreeze = 0.5f;
  d->pulse = AnimationCurve{{0, 0, 0, 0}, {0.12f, 1, 0, 0}, {0.5f, 0.85f, 0, 0}, {0.88f, 1, 0, 0}, {1, 0, 0, 0}};
  GameObject* hole = GameObject::Create("Hole", root->transform());
  hole->transform()->SetLocalPosition({0, 0.2f, 0});
  hole->transform()->SetLocalScale({0, 0, 1});
  Shape(hole->transform(), "Rim", Sprite::Circle("Hole Rim", 1.1f, kEmber), 1)->SetSortingLayerName("Roles");
  Shape(hole->transform(), "Core", Sprite::Circle("Hole Core", 0.95f, {0.02f, 0, 0.04f, 1}), 2)->SetSortingLayerName("Roles");
  d->hole = hole;
  GameObject* holeArea = GameObject::Create("Hole Area", hole->transform());
  auto* holeBox = holeArea->AddComponent<CircleCollider2D>();
  holeBox->SetRadius(0.45f);
  holeBox->SetIsTrigger(true);
  holeArea->SetActive(false);
  d->box = holeBox;
  ParticleSystem* swirl = Particles(root->transform(), "Hole Swirl", {0.5f, 0.2f, 0.6f, 0.8f}, 0, 40, 0.6f);
  swirl->main.startSpeed = -2;
  swirl->shape.radius = 3;
  swirl->gameObject()->SetActive(false);
  d->effect = swirl;
  auto* hum = hole->AddComponent<Game::SfxRap>();
  hum->clip = Blip("Hole Hum", 70, 0.4f);
  hum->every = 0.45f;
  hum->SetEnabled(false);
  d->audioHole = hum;

  auto* e = root->AddComponent<E::AttackE>();
  e->chance = 0.5f;
  e->attackFreeze = 0.4f;
  e->box = Area(scaler->transform(), "Slash E Area", {-1.2f, 0.9f}, {2.6f, 2});
  e->audioSlash = Blip("Slash E", 520, 0.12f);

  auto* f = root->AddComponent<E::AttackF>();
  f->chance = 0.45f;
  f->attackFreeze = 0.4f;
  // The slash pose switches its areas on while the blade sweeps (keyed on the body's clip).
  f->box.emplace_back(Area(bodyGo->transform(), "Slash F Front", {-1.5f, 0.9f}, {3, 2.2f}));
  f->box.emplace_back(Area(bodyGo->transform(), "Slash F Over", {-0.4f, 2.2f}, {1.8f, 1}));

  auto* g = root->AddComponent<E::AttackG>();
  g->chance = 0.6f;
  g->attackFreeze = 0.5f;
  g->audioSneer = Blip("Sneer", 95, 0.6f);
  g->audioSlashs = {Blip("Dark Slash 1", 600, 0.1f), Blip("Dark Slash 2", 640, 0.1f), Blip("Dark Slash 3", 560, 0.1f)};
  SpriteRenderer* fade = RoleShape(pose->transform(), "Body Fade", KnightBody("Boss E Fade", {0.3f, 0.32f, 0.45f, 0.4f}), 8, {0, 0});
  fade->gameObject()->SetActive(false);
  g->bodyFade = fade;

  // The dark phase's world: its own alpha group keeps the boss's fades off the overlay.
  GameObject* worldGo = GameObject::Create("Slash World", root->transform());
  worldGo->AddComponent<AlphaGroup>()->autoBind = false;
  auto* world = worldGo->AddComponent<E::SlashWorld>();
  // Over the floor only: the hero, the knight's warnings and blows stay in sight in the dark.
  SpriteRenderer* black = Shape(worldGo->transform(), "Black", Sprite::Box("Dark", {80, 60}, Color::White()), 500);
  black->SetSortingLayerName("Background");
  black->color = Color::Clear();
  world->black = black;
  SlashAnimations(*world, worldGo);
  g->world = world;

  // Carried to the floor when the boss starts: the gold circle of the knight's arena.
  GameObject* extra = GameObject::Create("Extra World", root->transform());
  extra->SetLayer(LayerMask::NameToLayer("Floor"));
  SpriteRenderer* ring = Shape(extra->transform(), "Ring", Sprite::Circle("Arena Ring", 13, kGold.WithAlpha(0.25f)), 1);
  ring->SetSortingLayerName("Background");
  ring->gameObject()->SetLayer(LayerMask::NameToLayer("Floor"));
  SpriteRenderer* inner = Shape(extra->transform(), "Inner", Sprite::Circle("Arena Inner", 12.6f, {0.04f, 0.04f, 0.06f, 1}), 2);
  inner->SetSortingLayerName("Background");
  inner->gameObject()->SetLayer(LayerMask::NameToLayer("Floor"));
  extra->SetActive(false);
  boss->extraWorld = extra;

  auto* die = GameObject::Create("Die", root->transform())->AddComponent<E::BossDie>();
  die->boss = boss;
  boss->bossDie = die;

  // ---- the store: every template the boss's actions copy ----
  GameObject* storeGo = GameObject::Create("Store", root->transform());
  storeGo->AddComponent<AlphaGroup>();  // keeps the boss's alpha off the templates
  boss->store = storeGo->AddComponent<PrefabStore>();
  BattleParts::BuildChainLock(storeGo->transform());
  BuildShadow(storeGo->transform());
  BuildEffectA(storeGo->transform());
  BuildEffectE(storeGo->transform());
  BuildBlackBall(storeGo->transform());
  BuildGSlash(storeGo->transform(), g);
  storeGo->SetActive(false);
  return root;
}

}  // namespace Content::StageE
