/*
 * Assembles the common skeleton of a stage template and its floor. The longer BuildStageFrame
 * creates the battle world, lets the shorter one fill it with parents, door and end sequences,
 * then wires the walk-in from the returned frame. BuildFloor stands apart and can be called for
 * whichever parent holds the arena.
 */
#include "content/battle_parts/StageFrame.h"

#include "battle/Stage.h"
#include "battle/StageFloor.h"
#include "battle/WalkIn.h"
#include "battle/WalkLose.h"
#include "battle/WalkWin.h"
#include "content/battle_parts/Scenery.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"

namespace Content::BattleParts {

using namespace Engine;

StageFrame BuildStageFrame(Game::Stage* stage, GameObject* battle, Vec2 doorAt) {
  StageFrame frame;
  GameObject* root = stage->gameObject();
  stage->battle = battle;
  // Unlike the effects and worlds parents, this one is not stored on the stage; the caller gets it
  // through the frame.
  frame.roles = GameObject::Create("Roles", battle->transform())->transform();
  stage->effects = GameObject::Create("Effects", battle->transform())->transform();
  stage->worlds = GameObject::Create("Worlds", battle->transform())->transform();

  DoorParts door = BuildDoor(battle->transform());
  door.door->transform()->SetLocalPosition({doorAt.x, doorAt.y, 0});
  auto* win = root->AddComponent<Game::WalkWin>();
  win->SetEnabled(false);  // the win enables it
  win->door = door.door;
  win->doorWord = door.word;
  win->delay = 1;
  auto* lose = root->AddComponent<Game::WalkLose>();
  lose->delay = 1;

  GameObject* templates = GameObject::Create("Templates", root->transform());
  // Switched off before anything is built beneath it, so objects added later stay dormant whatever
  // their own active flag says.
  templates->SetActive(false);
  frame.templates = templates->transform();
  return frame;
}

Transform* BuildStageFrame(Game::Stage* stage, Game::WalkIn* walk, GameObject* hero,
                           const std::function<GameObject*(Transform*)>& buildBoss) {
  GameObject* battle = GameObject::Create("Battle", stage->transform());
  // The win's door rises below the boss bar, where stage A's does.
  StageFrame frame = BuildStageFrame(stage, battle, {0, 3.5f});
  walk->prefabHero = hero;
  // Needs the frame first, since the boss is built under its inactive holder. An empty `buildBoss`
  // throws std::bad_function_call here.
  walk->prefabBoss = buildBoss(frame.templates);
  walk->transRoles = frame.roles;
  walk->camsize = 0;
  walk->delay = 0.5f;
  return battle->transform();
}

Game::StageFloor* BuildFloor(Transform* parent, const std::string& name, Color ground) {
  // One side length serves both box and picture, so the visible ground matches the trigger, from
  // -10 to 10 around the floor's origin.
  constexpr float kSide = 20;
  GameObject* floor = GameObject::Create("Floor", parent);
  floor->SetLayer(LayerMask::NameToLayer("Floor"));
  floor->SetTag("Ground");
  auto* box = floor->AddComponent<BoxCollider2D>();
  box->SetSize({kSide, kSide});
  // A trigger reports overlaps without pushing bodies out.
  box->SetIsTrigger(true);
  auto* picture = floor->AddComponent<SpriteRenderer>();
  picture->sprite = Sprite::Box(name, {kSide, kSide}, ground);
  picture->SetSortingLayerName("Background");
  return floor->AddComponent<Game::StageFloor>();
}

}  // namespace Content::BattleParts
