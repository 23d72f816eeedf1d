// The stage-A template: the arena, its scenery, the stage object with its sequences, and the
// boss template the walk-in copies.

#include "battle/StageFloor.h"
#include "battle/StageLoader.h"
#include "content/battle_parts/Arena.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/Scenery.h"
#include "content/stage_a/StageA.h"
#include "stages/stage_a/Stage.h"
#include "stages/stage_a/WalkIn.h"

namespace Content::StageA {

namespace {

using namespace Engine;
using BattleParts::Particles;

}  // namespace

Game::StageFloor* BuildArena(Transform* parent) {
  return BattleParts::BuildArena(parent, "Stage A Floor", {0.22f, 0.14f, 0.1f, 1});
}

GameObject* BuildStageTemplate(Transform* parent, GameObject* heroTemplate) {
  GameObject* root = BattleParts::Template("Stage A", parent);
  auto* stage = root->AddComponent<Game::StageA::Stage>();
  stage->index = Game::BattleStage::A;
  stage->bgmIntro = BattleParts::Blip("Stage A Intro", 196, 2);
  stage->bgmLoop = BattleParts::Blip("Stage A Loop", 220, 4);

  BattleParts::StageFrame frame = BattleParts::BuildStageFrame(root, stage);
  Transform* battle = frame.battle->transform();
  stage->floor = BuildArena(battle);

  FlyCloud* cloud = BattleParts::BuildFlyCloud(battle, {-14, 6, 0}, {14, 9, 0});
  cloud->gameObject()->SetActive(true);
  stage->flyCloud = cloud;
  ParticleSystem* flames = Particles(battle, "Fly Flame", {1, 0.45f, 0.1f, 0.8f}, 0, 6, 2.5f);
  flames->main.playOnAwake = true;
  flames->main.startSpeed = 1;
  flames->shape.radius = 9;
  stage->flyFlame = flames;

  auto* walk = root->AddComponent<Game::StageA::WalkIn>();
  walk->prefabHero = heroTemplate;
  walk->prefabBoss = BuildBossTemplate(frame.templates);
  walk->transRoles = frame.roles;
  walk->camsize = 0;
  walk->delay = 0.5f;
  walk->bossJumpIn = 1;
  walk->bossJumpFrom = {0, 12};
  walk->bossAhWoo = 1;
  return root;
}

GameObject* Register(Game::StageLoader* loader, GameObject* heroTemplate, Transform* parent) {
  if (!loader) return nullptr;
  GameObject* stage = BuildStageTemplate(parent, heroTemplate);
  // The loader's fields of stages A and B are crossed: stage A builds prefabStageB.
  loader->prefabStageB = stage;
  return stage;
}

}  // namespace Content::StageA
