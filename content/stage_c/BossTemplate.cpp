// The stage-C cat in placeholder shapes: a violet cat's head with ears and eyes peering over its
// table, the idle paws on the table, the slam, sweep and beam groups, the faces, the eight
// actions and, in its store, the templates its actions copy.

#include <memory>
#include <string>

#include "battle/BodyFlash.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/BossRig.h"
#include "content/battle_parts/Scenery.h"
#include "content/stage_c/Parts.h"
#include "content/stage_c/StageC.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "engine/render/Lines.h"
#include "engine/render/Renderer.h"
#include "engine/render/Spline.h"
#include "foundation/AlphaGroup.h"
#include "foundation/PrefabStore.h"
#include "stages/stage_c/AngrySign.h"
#include "stages/stage_c/AttackA.h"
#include "stages/stage_c/AttackB.h"
#include "stages/stage_c/AttackC.h"
#include "stages/stage_c/AttackD.h"
#include "stages/stage_c/AttackE.h"
#include "stages/stage_c/AttackF.h"
#include "stages/stage_c/BeamPath.h"
#include "stages/stage_c/Boss.h"
#include "stages/stage_c/CatAngry.h"
#include "stages/stage_c/CatBeam.h"
#include "stages/stage_c/CatDown.h"
#include "stages/stage_c/CatEvent.h"
#include "stages/stage_c/CatHide.h"
#include "stages/stage_c/CatHit.h"
#include "stages/stage_c/EyesFront.h"
#include "stages/stage_c/HandA.h"
#include "stages/stage_c/HandB.h"
#include "stages/stage_c/HandIdle.h"
#include "stages/stage_c/HideMoment.h"
#include "stages/stage_c/LookFront.h"

