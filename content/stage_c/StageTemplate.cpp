// The stage-C template: the arena whose floor falls away in three pieces, the sky of lightning,
// the mini cat, the stage object with its sequences, and the boss template the walk-in copies.

#include <memory>
#include <string>

#include "battle/StageFloor.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/Conditions.h"
#include "content/battle_parts/Scenery.h"
#include "content/battle_parts/StageFrame.h"
#include "content/stage_c/Parts.h"
#include "content/stage_c/StageC.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "foundation/MiniCat.h"
#include "stages/stage_c/FloorC.h"
#include "stages/stage_c/FloorFall.h"
#include "stages/stage_c/SkyLightning.h"
#include "stages/stage_c/Stage.h"
#include "stages/stage_c/WalkIn.h"

namespace Content::StageC {

namespace {

using namespace Engine;
using BattleParts::Particles;
using BattleParts::If;
using BattleParts::Shape;
using BattleParts::To;
namespace C = Game::StageC;

/// The floor of each level, round the origin: the whole floor, then what is left after each of
/// the three pieces has fallen. Its far edge (the top) comes down by 0.7 a level, as the cat does.
const Vec2 kLevels[4] = {{13, 18}, {11, 16.6f}, {9, 15.2f}, {7.5f, 13.8f}};
const Color kSky{0.1f, 0.06f, 0.2f, 1};
const Color kShades[4] = {{0.3f, 0.2f, 0.42f, 1}, {0.36f, 0.25f, 0.5f, 1}, {0.42f, 0.3f, 0.58f, 1}, {0.48f, 0.36f, 0.64f, 1}};

BoxCollider2D* Box(Transform* parent, const char* name, Vec2 at, Vec2 size, const char* layer) {
  GameObject* go = GameObject::Create(name, parent);
  if (layer) go->SetLayer(LayerMask::NameToLayer(layer));
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  return box;
}

/// The walls just outside a floor of `size`; the far side is the table's.
GameObject* Walls(Transform* parent, const std::string& name, Vec2 size) {
  GameObject* walls = GameObject::Create(name, parent);
  float hx = size.x / 2, hy = size.y / 2;
  Box(walls->transform(), "Bottom", {0, -hy - 0.5f}, {size.x + 2, 1}, "Walls");
  Box(walls->transform(), "Left", {-hx - 0.5f, 0}, {1, size.y}, "Walls");
  Box(walls->transform(), "Right", {hx + 0.5f, 0}, {1, size.y}, "Walls");
  return walls;
}

/// The rim of a floor of `size`: a thin outline along its edge.
GameObject* Rim(Transform* parent, const std::string& name, Vec2 size, Color color) {
  GameObject* rim = GameObject::Create(name, parent);
  float hx = size.x / 2, hy = size.y / 2, w = 0.12f;
  for (auto [at, s] : {std::pair<Vec2, Vec2>{{0, hy}, {size.x, w}}, {{0, -hy}, {size.x, w}}, {{-hx, 0}, {w, size.y}}, {{hx, 0}, {w, size.y}}}) {
    SpriteRenderer* r = Shape(rim->transform(), "Edge", Sprite::Box(name + " Edge", s, color), 5);
    r->SetSortingLayerName("Background");
    r->transform()->SetLocalPosition({at.x, at.y, 0});
  }
  return rim;
}

/// The ring of the floor between `outer` and `inner`: where a hero is hit when it falls.
void Ring(Transform* parent, std::vector<Handle<Collider2D>>& boxes, Vec2 outer, Vec2 inner) {
  float top = (outer.y - inner.y) / 2, side = (outer.x - inner.x) / 2;
  for (auto [at, s] : {std::pair<Vec2, Vec2>{{0, (outer.y - top) / 2}, {outer.x, top}},
                       {{0, -(outer.y - top) / 2}, {outer.x, top}},
                       {{-(outer.x - side) / 2, 0}, {side, inner.y}},
                       {{(outer.x - side) / 2, 0}, {side, inner.y}}}) {
    BoxCollider2D* b = Box(parent, "Area", at, s, nullptr);
    b->SetIsTrigger(true);
    b->gameObject()->SetActive(false);
    boxes.emplace_back(b);
  }
}

GameObject* BuildMiniCat(Transform* parent) {
  GameObject* seat = GameObject::Create("Mini Cat Seat", parent);
  seat->transform()->SetLocalPosition({0, 10 - (kTableTop - 0.55f), 0});  // on the table, at 10 at level 0
  GameObject* go = GameObject::Create("Mini Cat", seat->transform());
  Color fur{0.75f, 0.6f, 0.9f, 1};
  auto part = [&](const char* name, SpritePtr s, Vec2 at, int order) {
    SpriteRenderer* r = Shape(go->transform(), name, std::move(s), order);
    r->SetSortingLayerName("Roles");
    r->transform()->SetLocalPosition({at.x, at.y, 0});
  };
  part("Body", Sprite::Circle("Mini Cat Body", 0.9f, fur), {0, -0.1f}, 20);
  part("Head", Sprite::Circle("Mini Cat Head", 0.7f, fur), {0, 0.5f}, 21);
  part("Ear L", Sprite::Polygon("Mini Cat Ear", {{-0.15f, 0}, {0.15f, 0}, {0, 0.3f}}, fur), {-0.22f, 0.75f}, 21);
  part("Ear R", Sprite::Polygon("Mini Cat Ear", {{-0.15f, 0}, {0.15f, 0}, {0, 0.3f}}, fur), {0.22f, 0.75f}, 21);
  part("Eye L", Sprite::Circle("Mini Cat Eye", 0.12f, {0.1f, 0.05f, 0.15f, 1}), {-0.13f, 0.55f}, 22);
  part("Eye R", Sprite::Circle("Mini Cat Eye", 0.12f, {0.1f, 0.05f, 0.15f, 1}), {0.13f, 0.55f}, 22);
  // It pops up when it appears.
  auto controller = AnimatorController::Create("Mini Cat");
  controller->AddTrigger("Appear");
  auto rest = AnimationClip::Create("Mini Cat Rest", 1, true);
  auto appear = AnimationClip::Create("Mini Cat Appear", 0.5f, false);
  appear->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve{{0, 0.2f, 0, 0}, {0.3f, 1.15f, 0, 0}, {0.5f, 1, 0, 0}});
  appear->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve{{0, 0.2f, 0, 0}, {0.3f, 1.15f, 0, 0}, {0.5f, 1, 0, 0}});
  controller->AddState("Rest", rest);
  controller->AddState("Appear", appear);
  controller->defaultState = "Rest";
  controller->AddAnyStateTransition(To("Appear", {If("Appear")}));
  controller->AddTransition("Appear", BattleParts::AtEnd("Rest"));
  auto* animator = go->AddComponent<Animator>();
  animator->SetController(controller);
  go->AddComponent<MiniCat>()->animator = animator;
  go->SetActive(false);
  return go;
}

