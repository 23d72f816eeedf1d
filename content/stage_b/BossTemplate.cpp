// The stage-B boss in placeholder shapes: a slate-blue dog standing on its hind legs with a
// stone hammer, its body animator (every pose is the same figure squashed, leaned, its hammer
// swung and its colours warmed or paled), its six actions and the templates of its store.

#include <memory>
#include <string>
#include <vector>

#include "battle/BodyFlash.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/BossRig.h"
#include "content/battle_parts/Conditions.h"
#include "content/battle_parts/Curves.h"
#include "content/battle_parts/PoseTable.h"
#include "content/battle_parts/Scenery.h"
#include "content/stage_b/StageB.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "foundation/AlphaGroup.h"
#include "foundation/MapSfx.h"
#include "foundation/PrefabStore.h"
#include "foundation/SfxRap.h"
#include "stages/stage_b/Boss.h"
#include "stages/stage_b/BossBody.h"
#include "stages/stage_b/BossDie.h"
#include "stages/stage_b/CounterAttack.h"
#include "stages/stage_b/DashAttack.h"
#include "stages/stage_b/HammerAttack.h"
#include "stages/stage_b/JumpAttack.h"
#include "stages/stage_b/ThrowAttack.h"
#include "stages/stage_b/WalkClose.h"