namespace Content::StageC {

using namespace Engine;
using BattleParts::Blip;
using BattleParts::Shape;
namespace C = Game::StageC;

namespace {

const Color kFur{0.52f, 0.36f, 0.72f, 1};
const Color kPink{0.95f, 0.62f, 0.8f, 1};
const Color kDanger{1, 0.45f, 0.15f, 1};
const Color kHot{1, 0.8f, 0.25f, 1};

// The cat is drawn among the floor and the table, behind them: it sinks out of view behind the
// table and below the floor's far edge, while its paws on the table show in front.
constexpr const char* kCatLayer = "Background";

SpriteRenderer* Roles(SpriteRenderer* r) {
  r->SetSortingLayerName("Roles");
  return r;
}

SpriteRenderer* Part(Transform* parent, const std::string& name, SpritePtr sprite, Vec2 at, int order) {
  SpriteRenderer* r = Roles(Shape(parent, name, std::move(sprite), order));
  r->transform()->SetLocalPosition({at.x, at.y, 0});
  return r;
}

/// A white overlay over `body` that flashes when it is hit.
::BodyFlash* Flash(SpriteRenderer* body) {
  SpriteRenderer* overlay = Shape(body->transform(), "Flash", body->sprite, body->sortingOrder + 1);
  overlay->SetSortingLayerName("Roles");
  overlay->SetSharedMaterial(std::make_shared<Material>("Flash"));
  auto* flash = body->gameObject()->AddComponent<::BodyFlash>();
  flash->body = body;
  flash->sprite = overlay;
  flash->duration = 0.25f;
  return flash;
}

/// A trigger on "Logic" tagged "Boss" under `parent`: what taps and strikes find.
template <class T>
T* LogicArea(Transform* parent, const char* name, Vec2 at) {
  return LogicTrigger<T>(parent, name, at, "Boss");
}

/// A paw shape: pad and three toes in `color`, pink beans when `beans`.
GameObject* PawShape(Transform* parent, const std::string& name, float size, Color color, bool beans, int order) {
  GameObject* go = GameObject::Create(name, parent);
  Roles(Shape(go->transform(), "Pad", Sprite::Circle(name + " Pad", size, color), order));
  for (int i = -1; i <= 1; ++i) {
    SpriteRenderer* toe = Roles(Shape(go->transform(), "Toe", Sprite::Circle(name + " Toe", size * 0.4f, color), order));
    toe->transform()->SetLocalPosition({0.32f * size * static_cast<float>(i), 0.45f * size, 0});
    if (beans) {
      SpriteRenderer* bean = Roles(Shape(toe->transform(), "Bean", Sprite::Circle(name + " Bean", size * 0.18f, kPink), order + 1));
      (void)bean;
    }
  }
  return go;
}

C::HandIdle* IdlePaw(Transform* parent, C::Boss* boss, const char* name, float x) {
  GameObject* go = GameObject::Create(name, parent);
  auto* paw = go->AddComponent<C::HandIdle>();
  paw->style = C::HandIdle::Style::UnderTable;
  // Heights against the table: on it the paw shows in front, below it behind.
  paw->yTable = 0.3f;
  paw->yOnAir = 1.2f;
  paw->yUnder = -0.6f;
  go->transform()->SetLocalPosition({x, paw->yUnder, 0});
  auto* group = go->AddComponent<SortingGroup>();
  group->SetSortingLayerName(kCatLayer);
  group->sortingOrder = paw->layerUnder;
  paw->sorting = group;
  GameObject* art = PawShape(go->transform(), "Paw", 1.3f, kFur, true, 1);
  SpriteRenderer* pad = art->GetComponentInChildren<SpriteRenderer>(true);
  paw->hand = pad;

  auto* area = LogicArea<CircleCollider2D>(go->transform(), "Hit", {0, -0.2f});
  area->SetRadius(0.9f);
  auto* hit = area->gameObject()->AddComponent<C::CatHit>();
  hit->area = area;
  hit->damageMulit = 1;
  hit->flash.emplace_back(Flash(pad));
  paw->hit = hit;
  boss->hitAreas.emplace_back(hit);

  GameObject* wallGo = GameObject::Create("Wall", go->transform());
  wallGo->SetLayer(LayerMask::NameToLayer("Walls"));
  auto* wall = wallGo->AddComponent<BoxCollider2D>();
  wall->SetSize({1.4f, 0.6f});
  paw->wall = wall;
  return paw;
}

/// A slamming paw: faint while raised (the warning), solid and warm where it lands.
C::HandA* SlamPaw(Transform* parent, const char* name, float x) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({x, kTableTop, 0});
  auto* paw = go->AddComponent<C::HandA>();
  GameObject* up = PawShape(go->transform(), "Up", 2.2f, kDanger.WithAlpha(0.35f), false, 6);
  up->transform()->SetLocalPosition({0, 1.8f, 0});
  paw->up = up;
  GameObject* down = PawShape(go->transform(), "Down", 2.6f, kDanger, false, 6);
  down->transform()->SetLocalPosition({0, -1.6f, 0});
  down->SetActive(false);
  paw->down = down;
  paw->onTable = GameObject::Create("On Table", parent);
  GameObject* boxGo = GameObject::Create("Box", go->transform());
  boxGo->transform()->SetLocalPosition({0, -2, 0});
  auto* box = boxGo->AddComponent<BoxCollider2D>();
  box->SetSize({3.2f, 3});
  box->SetIsTrigger(true);
  boxGo->SetActive(false);
  paw->box = box;
  go->SetActive(false);
  return paw;
}

/// A sweeping arm turning about its shoulder; the paw at its end is warm, the arm a paler warm.
C::HandB* SweepPaw(Transform* parent, const char* name, float x, float angleA, float angleB, Vec2 knock) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({x, kTableTop + 0.3f, 0});
  auto* paw = go->AddComponent<C::HandB>();
  paw->angleA = angleA;
  paw->angleB = angleB;
  paw->swingTime = 0.3f;
  paw->curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  paw->knockDir = knock;
  // Long enough to sweep the whole floor below the table, down to its near edge.
  constexpr float kReach = 11;
  // Wide enough that its far end, the fastest part, passes over no spot between two frames.
  auto arm = Sprite::Box("Sweep Arm", {2, kReach}, kDanger.WithAlpha(0.75f));
  arm->pivot = {0.5f, 1};
  Roles(Shape(go->transform(), "Arm", arm, 6));
  GameObject* end = PawShape(go->transform(), "Paw", 2.6f, kDanger, false, 7);
  end->transform()->SetLocalPosition({0, -kReach, 0});
  end->transform()->SetLocalRotation(180);
  GameObject* boxGo = GameObject::Create("Box", go->transform());
  boxGo->transform()->SetLocalPosition({0, -(kReach + 2.2f) / 2, 0});
  auto* box = boxGo->AddComponent<BoxCollider2D>();
  box->SetSize({2.4f, kReach - 1.8f});
  box->SetIsTrigger(true);
  paw->box = box;
  go->SetActive(false);
  return paw;
}

