// The stage-D boss in placeholder shapes: a dusky violet bat lord with spread wings, pointed ears
// and red eyes, its animator, its six actions, the arena anchors and flight paths it carries into
// the arena, and in its store every template its actions copy.

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BodyFlash.h"
#include "battle/FrameAnimator.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/BossRig.h"
#include "content/battle_parts/Conditions.h"
#include "content/battle_parts/PoseTable.h"
#include "content/battle_parts/Scenery.h"
#include "content/stage_d/StageD.h"
#include "content/stage_d/StageDParts.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Spline.h"
#include "foundation/AlphaGroup.h"
#include "foundation/PrefabStore.h"
#include "stages/stage_d/AttackA.h"
#include "stages/stage_d/AttackB.h"
#include "stages/stage_d/AttackC.h"
#include "stages/stage_d/AttackD.h"
#include "stages/stage_d/AttackE.h"
#include "stages/stage_d/BatFloat.h"
#include "stages/stage_d/BatsWorld.h"
#include "stages/stage_d/Boss.h"
#include "stages/stage_d/BossDie.h"
#include "stages/stage_d/BulletWorld.h"
#include "stages/stage_d/MoveA.h"

namespace Content::StageD {

namespace {

using namespace Engine;
using BattleParts::AddPoseRows;
using BattleParts::Any;
using BattleParts::Blip;
using BattleParts::If;
using BattleParts::IfNot;
using BattleParts::Is;
using BattleParts::Not;
using BattleParts::PoseRow;
using BattleParts::Shape;
namespace D = Game::StageD;

/// The path of the animated figure from the boss's root, where its animator sits.
const std::string kFigure = "Mover/Scaler/Float/Flip/Fly Hide/Body Normal";

SpriteRenderer* Part(Transform* parent, const std::string& name, SpritePtr sprite, Vec2 at, int order) {
  SpriteRenderer* r = Shape(parent, name, std::move(sprite), order);
  r->SetSortingLayerName("Roles");
  r->transform()->SetLocalPosition({at.x, at.y, 0});
  return r;
}

struct Figure {
  SpriteRenderer* torso = nullptr;
};

/// The bat lord's figure under `parent`: wings on shoulder pivots, torso, head with ears and
/// (unless seen from the back) red eyes.
Figure BuildFigure(Transform* parent, const std::string& name, bool eyes, Color tint, float wingSpread) {
  Figure f;
  GameObject* root = GameObject::Create(name, parent);
  for (int side = -1; side <= 1; side += 2) {
    GameObject* wing = GameObject::Create(side < 0 ? "Wing L" : "Wing R", root->transform());
    wing->transform()->SetLocalPosition({0.3f * static_cast<float>(side), 1.05f, 0});
    wing->transform()->SetLocalRotation(wingSpread * static_cast<float>(side));
    float s = static_cast<float>(side);
    Part(wing->transform(), "Membrane",
         Sprite::Polygon(name + " Wing", ConvexHull({{0, 0.15f}, {1.7f * s, 0.75f}, {2.1f * s, 0.1f}, {1.5f * s, -0.75f}, {0.2f * s, -0.55f}}),
                         Color::Lerp(tint, Color::Black(), 0.35f)),
         {}, 9);
  }
  f.torso = Part(root->transform(), "Torso",
                 Sprite::Polygon(name + " Torso", {{0, -0.05f}, {0.45f, 0.6f}, {0.35f, 1.3f}, {-0.35f, 1.3f}, {-0.45f, 0.6f}}, tint),
                 {0, 0.2f}, 10);
  Part(root->transform(), "Head", Sprite::Circle(name + " Head", 0.7f, tint), {0, 1.75f}, 11);
  for (int side = -1; side <= 1; side += 2) {
    float s = static_cast<float>(side);
    Part(root->transform(), side < 0 ? "Ear L" : "Ear R",
         Sprite::Polygon(name + " Ear", ConvexHull({{0.1f * s, 1.9f}, {0.32f * s, 1.95f}, {0.3f * s, 2.45f}}), tint), {}, 11);
    if (eyes) Part(root->transform(), side < 0 ? "Eye L" : "Eye R", Sprite::Circle("Boss D Eye", 0.14f, Palette::kEye), {0.14f * s, 1.8f}, 12);
  }
  return f;
}

/// A closed circle of four anchors, clockwise from the top, centred on the spline's object.
BezierSpline* CirclePath(Transform* parent, const std::string& name, Vec2 at, Vec2 radius) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  auto* spline = go->AddComponent<BezierSpline>();
  std::vector<BezierAnchor> anchors;
  constexpr float k = 0.5523f;
  for (int i = 0; i < 4; ++i) {
    float a = Mathf::PI / 2 - static_cast<float>(i) * Mathf::PI / 2;
    Vec3 p{radius.x * std::cos(a), radius.y * std::sin(a), 0};
    Vec3 dir{radius.x * std::sin(a) * k, -radius.y * std::cos(a) * k, 0};
    anchors.push_back({p, Vec3{} - dir, dir});
  }
  spline->SetAnchors(std::move(anchors));
  spline->SetClosed(true);
  return spline;
}

/// An open path through `points`, its handles a third of the way to the neighbours.
BezierSpline* OpenPath(Transform* parent, const std::string& name, std::vector<Vec2> points) {
  auto* spline = GameObject::Create(name, parent)->AddComponent<BezierSpline>();
  std::vector<BezierAnchor> anchors;
  for (size_t i = 0; i < points.size(); ++i) {
    Vec2 prev = points[i > 0 ? i - 1 : i], next = points[i + 1 < points.size() ? i + 1 : i];
    Vec2 h = (next - prev) * (1.f / 6);
    anchors.push_back({Vec3(points[i]), Vec3(Vec2{} - h), Vec3(h)});
  }
  spline->SetAnchors(std::move(anchors));
  return spline;
}

Transform* Anchor(Transform* parent, const char* name, Vec2 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  return go->transform();
}


/// A pose of the figure: the wings swing between `wingA` and `wingB` degrees (mirrored on the
/// right) over the clip, the torso stretched by `stretch` and tinted toward `tint` by `heat`; the
/// death's bats shown as `bats` says and the figure, when `shown` is given, only as it says.
struct Wings {
  float wingA, wingB;
  float stretch = 1;
  Color tint = Color::White();
  float heat = 0;
  AnimationCurve bats = AnimationCurve{{0, 0, 0, 0}};
  std::optional<AnimationCurve> shown = {};
};

AnimationClipPtr Clip(const PoseRow<Wings>& row) {
  const Wings& w = row.pose;
  float length = row.length;
  auto clip = AnimationClip::Create("Boss D " + row.name, length, row.loop);
  AnimationCurve left = row.loop ? AnimationCurve{{0, w.wingA, 0, 0}, {length / 2, w.wingB, 0, 0}, {length, w.wingA, 0, 0}}
                                 : AnimationCurve::EaseInOut(0, w.wingA, length, w.wingB);
  AnimationCurve right;
  for (const Keyframe& k : left.keys()) right.AddKey({k.time, -k.value, -k.inTangent, -k.outTangent});
  clip->SetCurve(kFigure + "/Wing L", AnimatedProperty::LocalRotation, left);
  clip->SetCurve(kFigure + "/Wing R", AnimatedProperty::LocalRotation, right);
  clip->SetCurve(kFigure + "/Torso", AnimatedProperty::LocalScaleY, AnimationCurve{{0, 1, 0, 0}, {length, w.stretch, 0, 0}});
  Color c = Color::Lerp(Color::White(), w.tint, w.heat);
  clip->SetCurve(kFigure + "/Torso", AnimatedProperty::ColorR, AnimationCurve{{0, c.r, 0, 0}});
  clip->SetCurve(kFigure + "/Torso", AnimatedProperty::ColorG, AnimationCurve{{0, c.g, 0, 0}});
  clip->SetCurve(kFigure + "/Torso", AnimatedProperty::ColorB, AnimationCurve{{0, c.b, 0, 0}});
  clip->SetCurve("Death Bats", AnimatedProperty::Active, w.bats);
  if (w.shown) clip->SetCurve(kFigure, AnimatedProperty::Active, *w.shown);
  return clip;
}

const Color kWarm{1, 0.6f, 0.4f, 1};
const Color kPale{0.8f, 0.8f, 1, 1};

// Any-state order is priority: death, the summoning, flight, the attack steps, then rest.
enum Rank { kDead, kCallBats, kFly, kAttack, kRest };

/// An attack's pose: taken on the ground when "Mode" and "Step" name it.
BattleParts::PoseEntry OnStep(int mode, int step) {
  return Any(kAttack, {Is("Mode", mode), Is("Step", step), IfNot("Fly"), IfNot("CallBats")});
}

/// The death's poses, one per step of mode 100.
BattleParts::PoseEntry Dying(int step) { return Any(kDead, {Is("Mode", 100), Is("Step", step)}); }

}  // namespace

