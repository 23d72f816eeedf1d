/*
 * Puts together the fixed surroundings of a stage in two independent steps. BuildArena makes the
 * ground and its border from colliders and one sprite, and BuildStageFrame makes the object tree
 * that the roles, effects and end sequences hang on. The second writes some parents straight into
 * the stage object and returns the others in the frame, so a caller needs both to reach the whole
 * tree.
 */
#include "content/battle_parts/Arena.h"

#include "battle/Stage.h"
#include "battle/StageFloor.h"
#include "battle/WalkLose.h"
#include "battle/WalkWin.h"
#include "content/battle_parts/Scenery.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"

namespace Content::BattleParts {

namespace {

using namespace Engine;

constexpr float kHalf = 10;
constexpr float kWall = 1;

// Makes a collider with no sprite, so a wall blocks but is not drawn; `at` is its centre and
// `size` its full extent.
void Wall(Transform* parent, const char* name, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(LayerMask::NameToLayer("Walls"));
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  go->AddComponent<BoxCollider2D>()->SetSize(size);
}

}  // namespace

Game::StageFloor* BuildArena(Transform* parent, const std::string& sprite, Color ground) {
  GameObject* arena = GameObject::Create("Arena", parent);
  GameObject* floorGo = GameObject::Create("Floor", arena->transform());
  floorGo->SetLayer(LayerMask::NameToLayer("Floor"));
  floorGo->SetTag("Ground");
  auto* floorBox = floorGo->AddComponent<BoxCollider2D>();
  floorBox->SetSize({2 * kHalf, 2 * kHalf});
  // As a trigger the floor reports overlaps without pushing out the roles that stand inside its
  // box.
  floorBox->SetIsTrigger(true);
  SpriteRenderer* look = floorGo->AddComponent<SpriteRenderer>();
  look->sprite = Sprite::Box(sprite, {2 * kHalf, 2 * kHalf}, ground);
  look->SetSortingLayerName("Background");

  GameObject* walls = GameObject::Create("Walls", arena->transform());
  // A wall's centre lies half a thickness beyond the edge: 10 + 1 / 2 = 10.5, so its inner face is
  // at exactly 10. The top and bottom walls are 22 long to close the corners that the 20 long side
  // walls leave open.
  const float off = kHalf + kWall / 2;
  Wall(walls->transform(), "Wall Top", {0, off}, {2 * kHalf + 2 * kWall, kWall});
  Wall(walls->transform(), "Wall Bottom", {0, -off}, {2 * kHalf + 2 * kWall, kWall});
  Wall(walls->transform(), "Wall Left", {-off, 0}, {kWall, 2 * kHalf});
  Wall(walls->transform(), "Wall Right", {off, 0}, {kWall, 2 * kHalf});
  return floorGo->AddComponent<Game::StageFloor>();
}

StageFrame BuildStageFrame(GameObject* root, Game::Stage* stage) {
  StageFrame frame;
  frame.battle = GameObject::Create("Battle", root->transform());
  stage->battle = frame.battle;
  frame.roles = GameObject::Create("Roles", frame.battle->transform())->transform();
  stage->effects = GameObject::Create("Effects", frame.battle->transform())->transform();
  stage->worlds = GameObject::Create("Worlds", frame.battle->transform())->transform();

  DoorParts door = BuildDoor(frame.battle->transform());
  door.door->transform()->SetLocalPosition({0, 8, 0});
  // Both end sequences sit on the root and not under the battle world, so they keep running when
  // that world is switched off.
  auto* win = root->AddComponent<Game::WalkWin>();
  win->SetEnabled(false);  // the win enables it
  win->door = door.door;
  win->doorWord = door.word;
  win->delay = 1;
  auto* lose = root->AddComponent<Game::WalkLose>();
  lose->delay = 1;

  GameObject* templates = GameObject::Create("Templates", root->transform());
  // Switched off before anything is put in it, so templates added later stay asleep under it.
  templates->SetActive(false);
  frame.templates = templates->transform();
  return frame;
}

}  // namespace Content::BattleParts