C::CatBeam* Laser(Transform* parent, const char* name, Vec2 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  auto* beam = go->AddComponent<C::CatBeam>();
  beam->head = Part(go->transform(), "Head", Sprite::Circle("Laser Glow", 0.8f, kHot), {0, 0}, 9);
  auto body = Sprite::Box("Laser", {1, 1}, kDanger);
  body->pivot = {0.5f, 1};
  SpriteRenderer* laser = Part(go->transform(), "Laser", body, {0, 0}, 8);
  laser->drawMode = SpriteDrawMode::Sliced;
  laser->size = {beam->width, 1};
  beam->laser = laser;
  beam->tail = Part(go->transform(), "Tail", Sprite::Circle("Laser End", 0.9f, kHot), {0, -1}, 9);
  return beam;
}

/// One track: a spline through `points` with straight handles, and its faint aim line.
BezierSpline* Track(Transform* parent, const char* name, std::vector<Vec2> points) {
  GameObject* go = GameObject::Create(name, parent);
  auto* spline = go->AddComponent<BezierSpline>();
  std::vector<BezierAnchor> anchors;
  for (Vec2 p : points) anchors.push_back({{p.x, p.y, 0}, {0, 0, 0}, {0, 0, 0}});
  spline->SetAnchors(anchors);
  auto* line = go->AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  std::vector<Vec3> at;
  for (Vec2 p : points) at.push_back({p.x, p.y, 0});
  line->SetPositions(at);
  line->startWidth = line->endWidth = 0.12f;
  line->startColor = line->endColor = kDanger.WithAlpha(0.3f);
  line->SetSortingLayerName("Default");
  return spline;
}

C::BeamPath* Path(Transform* parent, const char* name, std::vector<Vec2> left, std::vector<Vec2> right, float duration) {
  GameObject* go = GameObject::Create(name, parent);
  auto* path = go->AddComponent<C::BeamPath>();
  path->left = Track(go->transform(), "Left", std::move(left));
  path->right = Track(go->transform(), "Right", std::move(right));
  path->duration = duration;
  path->curve = AnimationCurve::Linear(0, 0, 1, 1);
  path->bomb = 8;
  path->scaleA = 0.85f;
  path->scaleB = 1.15f;
  go->SetActive(false);
  return path;
}

}  // namespace