AnimatorControllerPtr BossController() {
  auto c = AnimatorController::Create("Stage D Boss");
  c->AddInt("Mode").AddInt("Step").AddBool("Fly").AddBool("CallBats");
  const std::vector<PoseRow<Wings>> rows{
      {"Idle", 0.8f, true, {5, 25}, {}, {Any(kRest, {Is("Step", 0), IfNot("Fly"), IfNot("CallBats"), Not("Mode", 100)})}},
      {"Fly", 0.3f, true, {-25, 35, 1.05f}, {}, {Any(kFly, {If("Fly"), IfNot("CallBats"), Not("Mode", 100)})}},
      {"Call Bats", 0.25f, true, {45, 60, 1.15f, kPale, 0.5f}, {}, {Any(kCallBats, {If("CallBats"), Not("Mode", 100)})}},
      // The attack poses, by "Mode" and "Step": the bats gathered, then sent;
      {"Attack 1.1", 0.5f, false, {10, 50, 1.1f, kWarm, 0.3f}, {}, {OnStep(1, 1)}},
      {"Attack 1.2", 0.5f, false, {50, -20, 0.95f, kWarm, 0.5f}, {}, {OnStep(1, 2)}},
      // the mouth opens and closes, then the rings;
      {"Attack 2.1", 0.5f, false, {0, -30, 1.1f, kWarm, 0.4f}, {}, {OnStep(2, 1)}},
      {"Attack 2.3", 0.5f, false, {-30, 10, 1, kWarm, 0.2f}, {}, {OnStep(2, 3)}},
      {"Attack 2.4", 0.4f, true, {40, 70, 1.2f, kWarm, 0.6f}, {}, {OnStep(2, 4)}},
      // the ring is called, released;
      {"Attack 3.1", 0.5f, false, {20, 70, 1.1f, kWarm, 0.3f}, {}, {OnStep(3, 1)}},
      {"Attack 3.3", 0.5f, false, {70, 15, 1, kWarm, 0.2f}, {}, {OnStep(3, 3)}},
      // the beams, then rest;
      {"Attack 4.1", 0.4f, true, {60, 80, 1.2f, kWarm, 0.5f}, {}, {OnStep(4, 1)}},
      {"Attack 4.2", 0.5f, false, {80, 15, 1, kWarm, 0.2f}, {}, {OnStep(4, 2)}},
      // landed, taking off.
      {"Attack 5.3", 0.5f, false, {-40, -50, 0.85f, kWarm, 0}, {}, {OnStep(5, 3)}},
      {"Attack 5.4", 0.5f, false, {-50, 40, 1.1f, kWarm, 0}, {}, {OnStep(5, 4)}},
      // The death: a shudder, the wings drop and the bats pour out, then the body bursts.
      {"Dead 0", 0.1f, true, {10, 20}, {}, {Dying(0)}},
      {"Dead 1", 2.2f, false, {10, -70, 0.8f, Color::Black(), 0.5f, AnimationCurve{{0, 0, 0, 0}, {0.3f, 0, 0, 0}, {0.31f, 1, 0, 0}}},
       {}, {Dying(1)}},
      {"Dead 2", 0.6f, false,
       {-70, -80, 1.4f, Color::Black(), 0.6f, AnimationCurve{{0, 1, 0, 0}},
        AnimationCurve{{0, 1, 0, 0}, {0.4f, 1, 0, 0}, {0.41f, 0, 0, 0}}},
       {{0.4f, "DeadBubble"}}, {Dying(2)}},
  };
  AddPoseRows(*c, rows, Clip);
  c->defaultState = "Idle";
  return c;
}

