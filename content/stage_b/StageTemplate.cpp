// The stage-B template: the stone cave (its floor, the wall with the gate the boss comes through,
// pillars and rubble), the chains hung in front of the view, the stage object with its
// sequences, and the boss template the walk-in copies.

#include <memory>

#include "battle/StageFloor.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/Scenery.h"
#include "content/battle_parts/StageFrame.h"
#include "content/stage_b/StageB.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Tilemap.h"
#include "foundation/Shake.h"
#include "stages/stage_b/Stage.h"
#include "stages/stage_b/WalkIn.h"

namespace Content::StageB {

namespace {

using namespace Engine;
using BattleParts::Shape;

const Color kGround{0.27f, 0.28f, 0.31f, 1};
const Color kWall{0.33f, 0.35f, 0.41f, 1};
const Color kStone{0.4f, 0.42f, 0.47f, 1};
const Color kIron{0.5f, 0.52f, 0.58f, 1};

/// The floor's extent: x -9..9, y -10..8; the gate wall stands above it.
constexpr float kLeft = -9, kRight = 9, kBottom = -10, kTop = 8;

/// A tile map of stone cells on x0..x1 (excluded), y0..y1 (excluded), drawn in front of the
/// roles until the entrance ends.
TilemapRenderer* Tiles(Transform* parent, const char* name, int x0, int x1, int y0, int y1, Color color, int order,
                       bool (*skip)(int, int) = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  auto* map = go->AddComponent<Tilemap>();
  TilePtr tile = Tile::Create(Sprite::Box(std::string("Stage B ") + name, {1, 1}, Color::White()), color);
  for (int x = x0; x < x1; ++x)
    for (int y = y0; y < y1; ++y)
      if (!skip || !skip(x, y)) {
        map->SetTile({x, y, 0}, tile);
        // A few darker stones break the rows up.
        if ((x * 7 + y * 3) % 5 == 0) map->SetColor({x, y, 0}, {0.85f, 0.85f, 0.9f, 1});
      }
  auto* r = go->AddComponent<TilemapRenderer>();
  r->SetSortingLayerName("Roles");
  r->sortingOrder = order;
  return r;
}

bool Doorway(int x, int y) { return x >= -2 && x < 2 && y < 11; }

/// One chain hanging `length` from the top of the view at `x`, links alternating in width.
void HangChain(Transform* parent, float x, int links, float sway) {
  GameObject* chain = GameObject::Create("Chain", parent);
  chain->SetLayer(LayerMask::NameToLayer("Effects"));
  chain->transform()->SetLocalPosition({x, 10, 10});
  chain->transform()->SetLocalEulerAngles({0, 0, sway});
  for (int i = 0; i < links; ++i) {
    bool wide = i % 2 == 0;
    SpriteRenderer* link = Shape(chain->transform(), "Link",
                                 Sprite::Box("Cave Chain Link", wide ? Vec2{0.35f, 0.55f} : Vec2{0.12f, 0.55f},
                                             {0.22f, 0.23f, 0.27f, 0.85f}),
                                 40);
    link->gameObject()->SetLayer(LayerMask::NameToLayer("Effects"));
    link->SetSortingLayerName("Effects");
    link->transform()->SetLocalPosition({0, -0.5f * static_cast<float>(i), 0});
  }
}

}  // namespace

Game::StageFloor* BuildCaveFloor(Transform* parent) {
  GameObject* floorGo = GameObject::Create("Floor", parent);
  floorGo->SetLayer(LayerMask::NameToLayer("Floor"));
  floorGo->SetTag("Ground");
  floorGo->transform()->SetLocalPosition({(kLeft + kRight) / 2, (kBottom + kTop) / 2, 0});
  auto* box = floorGo->AddComponent<BoxCollider2D>();
  box->SetSize({kRight - kLeft, kTop - kBottom});
  box->SetIsTrigger(true);
  SpriteRenderer* ground = floorGo->AddComponent<SpriteRenderer>();
  ground->sprite = Sprite::Box("Stage B Floor", {kRight - kLeft, kTop - kBottom}, kGround);
  ground->SetSortingLayerName("Background");
  // Flagstones.
  for (int i = 0; i < 14; ++i) {
    float x = kLeft + 1.5f + static_cast<float>((i * 5) % 15);
    float y = kBottom + 1.5f + static_cast<float>((i * 7) % 16);
    SpriteRenderer* slab = Shape(floorGo->transform(), "Flagstone", Sprite::Box("Stage B Flagstone", {1.6f, 1.1f},
                                                                                Color::Lerp(kGround, kStone, 0.45f)), 1);
    slab->gameObject()->SetLayer(LayerMask::NameToLayer("Floor"));
    slab->SetSortingLayerName("Background");
    slab->transform()->SetPosition({x, y, 0});
  }
  auto* floor = floorGo->AddComponent<Game::StageFloor>();
  // World y is up: the top edge is the gate wall.
  floor->topLeft = {kLeft, kTop};
  floor->topRight = {kRight, kTop};
  floor->bottomLeft = {kLeft, kBottom};
  floor->bottomRight = {kRight, kBottom};
  return floor;
}

GameObject* BuildStageTemplate(Transform* parent, GameObject* heroTemplate) {
  GameObject* root = BattleParts::Template("Stage B", parent);
  auto* stage = root->AddComponent<Game::StageB::Stage>();
  stage->index = Game::BattleStage::B;
  stage->bgmIntro = BattleParts::Blip("Stage B Intro", 147, 2);
  stage->bgmLoop = BattleParts::Blip("Stage B Loop", 165, 4);

  GameObject* battle = GameObject::Create("Battle", root->transform());
  stage->floor = BuildCaveFloor(battle->transform());

  // The gate wall: the wall's face beside the doorway (front), the dark behind the doorway
  // (cover) and the gate's bars, all in front of the roles while the boss comes through.
  GameObject* wall = GameObject::Create("Gate Wall", battle->transform());
  TilemapRenderer* front = Tiles(wall->transform(), "Front", -10, 10, 8, 12, kWall, 60, &Doorway);
  TilemapRenderer* cover = Tiles(wall->transform(), "Cover", -2, 2, 9, 12, {0.07f, 0.07f, 0.09f, 1}, 61);
  GameObject* gate = GameObject::Create("Gate", wall->transform());
  GameObject* bars = GameObject::Create("Bars", gate->transform());
  // Half-width cells: iron bars with the dark between them.
  TilemapRenderer* gateTiles = Tiles(bars->transform(), "Bars", -4, 4, 8, 11, kIron, 62);
  auto* barMap = gateTiles->GetComponent<Tilemap>();
  barMap->cellSize = {0.5f, 1};
  for (int x = -4; x < 4; ++x)
    for (int y = 8; y < 11; ++y) barMap->SetColor({x, y, 0}, x % 2 == 0 ? Color::White() : Color{0.25f, 0.25f, 0.3f, 1});
  bars->transform()->SetLocalPosition({0, 0, 0});
  auto* shake = bars->AddComponent<::Shake>();
  shake->power = 0.06f;
  shake->every = 0.04f;
  shake->SetEnabled(false);
  for (float x : {-7.f, -4.f, 4.f, 7.f}) {
    SpriteRenderer* pillar = Shape(battle->transform(), "Pillar", Sprite::Box("Stage B Pillar", {1.2f, 3}, kStone), 2);
    pillar->SetSortingLayerName("Default");
    pillar->transform()->SetLocalPosition({x, 9.5f, 0});
  }
  for (Vec2 at : {Vec2{-8, -8.5f}, Vec2{8.2f, -6}, Vec2{-8.4f, 3}, Vec2{8.3f, 5}}) {
    SpriteRenderer* rock = Shape(battle->transform(), "Rubble",
                                 Sprite::Polygon("Stage B Rubble", {{-0.6f, 0}, {0.6f, 0}, {0.3f, 0.6f}, {-0.4f, 0.5f}}, kStone), 1);
    rock->SetSortingLayerName("Default");
    rock->transform()->SetLocalPosition({at.x, at.y, 0});
  }

  // The cave chains hang in front of the view; the stage moves them under the environment camera.
  GameObject* chains = GameObject::Create("Cave Chains", root->transform());
  chains->SetLayer(LayerMask::NameToLayer("Effects"));
  HangChain(chains->transform(), -4.2f, 7, 4);
  HangChain(chains->transform(), -2.6f, 4, -3);
  HangChain(chains->transform(), 3.1f, 6, -5);
  HangChain(chains->transform(), 4.6f, 3, 2);
  chains->SetActive(false);
  stage->caveChains = chains;

  // The win's door rises in the middle of the cave, below the gate where the dog starts and
  // clear of the boss bar.
  BattleParts::StageFrame frame = BattleParts::BuildStageFrame(stage, battle, {0, -2});
  auto* walk = root->AddComponent<Game::StageB::WalkIn>();
  walk->prefabHero = heroTemplate;
  walk->prefabBoss = BuildBossTemplate(frame.templates);
  walk->transRoles = frame.roles;
  walk->camsize = 0;
  walk->delay = 0.5f;
  walk->gate = gate;
  walk->gateShake = shake;
  walk->gateRender = gateTiles;
  walk->frontRender = front;
  walk->coverRender = cover;
  return root;
}

}  // namespace Content::StageB
