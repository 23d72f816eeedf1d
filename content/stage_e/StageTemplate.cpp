// The stage-E template: the dark arena with its pulsing floor light, the stage object with its
// sequences, and the boss template the walk-in copies.

#include "battle/StageFloor.h"
#include "battle/StageLoader.h"
#include "battle/WalkLose.h"
#include "battle/WalkWin.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/Scenery.h"
#include "content/stage_e/StageE.h"
#include "content/stage_e/StageEParts.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "stages/stage_e/MapEFloorLight.h"
#include "stages/stage_e/Stage.h"
#include "stages/stage_e/WalkIn.h"

namespace Content::StageE {

namespace {

using namespace Engine;
using BattleParts::Shape;

constexpr float kHalf = 10;

SpriteRenderer* FloorShape(Transform* parent, const char* name, SpritePtr sprite, int order) {
  SpriteRenderer* r = Shape(parent, name, std::move(sprite), order);
  r->SetSortingLayerName("Background");
  r->gameObject()->SetLayer(LayerMask::NameToLayer("Floor"));
  return r;
}

}  // namespace

Game::StageFloor* BuildArena(Transform* parent) {
  GameObject* arena = GameObject::Create("Arena", parent);
  GameObject* floorGo = GameObject::Create("Floor", arena->transform());
  floorGo->SetLayer(LayerMask::NameToLayer("Floor"));
  floorGo->SetTag("Ground");
  auto* floorBox = floorGo->AddComponent<BoxCollider2D>();
  floorBox->SetSize({2 * kHalf, 2 * kHalf});
  floorBox->SetIsTrigger(true);
  SpriteRenderer* ground = floorGo->AddComponent<SpriteRenderer>();
  ground->sprite = Sprite::Box("Stage E Floor", {2 * kHalf, 2 * kHalf}, {0.05f, 0.05f, 0.07f, 1});
  ground->SetSortingLayerName("Background");

  // Steel flagstones in a ring of pillars' shadows.
  for (int i = -2; i <= 2; ++i) {
    FloorShape(floorGo->transform(), "Seam", Sprite::Box("Stage E Seam", {2 * kHalf, 0.06f}, {0.22f, 0.24f, 0.3f, 1}), 1)
        ->transform()->SetLocalPosition({0, 4.f * static_cast<float>(i), 0});
    FloorShape(floorGo->transform(), "Seam", Sprite::Box("Stage E Seam V", {0.06f, 2 * kHalf}, {0.22f, 0.24f, 0.3f, 1}), 1)
        ->transform()->SetLocalPosition({4.f * static_cast<float>(i), 0, 0});
  }
  SpriteRenderer* glow = FloorShape(floorGo->transform(), "Floor Light", Sprite::Circle("Stage E Light", 16, kGold), 3);
  glow->color = {1, 1, 1, 0};
  // Complete before it wakes, so that it takes its own material at once.
  glow->gameObject()->SetActive(false);
  auto* light = glow->gameObject()->AddComponent<Game::StageE::MapEFloorLight>();
  light->sprite = glow;
  light->curve = AnimationCurve{{0, 0, 0, 0}, {0.4f, 1, 0, 0}, {1, 0, 0, 0}};
  glow->gameObject()->SetActive(true);
  return floorGo->AddComponent<Game::StageFloor>();
}

GameObject* BuildStageTemplate(Transform* parent, GameObject* heroTemplate) {
  GameObject* root = BattleParts::Template("Stage E", parent);
  auto* stage = root->AddComponent<Game::StageE::Stage>();
  stage->index = Game::BattleStage::E;
  stage->bgmIntro = BattleParts::Blip("Stage E Intro", 147, 2);
  stage->bgmLoop = BattleParts::Blip("Stage E Loop", 165, 4);

  GameObject* battle = GameObject::Create("Battle", root->transform());
  stage->battle = battle;
  stage->floor = BuildArena(battle->transform());

  GameObject* roles = GameObject::Create("Roles", battle->transform());
  stage->effects = GameObject::Create("Effects", battle->transform())->transform();
  stage->worlds = GameObject::Create("Worlds", battle->transform())->transform();

  BattleParts::DoorParts door = BattleParts::BuildDoor(battle->transform());
  door.door->transform()->SetLocalPosition({0, 8, 0});
  auto* win = root->AddComponent<Game::WalkWin>();
  win->SetEnabled(false);  // the win enables it
  win->door = door.door;
  win->doorWord = door.word;
  win->delay = 1;
  auto* lose = root->AddComponent<Game::WalkLose>();
  lose->delay = 1;

  GameObject* templates = GameObject::Create("Templates", root->transform());
  templates->SetActive(false);
  auto* walk = root->AddComponent<Game::StageE::WalkIn>();
  walk->prefabHero = heroTemplate;
  walk->prefabBoss = BuildBossTemplate(templates->transform());
  walk->transRoles = roles->transform();
  walk->camsize = 0;
  walk->delay = 0.5f;
  return root;
}

GameObject* Register(Game::StageLoader* loader, GameObject* heroTemplate, Transform* parent) {
  if (!loader) return nullptr;
  GameObject* stage = BuildStageTemplate(parent, heroTemplate);
  loader->prefabStageE = stage;
  return stage;
}

}  // namespace Content::StageE