C::SkyLightning* BuildSky(Transform* parent) {
  GameObject* sky = GameObject::Create("Sky", parent);
  auto* lightning = sky->AddComponent<C::SkyLightning>();
  SpriteRenderer* back = Shape(sky->transform(), "Sky", Sprite::Box("Stage C Sky", {40, 60}, kSky), -20);
  back->SetSortingLayerName("Background");
  back->transform()->SetLocalPosition({0, 8, 0});
  // The flashes: two pale layers whose fade the lightning drives.
  auto fade = std::make_shared<Material>("SpriteFade");
  fade->SetFloat("_SpriteFade", 0);
  SpriteRenderer* top = Shape(sky->transform(), "Sky Top", Sprite::Box("Stage C Flash", {40, 14}, {0.8f, 0.7f, 1, 0.6f}), -19);
  top->transform()->SetLocalPosition({0, 22, 0});
  SpriteRenderer* bottom = Shape(sky->transform(), "Sky Bottom", Sprite::Box("Stage C Flash Low", {40, 14}, {0.6f, 0.45f, 0.9f, 0.4f}), -19);
  bottom->transform()->SetLocalPosition({0, -14, 0});
  for (SpriteRenderer* r : {top, bottom}) {
    r->SetSortingLayerName("Background");
    r->SetSharedMaterial(fade);
  }
  lightning->skyTop = top;
  lightning->skyBom = bottom;
  // A single stroke, a double flicker and a slow glow.
  lightning->Curves = {AnimationCurve{{0, 0, 0, 0}, {0.1f, 1, 0, 0}, {1, 0, 0, 0}},
                       AnimationCurve{{0, 0, 0, 0}, {0.1f, 1, 0, 0}, {0.3f, 0.1f, 0, 0}, {0.45f, 0.9f, 0, 0}, {1, 0, 0, 0}},
                       AnimationCurve{{0, 0, 0, 0}, {0.5f, 0.6f, 0, 0}, {1, 0, 0, 0}}};
  lightning->maxRest = 5;
  // A bolt that strikes between the flashes, far behind the arena.
  SpriteRenderer* bolt = Shape(top->transform(), "Bolt", Sprite::Polygon("Stage C Bolt", {{0, 3}, {0.6f, 3}, {0.1f, 0.5f}, {0.7f, 0.5f}, {-0.4f, -3}, {0, -0.2f}, {-0.5f, -0.2f}}, {1, 1, 0.9f, 1}), 1);
  bolt->SetSortingLayerName("Background");
  bolt->sortingOrder = -18;
  bolt->transform()->SetLocalPosition({-5, 0, 0});
  bolt->SetSharedMaterial(fade);
  return lightning;
}