namespace Content::StageB {

namespace {

using namespace Engine;
using BattleParts::AddPoseRows;
using BattleParts::Any;
using BattleParts::AnyOrSelf;
using BattleParts::AtEnd;
using BattleParts::Between;
using BattleParts::Blip;
using BattleParts::From;
using BattleParts::If;
using BattleParts::IfNot;
using BattleParts::Is;
using BattleParts::Not;
using BattleParts::PoseRow;
using BattleParts::Shape;
using BattleParts::Through;
using BattleParts::To;
namespace B = Game::StageB;

const Color kFur{0.42f, 0.48f, 0.62f, 1};    // slate blue
const Color kPale{0.82f, 0.88f, 1, 1};       // the counter stance's guard
const Color kSteel{0.5f, 0.52f, 0.56f, 1};   // the hammer's stone head
const Color kHot{1, 0.55f, 0.1f, 1};         // the hammer about to strike
const Color kDark{0.16f, 0.16f, 0.2f, 1};
/// The whole standing dog in one shape: the entrance's silhouette.
const std::vector<Vec2> kOutline{{-0.9f, 0}, {0.9f, 0}, {1, 1.9f}, {0.4f, 3}, {-0.8f, 3}, {-1.4f, 2.1f}};

/// One pose of the figure: how squashed it is, how far it leans forward, where its hammer points
/// (0 upright, 90 held out in front, 150 on the ground in front, negative raised behind), how hot
/// the hammer's head glows and how pale the fur is.
struct Pose {
  float t;
  float squash = 1;
  float lean = 0;
  float hammer = 30;
  float glow = 0;
  float pale = 0;
};

using Row = PoseRow<std::vector<Pose>>;

/// A clip of the figure through its row's poses; every clip keys every part, so no pose leaves a
/// part where another put it.
AnimationClipPtr Clip(const Row& row) {
  auto clip = AnimationClip::Create("Boss B " + row.name, row.length, row.loop);
  auto track = [&](const std::string& path, AnimatedProperty p, auto value) {
    std::vector<std::pair<float, float>> pts;
    for (const Pose& pose : row.pose) pts.push_back({pose.t, value(pose)});
    clip->SetCurve(path, p, Through(pts, Between::Straight));
  };
  track("", AnimatedProperty::LocalScaleY, [](const Pose& p) { return p.squash; });
  track("", AnimatedProperty::LocalRotation, [](const Pose& p) { return p.lean; });
  track("Hammer", AnimatedProperty::LocalRotation, [](const Pose& p) { return p.hammer; });
  track("Hammer/Maul", AnimatedProperty::ColorR, [](const Pose& p) { return Mathf::Lerp(kSteel.r, kHot.r, p.glow); });
  track("Hammer/Maul", AnimatedProperty::ColorG, [](const Pose& p) { return Mathf::Lerp(kSteel.g, kHot.g, p.glow); });
  track("Hammer/Maul", AnimatedProperty::ColorB, [](const Pose& p) { return Mathf::Lerp(kSteel.b, kHot.b, p.glow); });
  track("", AnimatedProperty::ColorR, [](const Pose& p) { return Mathf::Lerp(kFur.r, kPale.r, p.pale); });
  track("", AnimatedProperty::ColorG, [](const Pose& p) { return Mathf::Lerp(kFur.g, kPale.g, p.pale); });
  track("", AnimatedProperty::ColorB, [](const Pose& p) { return Mathf::Lerp(kFur.b, kPale.b, p.pale); });
  return clip;
}

// The order of the ways out of Idle: the pose, the landing, the walk, then the actions' poses.
enum FromIdle { kPose, kLand, kWalk, kAction };

/// An action's pose: entered from Idle when "Mode" and "Step" name it, and back to Idle as soon as
/// either changes.
Row Action(int mode, int step, Row row) {
  row.enter.push_back(From("Idle", kAction, {Is("Mode", mode), Is("Step", step)}));
  row.exits.insert(row.exits.begin(), {To("Idle", {Not("Mode", mode)}), To("Idle", {Not("Step", step)})});
  return row;
}

}  // namespace

AnimatorControllerPtr BossBodyController() {
  auto c = AnimatorController::Create("Stage B Boss Body");
  c->AddInt("Mode").AddInt("Step").AddBool("Walk");
  for (const char* t : {"GotHit", "Fall", "Die", "Pose"}) c->AddTrigger(t);

  // Only the death and the counter's answer cut in from anywhere; every other pose is reached
  // from Idle, and goes back there when its mode or step changes.
  const std::vector<Row> rows{
      {"Idle", 1.2f, true, {{0}, {0.6f, 0.96f}, {1.2f}}},
      {"Walk", 0.5f, true, {{0, 1, 4, 25}, {0.25f, 0.94f, -2, 35}, {0.5f, 1, 4, 25}}, {{0, "OnWalkOpen"}, {0.25f, "OnWalkStep"}},
       {From("Idle", kWalk, {If("Walk"), Is("Mode", 0)})},
       {To("Pose", {If("Pose")}), To("Idle", {IfNot("Walk")}), To("Idle", {Not("Mode", 0)})}},
      Action(2, 2, {"Hammer Raise", 0.8f, false, {{0}, {0.4f, 1.05f, -6, -40, 0.5f}, {0.8f, 1.05f, -6, -40, 0.5f}}}),
      Action(2, 3, {"Hammer Wind", 1, false, {{0, 1.05f, -6, -40, 0.5f}, {1, 1.08f, -12, -70, 0.8f}}}),
      Action(2, 4, {"Hammer Slam", 0.75f, false, {{0, 1.05f, -8, -60, 0.9f}, {0.1f, 0.82f, 14, 150, 1}, {0.75f, 0.9f, 8, 140, 0.3f}},
                    {{0.1f, "OnHammerHit"}, {0.1f, "SfxHammer"}, {0.7f, "OnHammerEnd"}}}),
      Action(3, 1, {"Throw", 1, false, {{0}, {0.4f, 1.05f, -12, 0}, {0.5f, 1, 14, 60}, {1, 1, 4, 40}}, {{0.5f, "OnThrow"}}}),
      // The stance lasts longer than the action's 4.5 s, so the action's own deadline closes it.
      Action(4, 1, {"Counter", 5, false, {{0, 0.95f, 0, 90, 0, 0.6f}, {5, 0.95f, 0, 90, 0, 0.6f}},
                    {{0, "OnCounterStart"}, {5, "OnCounterEnd"}}}),
      {"Counter Hit", 0.3f, false, {{0, 1, 10, 90, 0, 1}, {0.15f, 1, 18, 160, 0.6f, 0.8f}, {0.3f, 1, 6, 120, 0, 0.3f}}, {},
       {AnyOrSelf(1, {If("GotHit")})}, {AtEnd("Idle")}},
      Action(4, 2, {"Laugh", 0.3f, true, {{0, 1, -5}, {0.15f, 0.92f, 5}, {0.3f, 1, -5}}}),
      Action(5, 1, {"Dash Ready", 0.4f, true, {{0, 0.9f, 12, -20}, {0.2f, 0.86f, 16, -20}, {0.4f, 0.9f, 12, -20}}}),
      Action(5, 2, {"Dash Run", 0.25f, true, {{0, 0.95f, 22, -30}, {0.125f, 0.9f, 26, -30}, {0.25f, 0.95f, 22, -30}}}),
      Action(5, 3, {"Dash End", 0.5f, false, {{0, 0.9f, 22, -30}, {0.5f}}}),
      Action(6, 1, {"Crouch", 0.5f, false, {{0}, {0.5f, 0.78f, 0, -10}}, {{0, "OnJump"}}}),
      Action(6, 2, {"Jump Ready", 0.3f, true, {{0, 0.75f, 0, -10}, {0.15f, 0.72f, 0, -10}, {0.3f, 0.75f, 0, -10}}}),
      Action(6, 3, {"Jump Lift", 0.5f, false, {{0, 0.75f, 0, -10}, {0.5f, 1.2f, 0, -40}}}),
      Action(6, 4, {"Jump Fall", 0.5f, false, {{0, 1.15f, 0, -60, 0.6f}, {0.5f, 1.15f, 0, -60, 0.6f}}}),
      {"Land", 0.4f, false, {{0, 0.7f, 6, 150, 0.8f}, {0.4f, 1, 0, 60}}, {},
       {From("Idle", kLand, {If("Fall")}), From("Jump Fall", 0, {If("Fall")})}, {AtEnd("Idle")}},
      {"Die", 1, false, {{0}, {1, 0.85f, -20, 160, 0, 0.5f}}, {{1, "OnReadyDie"}}, {Any(0, {If("Die")})}},
      {"Pose", 0.8f, false, {{0}, {0.3f, 1.08f, -6, -60, 0.5f}, {0.5f, 0.85f, 12, 150, 1}, {0.8f, 0.9f, 8, 140, 0.2f}},
       {{0.5f, "SfxMoe"}, {0.8f, "OnAnimateEnd"}}, {From("Idle", kPose, {If("Pose")})}, {AtEnd("Idle")}},
  };
  AddPoseRows(*c, rows, Clip);
  c->defaultState = "Idle";
  return c;
}

namespace {

SpriteRenderer* Part(Transform* parent, const std::string& name, SpritePtr sprite, int order, Vec2 at) {
  SpriteRenderer* r = Shape(parent, name, std::move(sprite), order);
  r->SetSortingLayerName("Roles");
  r->transform()->SetLocalPosition({at.x, at.y, 0});
  return r;
}

/// A trigger box on its own inactive child, for an action's hit area.
template <class C>
C* Area(Transform* parent, const std::string& name, Vec2 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  C* c = go->AddComponent<C>();
  c->SetIsTrigger(true);
  go->SetActive(false);
  return c;
}

SpritePtr Torso(const std::string& name, Vec2 size, Color color) {
  SpritePtr s = Sprite::Box(name, size, color);
  s->pivot = {0.5f, 0};
  return s;
}

/// The dog, facing left: legs, tail, torso (on the body object itself), head with ear, eye and
/// snout, and the hammer held in front.
void BuildFigure(GameObject* bodyGo, B::BossBody* body) {
  Transform* t = bodyGo->transform();
  SpriteRenderer* torso = bodyGo->AddComponent<SpriteRenderer>();
  torso->sprite = Torso("Boss B Torso", {1.6f, 1.8f}, Color::White());
  torso->color = kFur;
  torso->sortingOrder = 10;
  torso->SetSortingLayerName("Roles");
  Color legs = Color::Lerp(kFur, kDark, 0.35f);
  Part(t, "Leg Back", Sprite::Box("Boss B Leg", {0.45f, 0.7f}, legs), 9, {0.45f, 0.05f});
  Part(t, "Leg Front", Sprite::Box("Boss B Leg", {0.45f, 0.7f}, legs), 11, {-0.45f, 0.05f});
  Part(t, "Tail", Sprite::Polygon("Boss B Tail", {{0, 0}, {0.7f, 0.5f}, {0.6f, 0.7f}}, legs), 9, {0.75f, 0.9f});
  Part(t, "Belly", Sprite::Box("Boss B Belly", {0.9f, 1}, Color::Lerp(kFur, Color::White(), 0.35f)), 11, {-0.25f, 0.8f});
  SpriteRenderer* head = Part(t, "Head", Sprite::Circle("Boss B Head", 1.3f, kFur), 12, {-0.35f, 2.25f});
  Transform* h = head->transform();
  Part(h, "Ear", Sprite::Polygon("Boss B Ear", {{-0.25f, 0}, {0.25f, 0}, {0.1f, 0.6f}}, legs), 11, {0.25f, 0.45f});
  Part(h, "Snout", Sprite::Box("Boss B Snout", {0.55f, 0.4f}, Color::Lerp(kFur, Color::White(), 0.25f)), 13, {-0.6f, -0.15f});
  Part(h, "Nose", Sprite::Circle("Boss B Nose", 0.2f, kDark), 14, {-0.85f, -0.05f});
  Part(h, "Eye", Sprite::Circle("Boss B Eye", 0.28f, Color::White()), 13, {-0.3f, 0.15f});
  Part(h, "Pupil", Sprite::Circle("Boss B Pupil", 0.14f, kDark), 14, {-0.35f, 0.15f});

  // The hammer turns about the front paw.
  GameObject* hammer = GameObject::Create("Hammer", t);
  hammer->transform()->SetLocalPosition({-0.8f, 1.1f, 0});
  hammer->transform()->SetLocalEulerAngles({0, 0, 30});
  SpritePtr handle = Sprite::Box("Boss B Handle", {0.18f, 1.6f}, {0.45f, 0.36f, 0.3f, 1});
  handle->pivot = {0.5f, 0.1f};
  Part(hammer->transform(), "Handle", handle, 15, {0, 0});
  Part(hammer->transform(), "Maul", Sprite::Box("Boss B Maul", {1, 0.65f}, Color::White()), 16, {0, 1.35f})->color = kSteel;
  Part(hammer->transform(), "Paw", Sprite::Circle("Boss B Paw", 0.35f, legs), 17, {0, 0});

  // The hit flash over the torso.
  SpriteRenderer* overlay = Part(t, "Flash", torso->sprite, 18, {0, 0});
  overlay->SetSharedMaterial(std::make_shared<Material>("Flash"));
  auto* flash = bodyGo->AddComponent<BodyFlash>();
  flash->body = torso;
  flash->sprite = overlay;
  flash->duration = 0.25f;
  body->bodyFlash = flash;
}

}  // namespace

GameObject* BuildBossTemplate(Transform* parent) {
  GameObject* root = BattleParts::Template("Boss B", parent);
  root->SetLayer(LayerMask::NameToLayer("Logic"));
  root->SetTag("Boss");
  auto* boss = root->AddComponent<B::Boss>();
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetFreezeRotation(true);
  auto* box = root->AddComponent<BoxCollider2D>();
  box->SetSize({2, 2.8f});
  box->SetOffset({0, 1.3f});
  box->SetIsTrigger(true);
  boss->box = box;
  boss->alpha = root->AddComponent<AlphaGroup>();
  boss->audioMoveStep = Blip("Boss B Step", 70, 0.12f);
  boss->audioHammerDown = Blip("Hammer Down", 55, 0.3f);
  boss->audioMoe = Blip("Moe", 180, 0.4f);
  boss->audioStone = Engine::AudioClip::Noise("Stone", 0.8f);

  BattleParts::BossRig rig = BattleParts::BuildBossRig(root, boss, std::nullopt);
  GameObject* bodyGo = GameObject::Create("Body", rig.scaler);
  auto* body = bodyGo->AddComponent<B::BossBody>();
  boss->body = body;
  body->boss = boss;
  body->animator = bodyGo->AddComponent<Animator>();
  body->animator->SetController(BossBodyController());
  boss->animator = body->animator;
  boss->sfx = bodyGo->AddComponent<MapSfx>();
  BuildFigure(bodyGo, body);

  // The entrance's silhouette: the whole dog in one shape over the figure.
  SpriteRenderer* black = Part(bodyGo->transform(), "Silhouette", Sprite::Polygon("Boss B Silhouette", kOutline, kFur), 30, {0, 0});
  black->gameObject()->SetActive(false);
  boss->walkInBlackBody = black;

  SpriteRenderer* shadow = Shape(root->transform(), "Shadow", Sprite::Circle("Boss B Shadow", 2.4f, {0, 0, 0, 0.35f}), -1);
  shadow->transform()->SetLocalScale({1, 0.4f, 1});

  // ---- the actions, in registration order ----
  auto* hammer = root->AddComponent<B::HammerAttack>();
  hammer->chance = 0.6f;
  hammer->attackFreeze = 0.5f;
  auto* hammerArea = Area<CircleCollider2D>(rig.scaler, "Hammer Area", {-1.5f, 0.4f});
  hammerArea->SetRadius(1.4f);
  hammer->hammerRing = hammerArea;
  hammer->audioStore = Blip("Hammer Raise", 140, 0.25f);

  auto* jump = root->AddComponent<B::JumpAttack>();
  jump->chance = 0.4f;
  jump->attackFreeze = 0.6f;
  jump->shadow = shadow->gameObject();
  jump->jumpHigh = 6;
  jump->fallSprite = Torso("Boss B Torso Falling", {1.3f, 2.2f}, Color::White());
  auto* land = Area<CircleCollider2D>(root->transform(), "Land Area", {0, 0.3f});
  land->SetRadius(1.8f);
  jump->landArea = land;
  jump->audioJump = Blip("Boss B Jump", 200, 0.2f);
  jump->audioLand = Blip("Boss B Land", 50, 0.35f);

  auto* dash = root->AddComponent<B::DashAttack>();
  dash->chance = 0.4f;
  dash->attackFreeze = 0.6f;
  auto* dashArea = Area<BoxCollider2D>(root->transform(), "Dash Area", {0, 1.2f});
  dashArea->SetSize({2.2f, 2.4f});
  dashArea->SetEnabled(false);  // shown from the wind-up, live only while a dash moves
  dash->area = dashArea;
  dash->audioHitWall = Blip("Hit Wall", 80, 0.2f);
  // A dash of length L takes L x 16 / v seconds: at 400 (about 25 units a second) the eight
  // dashes take some 3.5 s, and the whole attack, wind-up and rests included, about as long as
  // a triple hammer slam.
  dash->veocity = 400;
  GameObject* runGo = GameObject::Create("Run Sound", root->transform());
  auto* run = runGo->AddComponent<Game::SfxRap>();
  run->clip = Blip("Boss B Run", 100, 0.08f);
  run->every = 0.2f;
  run->SetEnabled(false);
  dash->audioRun = run;

  auto* counter = root->AddComponent<B::CounterAttack>();
  counter->chance = 0.35f;
  counter->attackFreeze = 0.5f;
  counter->SetEnabled(false);
  auto* guard = Area<BoxCollider2D>(root->transform(), "Counter Area", {0, 1.3f});
  guard->SetSize({3.2f, 3.4f});
  counter->area = guard;
  auto* back = Area<BoxCollider2D>(root->transform(), "Counter Back", {0, 0});
  back->SetSize({1.2f, 1.2f});
  counter->back = back;
  GameObject* yellowGo = GameObject::Create("Yellow", bodyGo->transform());
  Part(yellowGo->transform(), "Glow", Torso("Boss B Yellow", {1.9f, 2.1f}, {1, 0.9f, 0.2f, 0.85f}), 19, {0, -0.1f});
  auto* yellow = yellowGo->AddComponent<AlphaGroup>();
  yellow->alpha = 0;
  counter->hitYellow = yellow;
  counter->audioCounter = Blip("Counter", 520, 0.15f);
  counter->audioLaugh = Blip("Laugh", 240, 0.5f);

  auto* toss = root->AddComponent<B::ThrowAttack>();
  toss->chance = 0.5f;
  toss->attackFreeze = 0.5f;

  auto* walk = root->AddComponent<B::WalkClose>();
  walk->chance = 0.4f;
  walk->attackFreeze = 0.2f;

  // ---- the death, inactive until the boss dies ----
  // On the body, so the stone leans and squashes with the death's last pose; its shape covers
  // the dog and the hammer lying in front of it in that pose.
  GameObject* dieGo = GameObject::Create("Die", bodyGo->transform());
  auto* die = dieGo->AddComponent<B::BossDie>();
  die->boss = boss;
  die->body = body;
  const std::vector<Vec2> deadOutline{{-0.9f, -0.65f}, {0.68f, -0.3f}, {0.9f, 0},       {1.45f, 1.4f},
                                      {0.4f, 3.35f},   {-0.8f, 3.35f}, {-1.4f, 2.1f}, {-1.85f, -0.3f}};
  SpriteRenderer* stone = Part(dieGo->transform(), "Stone", Sprite::Polygon("Boss B Stone", deadOutline, {0.55f, 0.55f, 0.58f, 1}), 31, {0, 0});
  auto stoneMaterial = std::make_shared<Material>("Stone");
  stoneMaterial->SetFloat("_Progress", 0);
  stone->SetSharedMaterial(stoneMaterial);
  stone->gameObject()->SetActive(false);
  die->stone = stone;
  dieGo->SetActive(false);
  boss->diePlay = die;

  // ---- the store: every template the boss copies ----
  GameObject* storeGo = GameObject::Create("Store", root->transform());
  storeGo->AddComponent<AlphaGroup>();  // its own, so the boss's fades leave the templates alone
  boss->store = storeGo->AddComponent<PrefabStore>();
  BattleParts::BuildChainLock(storeGo->transform());
  BuildHammerRing(storeGo->transform());
  BuildJumpUp(storeGo->transform());
  BuildLandCrack(storeGo->transform());
  BuildNail(storeGo->transform());
  storeGo->SetActive(false);
  return root;
}

}  // namespace Content::StageB
