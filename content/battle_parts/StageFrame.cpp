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

using Engine::GameObject;

Engine::Transform* BuildStageFrame(Game::Stage* stage, Game::WalkIn* walk, GameObject* hero,
                                   const std::function<GameObject*(Engine::Transform*)>& buildBoss) {
  Engine::Transform* root = stage->transform();
  GameObject* battle = GameObject::Create("Battle", root);
  stage->battle = battle;
  GameObject* roles = GameObject::Create("Roles", battle->transform());
  stage->effects = GameObject::Create("Effects", battle->transform())->transform();
  stage->worlds = GameObject::Create("Worlds", battle->transform())->transform();

  DoorParts door = BuildDoor(battle->transform());
  door.door->transform()->SetLocalPosition({0, 8, 0});
  auto* win = stage->gameObject()->AddComponent<Game::WalkWin>();
  win->SetEnabled(false);  // the win enables it
  win->door = door.door;
  win->doorWord = door.word;
  win->delay = 1;
  stage->gameObject()->AddComponent<Game::WalkLose>()->delay = 1;

  GameObject* templates = GameObject::Create("Templates", root);
  templates->SetActive(false);
  walk->prefabHero = hero;
  walk->prefabBoss = buildBoss(templates->transform());
  walk->transRoles = roles->transform();
  walk->camsize = 0;
  walk->delay = 0.5f;
  return battle->transform();
}

Game::StageFloor* BuildFloor(Engine::Transform* parent, const std::string& name, Engine::Color ground) {
  constexpr float kSide = 20;
  GameObject* floor = GameObject::Create("Floor", parent);
  floor->SetLayer(Engine::LayerMask::NameToLayer("Floor"));
  floor->SetTag("Ground");
  auto* box = floor->AddComponent<Engine::BoxCollider2D>();
  box->SetSize({kSide, kSide});
  box->SetIsTrigger(true);
  auto* picture = floor->AddComponent<Engine::SpriteRenderer>();
  picture->sprite = Engine::Sprite::Box(name, {kSide, kSide}, ground);
  picture->SetSortingLayerName("Background");
  return floor->AddComponent<Game::StageFloor>();
}

}  // namespace Content::BattleParts