/// The cat's table at the top of the arena. It stands on its own, drawn with the floor in front
/// of the cat (whose head and paws share the floor's layer): the cat rises and sinks behind it,
/// and paws on it show in front of it.
Transform* BuildTable(Transform* parent) {
  SpriteRenderer* table = Shape(parent, "Table", Sprite::Box("Cat Table", {12, 1.1f}, {0.3f, 0.18f, 0.34f, 1}), 0);
  table->SetSortingLayerName("Background");
  table->transform()->SetLocalPosition({0, kTableTop - 0.55f, 0});
  SpriteRenderer* front = Shape(table->transform(), "Table Front", Sprite::Box("Cat Table Front", {11, 0.6f}, {0.36f, 0.22f, 0.52f, 1}), 0);
  front->SetSortingLayerName("Background");
  front->transform()->SetLocalPosition({0, -0.55f, 0});
  return table->transform();
}

}  // namespace

void SetFraming(C::Stage* stage) {
  // The floor down to its near edge, and the cat's whole head, ears and all, below the boss bar
  // and the souls counter at the top of the screen (their band is the top 18 % of the view). The
  // cat stays behind its table as the floor shrinks, so the framing stays nearly as wide.
  stage->camSize = {14.9f, 14.5f, 14.3f};
  stage->camSize1M = 14.9f;
  stage->camSize1R = 14.5f;
  stage->camLook1M = {0, 6.5f};
  stage->camLook1R = {0, 6.1f};
  stage->camLook2M = {0, 6.8f};
  stage->camLook2R = {0, 6.2f};
  stage->camLook3 = {0, 7.3f};
}