GameObject* BuildBossTemplate(Transform* parent) {
  GameObject* root = BattleParts::Template("Boss C", parent);
  auto* boss = root->AddComponent<C::Boss>();
  boss->insideCheck = false;  // it sits behind its table, off the floor
  // The stage frames each floor level itself: strikes on the cat leave the framing alone.
  boss->zoomWhenHit = false;
  boss->alpha = root->AddComponent<AlphaGroup>();
  boss->audioMoe = Blip("Cat Moe", 520, 0.5f);
  boss->audioDie = Blip("Cat Die", 240, 1.2f);
  boss->audioDie2 = Blip("Cat Die Short", 330, 0.4f);
  // The core box: only the fallback aim point; hits land through the hit areas.
  auto* box = root->AddComponent<BoxCollider2D>();
  box->SetSize({5, 4});
  box->SetOffset({0, kHeadY});
  box->SetIsTrigger(true);
  boss->box = box;

  auto* hide = root->AddComponent<C::CatHide>();
  hide->alpha = boss->alpha;
  hide->useFade = true;
  hide->curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Deep enough that the whole head, ears and all, is behind the table.
  hide->outside = 6;
  // The cat comes down with the floor's far edge as the pieces fall (0.7 a level), so that its
  // paws resting on the table stay within a strike from the floor that is left.
  hide->top = {{0, 0}, {0, -kLevelDrop}, {0, -2 * kLevelDrop}, {0, -3 * kLevelDrop}};
  boss->catHide = hide;

  BattleParts::BossRig rig = BattleParts::BuildBossRig(root, boss, BattleParts::ChainShake{0.12f, 0.04f});
  GameObject* scaler = rig.scaler->gameObject();
  boss->catShake = rig.shake;

  // ---- the front body ----
  GameObject* front = GameObject::Create("Front", scaler->transform());
  boss->front = front;
  boss->side = GameObject::Create("Side", scaler->transform());
  boss->side->SetActive(false);
  auto* animator = front->AddComponent<Animator>();
  animator->SetController(CatController());
  boss->animator = animator;
  auto* events = front->AddComponent<C::CatEvent>();

  GameObject* head = GameObject::Create("Head", front->transform());
  head->transform()->SetLocalPosition({0, kHeadY, 0});
  auto* headGroup = head->AddComponent<SortingGroup>();
  headGroup->SetSortingLayerName(kCatLayer);
  headGroup->sortingOrder = -1;
  boss->sortHead = headGroup;
  SpriteRenderer* face = Part(head->transform(), "Face", Sprite::Circle("Cat Face", 5, kFur), {0, 0}, 0);
  boss->headFlash = Flash(face);
  boss->bodyFlash = boss->headFlash;
  for (int side = -1; side <= 1; side += 2) {
    float s = static_cast<float>(side);
    Part(head->transform(), "Ear", Sprite::Polygon("Cat Ear", {{-0.9f, 0}, {0.9f, 0}, {0.35f * s, 1.6f}}, kFur), {1.6f * s, 1.7f}, -1);
    Part(head->transform(), "Ear Inside", Sprite::Polygon("Cat Ear Inside", {{-0.5f, 0}, {0.5f, 0}, {0.2f * s, 1}}, kPink), {1.6f * s, 1.85f}, -1);
    Part(head->transform(), "Whisker", Sprite::Box("Cat Whisker", {1.6f, 0.06f}, {0.9f, 0.85f, 1, 1}), {2.1f * s, -0.6f}, 3);
  }
  Part(head->transform(), "Nose", Sprite::Polygon("Cat Nose", {{-0.25f, 0.1f}, {0.25f, 0.1f}, {0, -0.15f}}, kPink), {0, -0.5f}, 3);
  Part(head->transform(), "Muzzle", Sprite::Circle("Cat Muzzle", 1.6f, {0.68f, 0.55f, 0.85f, 1}), {0, -0.9f}, 1);

  // The eyes: whites, and the eyeballs that follow the hero.
  GameObject* eyesGo = GameObject::Create("Eyes", head->transform());
  eyesGo->transform()->SetLocalPosition({0, 0.3f, 0});
  for (int side = -1; side <= 1; side += 2)
    Part(eyesGo->transform(), "White", Sprite::Circle("Cat Eye White", 1.2f, {0.97f, 0.95f, 0.8f, 1}), {0.95f * static_cast<float>(side), 0}, 2);
  GameObject* eyeBalls = GameObject::Create("EyeBalls", eyesGo->transform());
  Part(eyeBalls->transform(), "L", Sprite::Circle("Cat Eyeball", 0.55f, {0.12f, 0.06f, 0.2f, 1}), {-0.95f, 0}, 3);
  Part(eyeBalls->transform(), "R", Sprite::Circle("Cat Eyeball", 0.55f, {0.12f, 0.06f, 0.2f, 1}), {0.95f, 0}, 3);
  auto* eyes = eyesGo->AddComponent<C::EyesFront>();
  auto* look = eyesGo->AddComponent<C::LookFront>();
  look->eyeBalls = eyeBalls->transform();
  look->SetEnabled(false);  // the walk-in lets the eyes follow
  eyes->eyeballs = look;
  boss->eyes = eyes;
  GameObject* lid = Part(head->transform(), "Lid", Sprite::Box("Cat Lid", {1.3f, 1.3f}, kFur), {0.95f, 0.3f}, 4)->gameObject();
  lid->SetActive(false);

  // The faces over the head.
  GameObject* angryGo = GameObject::Create("Angry", head->transform());
  auto* angry = angryGo->AddComponent<C::CatAngry>();
  for (int side = -1; side <= 1; side += 2) {
    SpriteRenderer* brow = Part(angryGo->transform(), "Brow", Sprite::Box("Cat Brow", {1.3f, 0.25f}, {0.2f, 0.05f, 0.25f, 1}), {0.95f * static_cast<float>(side), 1}, 5);
    brow->transform()->SetLocalRotation(-20.f * static_cast<float>(side));
    angry->eyes = brow;
  }
  angry->mouth = Part(angryGo->transform(), "Mouth", Sprite::Box("Cat Angry Mouth", {1, 0.2f}, {0.25f, 0.05f, 0.2f, 1}), {0, -1.4f}, 5);
  GameObject* signGo = GameObject::Create("Sign", angryGo->transform());
  signGo->transform()->SetLocalPosition({1.8f, 2.2f, 0});
  for (int i = 0; i < 4; ++i) {
    SpriteRenderer* bar = Part(signGo->transform(), "Mark", Sprite::Box("Anger Mark", {0.9f, 0.2f}, {1, 0.3f, 0.25f, 1}), {0, 0}, 6);
    bar->transform()->SetLocalRotation(45.f + 90.f * static_cast<float>(i));
  }
  angry->sign = signGo->AddComponent<C::AngrySign>();
  signGo->SetActive(false);
  angryGo->SetActive(false);
  boss->catAngry = angry;

  GameObject* shy = GameObject::Create("Shy", head->transform());
  for (int side = -1; side <= 1; side += 2)
    Part(shy->transform(), "Blush", Sprite::Circle("Cat Blush", 0.8f, {1, 0.5f, 0.7f, 0.8f}), {1.6f * static_cast<float>(side), -0.4f}, 5);
  shy->SetActive(false);
  boss->catShy = shy;

  // What a batted ball is traced against, and where it strikes.
  auto* headCollider = LogicTrigger<CircleCollider2D>(head->transform(), "Head Hit", {0, 0}, nullptr);
  headCollider->SetRadius(2.5f);
  headCollider->gameObject()->SetActive(false);
  boss->frontHead = headCollider;
  GameObject* ballHit = GameObject::Create("Ball Hit", head->transform());
  ballHit->transform()->SetLocalPosition({0, -0.6f, 0});
  boss->frontBallHit = ballHit->transform();

  // ---- the idle paws ----
  GameObject* paws = GameObject::Create("Paws", front->transform());
  paws->transform()->SetLocalPosition({0, kTableTop - 0.35f, 0});
  GameObject* handLeftGo = GameObject::Create("Hand Left", paws->transform());
  GameObject* handRightGo = GameObject::Create("Hand Right", paws->transform());
  boss->handLeft = IdlePaw(handLeftGo->transform(), boss, "Paw Left", -2.4f);
  boss->handRight = IdlePaw(handRightGo->transform(), boss, "Paw Right", 2.4f);

  // ---- the actions, in registration order ----
  GameObject* groupA = GameObject::Create("AttackA", front->transform());
  groupA->SetActive(false);
  C::HandA* slamLeft = SlamPaw(groupA->transform(), "Slam Left", -2.6f);
  C::HandA* slamRight = SlamPaw(groupA->transform(), "Slam Right", 2.6f);
  auto* attackA = root->AddComponent<C::AttackA>();
  attackA->chance = 0.6f;
  attackA->attackFreeze = 0.5f;
  attackA->go = groupA;
  attackA->left = slamLeft;
  attackA->right = slamRight;
  attackA->audioHandBang = Blip("Hand Bang", 90, 0.25f);

  GameObject* groupB = GameObject::Create("AttackB", front->transform());
  auto* attackB = root->AddComponent<C::AttackB>();
  attackB->chance = 0.6f;
  attackB->attackFreeze = 0.5f;
  attackB->go = groupB;
  // A sweep throws the hero along with it, across the floor rather than out of reach.
  attackB->left = SweepPaw(groupB->transform(), "Sweep Left", -6, -60, 60, {1, 0});
  attackB->right = SweepPaw(groupB->transform(), "Sweep Right", 6, 60, -60, {-1, 0});
  attackB->audioSwing = Blip("Swing", 180, 0.2f);

  auto* attackC = root->AddComponent<C::AttackC>();
  attackC->chance = 0.5f;
  attackC->attackFreeze = 0.5f;
  attackC->duration = 3;
  attackC->mode = C::AttackC::Mode::OneSide;
  attackC->x1 = 2;
  attackC->audioReady = Blip("Punch Ready", 440, 0.06f);
  attackC->audioPunch = Blip("Punch", 120, 0.12f);

  GameObject* groupD = GameObject::Create("AttackD", front->transform());
  groupD->SetActive(false);
  auto* attackD = root->AddComponent<C::AttackD>();
  attackD->chance = 0.5f;
  attackD->attackFreeze = 0.6f;
  attackD->go = groupD;
  GameObject* glow = GameObject::Create("Glow", groupD->transform());
  for (int side = -1; side <= 1; side += 2)
    Part(glow->transform(), "Glow", Sprite::Circle("Cat Eye Glow", 1.1f, kHot), {0.95f * static_cast<float>(side), kHeadY + 0.3f}, 8);
  glow->SetActive(false);
  attackD->eyes = glow;
  SpriteRenderer* mouth = Part(groupD->transform(), "Mouth", Sprite::Circle("Cat Open Mouth", 1, {0.25f, 0.05f, 0.2f, 1}), {0, kHeadY - 1.3f}, 8);
  mouth->gameObject()->SetActive(false);
  attackD->mouth = mouth;
  attackD->left = Laser(groupD->transform(), "Laser Left", {-0.95f, kHeadY + 0.3f});
  attackD->right = Laser(groupD->transform(), "Laser Right", {0.95f, kHeadY + 0.3f});
  GameObject* paths = GameObject::Create("Beam Paths", groupD->transform());
  paths->SetActive(false);
  attackD->paths = paths;
  attackD->beamPaths.emplace_back(Path(paths->transform(), "Cross", {{-4, 6.5f}, {0, 0}, {3.8f, -6.5f}},
                                       {{4, 6.5f}, {0, 0}, {-3.8f, -6.5f}}, 1.6f));
  attackD->beamPaths.emplace_back(Path(paths->transform(), "Lanes", {{-2.5f, 6.5f}, {-3.5f, 0}, {-2, -6.5f}},
                                       {{2.5f, 6.5f}, {3.5f, 0}, {2, -6.5f}}, 1.4f));
  attackD->beamPaths.emplace_back(Path(paths->transform(), "Sweep", {{-4, 4}, {0, 2}, {4, 4}},
                                       {{4, -3}, {0, -5}, {-4, -3}}, 1.5f));
  attackD->audioReady = Blip("Beam Ready", 660, 0.4f);
  attackD->audioBeam = Blip("Beam", 880, 0.6f);
  attackD->audioBooom = Blip("Beam Boom", 70, 0.2f);
  events->attackB = attackB;
  events->attackC = attackC;
  events->attackD = attackD;

  auto* attackF = root->AddComponent<C::AttackF>();
  attackF->chance = 0.5f;
  attackF->attackFreeze = 0.6f;
  attackF->go = groupA;
  attackF->left = slamLeft;
  attackF->right = slamRight;
  attackF->audioSmallThrow = Blip("Small Throw", 350, 0.15f);
  attackF->audioBigThrow = Blip("Big Throw", 200, 0.3f);

  // ---- the inserted actions ----
  auto* attackE = root->AddComponent<C::AttackE>();
  attackE->go = groupA;
  attackE->left = slamLeft;
  attackE->right = slamRight;
  attackE->audioHandBang = Blip("Floor Smash", 60, 0.4f);
  attackE->audioLandDrop = Blip("Land Drop", 45, 0.8f);
  root->AddComponent<C::HideMoment>()->attackFreeze = 0.2f;
  auto* down = root->AddComponent<C::CatDown>();
  down->attackFreeze = 0.3f;
  down->shy = shy;
  // The weak spot under the slumped head: hit harder than the paws.
  auto* weak = LogicArea<CircleCollider2D>(head->transform(), "Weak Spot", {0, -2.2f});
  weak->SetRadius(1);
  Part(weak->transform(), "Mark", Sprite::Circle("Cat Weak Spot", 1.4f, {1, 0.9f, 0.55f, 0.55f}), {0, 0}, 6);
  auto* weakHit = weak->gameObject()->AddComponent<C::CatHit>();
  weakHit->area = weak;
  weakHit->damageMulit = 1.5f;
  weakHit->flash.emplace_back(boss->headFlash);
  weak->gameObject()->SetActive(false);
  down->hit = weakHit;
  boss->hitAreas.insert(boss->hitAreas.begin(), Engine::Handle<C::CatHit>(weakHit));

  // ---- the store: every template the actions copy ----
  GameObject* storeGo = GameObject::Create("Store", root->transform());
  storeGo->AddComponent<AlphaGroup>();  // keeps the cat's fades off the templates
  boss->store = storeGo->AddComponent<PrefabStore>();
  BattleParts::BuildChainLock(storeGo->transform());
  BuildFallingPaw(storeGo->transform());
  BuildBeamBoom(storeGo->transform());
  BuildBall(storeGo->transform());
  storeGo->SetActive(false);
  return root;
}

}  // namespace Content::StageC
