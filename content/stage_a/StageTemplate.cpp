// The stage-A template: the arena, its scenery, the stage object with its sequences, and the
// boss template the walk-in copies.

#include "battle/StageFloor.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/Scenery.h"
#include "content/battle_parts/StageFrame.h"
#include "content/stage_a/StageA.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "stages/stage_a/Stage.h"
#include "stages/stage_a/WalkIn.h"

namespace Content::StageA {

namespace {

using namespace Engine;
using BattleParts::Particles;
using BattleParts::Shape;

/// The arena is the floor's 20 x 20 square; the walls stand just outside it, within every
/// dash's reach from the boss's rectangle.
constexpr float kHalf = 10;
// Thickness of each wall, measured outward from the floor's edge.
constexpr float kWall = 1;

// Places one wall by its centre, local to `parent`. It has no sprite, and unlike the floor's box
// its collider is not set as a trigger.
void Wall(Transform* parent, const char* name, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(LayerMask::NameToLayer("Walls"));
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  go->AddComponent<BoxCollider2D>()->SetSize(size);
}

}  // namespace

Game::StageFloor* BuildArena(Transform* parent) {
  GameObject* arena = GameObject::Create("Arena", parent);
  GameObject* floorGo = GameObject::Create("Floor", arena->transform());
  floorGo->SetLayer(LayerMask::NameToLayer("Floor"));
  floorGo->SetTag("Ground");
  auto* floorBox = floorGo->AddComponent<BoxCollider2D>();
  floorBox->SetSize({2 * kHalf, 2 * kHalf});
  // A trigger, so the floor can report what stands on it without pushing bodies out of its square.
  floorBox->SetIsTrigger(true);
  SpriteRenderer* ground = floorGo->AddComponent<SpriteRenderer>();
  ground->sprite = Sprite::Box("Stage A Floor", {2 * kHalf, 2 * kHalf}, {0.22f, 0.14f, 0.1f, 1});
  ground->SetSortingLayerName("Background");

  GameObject* walls = GameObject::Create("Walls", arena->transform());
  // Centre line of the walls: 10 + 1 / 2 = 10.5, so their inner faces lie exactly on the floor's
  // edge at 10 and their outer faces at 11.
  const float off = kHalf + kWall / 2;
  // Top and bottom are 22 wide, from -11 to 11, and so close the corners; the side walls need only
  // the floor's 20 between them.
  Wall(walls->transform(), "Wall Top", {0, off}, {2 * kHalf + 2 * kWall, kWall});
  Wall(walls->transform(), "Wall Bottom", {0, -off}, {2 * kHalf + 2 * kWall, kWall});
  Wall(walls->transform(), "Wall Left", {-off, 0}, {kWall, 2 * kHalf});
  Wall(walls->transform(), "Wall Right", {off, 0}, {kWall, 2 * kHalf});
  return floorGo->AddComponent<Game::StageFloor>();
}

// The stage component comes first because the frame builder takes it, and the frame comes before
// the walk-in, which needs its parents for templates and roles.
GameObject* BuildStageTemplate(Transform* parent, GameObject* heroTemplate) {
  GameObject* root = BattleParts::Template("Stage A", parent);
  auto* stage = root->AddComponent<Game::StageA::Stage>();
  stage->index = Game::BattleStage::A;
  stage->bgmIntro = BattleParts::Blip("Stage A Intro", 196, 2);
  stage->bgmLoop = BattleParts::Blip("Stage A Loop", 220, 4);

  GameObject* battle = GameObject::Create("Battle", root->transform());

  stage->floor = BuildArena(battle->transform());

  // Both points lie 4 units outside the floor's sides, at x = -14 and 14 against its edges at -10
  // and 10.
  FlyCloud* cloud = BattleParts::BuildFlyCloud(battle->transform(), {-14, 6, 0}, {14, 9, 0});
  cloud->gameObject()->SetActive(true);
  stage->flyCloud = cloud;
  ParticleSystem* flames = Particles(battle->transform(), "Fly Flame", {1, 0.45f, 0.1f, 0.8f}, 0, 6, 2.5f);
  flames->main.playOnAwake = true;
  flames->main.startSpeed = 1;
  // One unit short of the floor's half size of 10.
  flames->shape.radius = 9;
  stage->flyFlame = flames;

  BattleParts::StageFrame frame = BattleParts::BuildStageFrame(stage, battle, {0, 3.5f});
  auto* walk = root->AddComponent<Game::StageA::WalkIn>();
  walk->prefabHero = heroTemplate;
  // The boss template is built here under the frame's templates, while the hero's is only
  // referenced and comes from the caller.
  walk->prefabBoss = BuildBossTemplate(frame.templates);
  walk->transRoles = frame.roles;
  walk->camsize = 0;
  walk->delay = 0.5f;
  walk->bossJumpIn = 1;
  // Two units above the floor's top edge at 10, and beyond the top wall's outer face at 11.
  walk->bossJumpFrom = {0, 12};
  walk->bossAhWoo = 1;
  return root;
}

}  // namespace Content::StageA