GameObject* BuildBossTemplate(Transform* parent) {
  GameObject* root = BattleParts::Template("Boss D", parent);
  root->SetLayer(LayerMask::NameToLayer("Logic"));
  root->SetTag("Boss");
  auto* boss = root->AddComponent<D::Boss>();
  boss->insideCheck = false;  // it flies well beyond the floor when it crosses the arena
  auto* box = root->AddComponent<BoxCollider2D>();
  box->SetSize({2, 2.2f});
  box->SetOffset({0, 1.2f});
  box->SetIsTrigger(true);
  boss->box = box;
  boss->alpha = root->AddComponent<AlphaGroup>();
  boss->animator = root->AddComponent<Animator>();
  boss->animator->SetController(BossController());
  boss->flySpeed = 5;
  boss->audioFlapWing = Blip("Wing Flap", 140, 0.12f);
  boss->audioBatSound = Blip("Bat Squeak", 1400, 0.05f);
  boss->audioBullet = Blip("Bat Shot", 700, 0.06f);

  // The shadow stays on the ground while the body rises.
  GameObject* shadowGo = GameObject::Create("Shadow", root->transform());
  boss->shadowScale = shadowGo->transform();
  boss->shadowAlpha = shadowGo->AddComponent<AlphaGroup>();
  SpriteRenderer* shadow = Shape(shadowGo->transform(), "Sprite", Sprite::Circle("Boss D Shadow", 2.2f, {0, 0, 0, 0.4f}), -1);
  shadow->transform()->SetLocalScale({1, 0.35f, 1});

  BattleParts::BossRig rig = BattleParts::BuildBossRig(root, boss);
  GameObject* floatGo = GameObject::Create("Float", rig.scaler);
  auto* bob = floatGo->AddComponent<D::BatFloat>();
  bob->flyY = 0.35f;
  bob->flyDur = 2.5f;
  boss->batFloat = bob;
  GameObject* flip = GameObject::Create("Flip", floatGo->transform());
  boss->flip = flip->transform();
  GameObject* hide = GameObject::Create("Fly Hide", flip->transform());
  boss->flyHide = hide;
  Figure normal = BuildFigure(hide->transform(), "Body Normal", true, Palette::kBoss, 10);
  // Seen head on while flying toward the hero, from behind while flying away.
  Figure front = BuildFigure(hide->transform(), "Body Front", true, Color::Lerp(Palette::kBoss, Color::White(), 0.12f), 35);
  Figure back = BuildFigure(hide->transform(), "Body Back", false, Color::Lerp(Palette::kBoss, Color::Black(), 0.3f), 35);
  front.torso->transform()->parent()->gameObject()->SetActive(false);
  back.torso->transform()->parent()->gameObject()->SetActive(false);
  SpriteRenderer* overlay = Part(normal.torso->transform()->parent(), "Flash", normal.torso->sprite, {0, 0.2f}, 13);
  overlay->SetSharedMaterial(std::make_shared<Material>("Flash"));
  auto* flash = hide->AddComponent<BodyFlash>();
  flash->body = normal.torso;
  flash->sprite = overlay;
  flash->duration = 0.25f;
  boss->flash = flash;

  // The streak of the fly-bys: a long dart, turned along the flight.
  GameObject* streak = GameObject::Create("Fly Body", floatGo->transform());
  Part(streak->transform(), "Dart", Sprite::Polygon("Boss D Streak", {{0, 2.2f}, {-0.5f, 0}, {0, -1.6f}, {0.5f, 0}}, Palette::kBoss), {0, 1}, 10);
  Part(streak->transform(), "Eye", Sprite::Circle("Boss D Eye", 0.16f, Palette::kEye), {0, 2.4f}, 11);
  streak->SetActive(false);
  boss->flyBody = streak;

  GameObject* mouth = GameObject::Create("Mouth", floatGo->transform());
  mouth->transform()->SetLocalPosition({0, 1.55f, 0});

  // Only the lower body takes hits while landed.
  GameObject* land = GameObject::Create("Box Land", root->transform());
  auto* landBox = land->AddComponent<BoxCollider2D>();
  landBox->SetSize({2.2f, 1.2f});
  landBox->SetOffset({0, 0.6f});
  landBox->SetIsTrigger(true);
  boss->boxLand = landBox;

  // The boss's patch of trampled grass, kept under the floor, and the world it carries into the
  // arena: anchors, paths and the worlds of its bats and bullets.
  GameObject* ground = GameObject::Create("Ground", root->transform());
  Shape(ground->transform(), "Patch", Sprite::Circle("Boss D Patch", 3, Color::Lerp(Palette::kGrass, Color::Black(), 0.3f)), 1);
  boss->ground = ground->transform();
  GameObject* extra = GameObject::Create("Extra World", root->transform());
  boss->extraWorld = extra->transform();
  extra->AddComponent<AlphaGroup>();
  Transform* anchors = GameObject::Create("Anchors", extra->transform())->transform();
  boss->center = Anchor(anchors, "Center", {0, 0});
  boss->top = Anchor(anchors, "Top", {0, 6});
  boss->bottom = Anchor(anchors, "Bottom", {0, -6});
  boss->left = Anchor(anchors, "Left", {-6, 0});
  boss->right = Anchor(anchors, "Right", {6, 0});
  boss->topLeft = Anchor(anchors, "Top Left", {-5, 5});
  boss->topRight = Anchor(anchors, "Top Right", {5, 5});
  boss->bottomLeft = Anchor(anchors, "Bottom Left", {-5, -5});
  boss->bottomRight = Anchor(anchors, "Bottom Right", {5, -5});
  boss->edge = CirclePath(extra->transform(), "Edge", {0, 0}, {7.5f, 8.5f});

  GameObject* bats = GameObject::Create("Bats World", extra->transform());
  auto* batsWorld = bats->AddComponent<D::BatsWorld>();
  for (FrameAnimator* a : BuildBatAnimators(bats)) batsWorld->animators.emplace_back(a);
  boss->batsWorld = batsWorld;
  GameObject* bullets = GameObject::Create("Bullet World", extra->transform());
  auto* bulletWorld = bullets->AddComponent<D::BulletWorld>();
  bulletWorld->animator = BuildBulletAnimator(bullets);
  boss->bulletWorld = bulletWorld;

  // ---- the actions, in registration order ----
  auto* move = root->AddComponent<D::MoveA>();
  move->chance = 0.5f;
  move->attackFreeze = 0.3f;
  move->bodyNormal = normal.torso->transform()->parent()->gameObject();
  move->bodyFront = front.torso->transform()->parent()->gameObject();
  move->bodyBack = back.torso->transform()->parent()->gameObject();

  auto* dash = root->AddComponent<D::AttackA>();
  dash->chance = 0.5f;
  dash->attackFreeze = 1;

  auto* shots = root->AddComponent<D::AttackB>();
  shots->chance = 0.5f;
  shots->attackFreeze = 0.6f;
  shots->mouth = mouth->transform();
  shots->modeA = CirclePath(extra->transform(), "Mode A", {0, 0}, {6, 6});
  shots->modeB = OpenPath(extra->transform(), "Mode B", {{-10, 4}, {-4, 5.5f}, {4, 5.5f}, {10, 4}});
  shots->modeC = OpenPath(extra->transform(), "Mode C", {{-7, -8}, {-5.5f, -3}, {-5.5f, 3}, {-7, 8}});

  auto* ring = root->AddComponent<D::AttackC>();
  ring->chance = 0.4f;
  ring->attackFreeze = 0.6f;
  ring->audioBlock = Blip("Bat Ring", 900, 0.3f);
  ring->splines.emplace_back(CirclePath(root->transform(), "Ring Near", {0, 1.2f}, {2.4f, 2.4f}));
  ring->splines.emplace_back(CirclePath(root->transform(), "Ring Far", {0, 1.2f}, {3.4f, 3.4f}));

  auto* beams = root->AddComponent<D::AttackD>();
  beams->chance = 0.35f;
  beams->attackFreeze = 0.6f;
  beams->audioBeam = Blip("Beams", 480, 0.3f);

  auto* cross = root->AddComponent<D::AttackE>();
  cross->chance = 0.3f;
  cross->attackFreeze = 0.6f;
  cross->shadowScale = boss->shadowScale;
  cross->shadowAlpha = boss->shadowAlpha;
  cross->flyHide = hide;
  cross->flyBody = streak;
  cross->audioFlyThough = BattleParts::Blip("Fly Through", 180, 1);
  cross->audioDropBomb = Blip("Drop Mine", 300, 0.08f);

  // ---- the death ----
  auto* die = root->AddComponent<D::BossDie>();
  die->boss = boss;
  die->body = normal.torso;
  ParticleSystem* deathBats = nullptr;
  die->effect = BuildDeathEffect(root->transform(), &deathBats);
  die->bats = deathBats;
  boss->bossDie = die;

  // ---- the store: every template the boss's actions copy ----
  GameObject* storeGo = BattleParts::Template("Store", root->transform());
  // Its own alpha group keeps the boss's from fading the templates.
  storeGo->AddComponent<AlphaGroup>();
  boss->store = storeGo->AddComponent<PrefabStore>();
  BattleParts::BuildChainLock(storeGo->transform());
  BuildBullet(storeGo->transform());
  GameObject* beam = BuildBeam(storeGo->transform());
  BuildBat(storeGo->transform(), beam);
  cross->prefabMine = BuildMine(storeGo->transform());
  return root;
}

}  // namespace Content::StageD
