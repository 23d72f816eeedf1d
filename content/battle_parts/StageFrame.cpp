#include "content/battle_parts/StageFrame.h"

#include "battle/Stage.h"
#include "battle/WalkLose.h"
#include "battle/WalkWin.h"
#include "content/battle_parts/Scenery.h"

namespace Content::BattleParts {

using namespace Engine;

StageFrame BuildStageFrame(Game::Stage* stage, GameObject* battle, Vec2 doorAt) {
  StageFrame frame;
  GameObject* root = stage->gameObject();
  stage->battle = battle;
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
  templates->SetActive(false);
  frame.templates = templates->transform();
  return frame;
}

}  // namespace Content::BattleParts