C::FloorC* BuildArena(Transform* parent) {
  GameObject* arena = GameObject::Create("Arena", parent);
  GameObject* floorGo = GameObject::Create("Floor", arena->transform());
  floorGo->SetLayer(LayerMask::NameToLayer("Floor"));
  floorGo->SetTag("Ground");
  auto* floorBox = floorGo->AddComponent<BoxCollider2D>();
  floorBox->SetSize(kLevels[0]);
  floorBox->SetIsTrigger(true);
  auto* floor = floorGo->AddComponent<Game::StageFloor>();
  floor->topLeft = {-kLevels[0].x / 2, kLevels[0].y / 2};
  floor->topRight = {kLevels[0].x / 2, kLevels[0].y / 2};
  floor->bottomLeft = {-kLevels[0].x / 2, -kLevels[0].y / 2};
  floor->bottomRight = {kLevels[0].x / 2, -kLevels[0].y / 2};

  // The pit under the floor, in the sky's colour: where the pieces have fallen it hides the cat
  // sunk behind the table as the floor did. It reaches up to the table's top at the last level,
  // so that it never covers the cat above the lowered table.
  float pitTop = kTableTop - 3 * kLevelDrop, pitBottom = -kLevels[0].y / 2;
  SpriteRenderer* pit = Shape(arena->transform(), "Pit", Sprite::Box("Stage C Pit", {kLevels[0].x, pitTop - pitBottom}, kSky), 0);
  pit->SetSortingLayerName("Background");
  pit->transform()->SetLocalPosition({0, (pitTop + pitBottom) / 2, 0});

  GameObject* fallsGo = GameObject::Create("Floor Fall", arena->transform());
  auto* control = fallsGo->AddComponent<C::FloorC>();
  control->floor = floor;
  control->box3 = floorBox;
  // The innermost floor never falls.
  SpriteRenderer* core = Shape(fallsGo->transform(), "Core", Sprite::Box("Stage C Floor Core", kLevels[3], kShades[3]), 3);
  core->SetSortingLayerName("Background");
  control->wall = Walls(fallsGo->transform(), "Walls 0", kLevels[0]);
  control->ground = Rim(fallsGo->transform(), "Rim 0", kLevels[0], {0.8f, 0.7f, 1, 0.6f});
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    GameObject* pieceGo = GameObject::Create("Piece " + n, fallsGo->transform());
    auto* piece = pieceGo->AddComponent<C::FloorFall>();
    SpriteRenderer* art = Shape(pieceGo->transform(), "Picture", Sprite::Box("Stage C Floor " + n, kLevels[i], kShades[i]), i);
    art->SetSortingLayerName("Background");
    piece->floor = art;
    piece->size = kLevels[i + 1];
    Ring(pieceGo->transform(), piece->box, kLevels[i], kLevels[i + 1]);
    // The warning: warm dust rises along the piece's edge a second before it goes.
    ParticleSystem* dust = Particles(pieceGo->transform(), "Smoke", {1, 0.55f, 0.25f, 0.8f}, 40, 0, 0.9f, false);
    dust->shape.radius = kLevels[i].x / 2;
    dust->transform()->SetLocalPosition({0, kLevels[i].y / 2, 0});
    piece->effects.emplace_back(dust);
    GameObject* walls = Walls(fallsGo->transform(), "Walls " + n, kLevels[i + 1]);
    walls->SetActive(false);
    piece->wall = walls;
    GameObject* rim = Rim(fallsGo->transform(), "Rim " + n, kLevels[i + 1], {0.8f, 0.7f, 1, 0.6f});
    rim->SetActive(false);
    piece->ground = rim;
    control->falls.emplace_back(piece);
  }
  return control;
}

GameObject* BuildStageTemplate(Transform* parent, GameObject* heroTemplate) {
  GameObject* root = BattleParts::Template("Stage C", parent);
  auto* stage = root->AddComponent<C::Stage>();
  stage->index = Game::BattleStage::C;
  stage->bgmIntro = BattleParts::Blip("Stage C Intro", 262, 2);
  stage->bgmLoop = BattleParts::Blip("Stage C Loop", 294, 4);

  GameObject* battle = GameObject::Create("Battle", root->transform());
  stage->battle = battle;
  BuildSky(battle->transform());
  C::FloorC* floor = BuildArena(battle->transform());
  stage->floorFall = floor;
  stage->floor = floor->floor;
  // The table comes down with the cat's resting point as the floor shrinks, the small cat's
  // seat with it.
  Transform* table = BuildTable(battle->transform());
  stage->table = table;
  stage->tableAt = table->localPosition();
  stage->minicat = BuildMiniCat(table);
  SetFraming(stage);

  BattleParts::StageFrame frame = BattleParts::BuildStageFrame(stage, battle, {0, 0});
  auto* walk = root->AddComponent<C::WalkIn>();
  walk->prefabHero = heroTemplate;
  walk->prefabBoss = BuildBossTemplate(frame.templates);
  walk->transRoles = frame.roles;
  walk->camsize = 12;
  walk->delay = 0.5f;
  // The cat is up after 3.5 s and its paws are on the table half a second later.
  walk->timeToBattle = 4.1f;
  walk->audioMoe = BattleParts::Blip("Cat Moe Long", 480, 0.8f);
  return root;
}

}  // namespace Content::StageC
