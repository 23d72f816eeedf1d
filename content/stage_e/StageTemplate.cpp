// The stage-E template: the dark arena with its pulsing floor light, the stage object with its
// sequences, and the boss template the walk-in copies.

#include "battle/StageFloor.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/StageFrame.h"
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

// Half the side of the square floor; the seams are 2 * kHalf = 20 long, so they run from edge to
// edge.
constexpr float kHalf = 10;

// Sets two separate things: the sorting layer decides what is drawn over what, the object's layer
// groups it with the floor.
SpriteRenderer* FloorShape(Transform* parent, const char* name, SpritePtr sprite, int order) {
  SpriteRenderer* r = Shape(parent, name, std::move(sprite), order);
  r->SetSortingLayerName("Background");
  r->gameObject()->SetLayer(LayerMask::NameToLayer("Floor"));
  return r;
}

}  // namespace

Game::StageFloor* BuildArena(Transform* parent) {
  GameObject* arena = GameObject::Create("Arena", parent);
  Game::StageFloor* floor = BattleParts::BuildFloor(arena->transform(), "Stage E Floor", {0.05f, 0.05f, 0.07f, 1});
  // The seams and the light hang under the floor itself, not under the arena object, so they
  // follow the floor if it moves.
  Transform* floorGo = floor->transform();

  // The seams of the steel flagstones.
  for (int i = -2; i <= 2; ++i) {
    // One pass lays a horizontal and a vertical seam at the same offset. The offsets are -8, -4,
    // 0, 4 and 8, which leaves strips 2 wide along the edges.
    FloorShape(floorGo, "Seam", Sprite::Box("Stage E Seam", {2 * kHalf, 0.06f}, {0.22f, 0.24f, 0.3f, 1}), 1)
        ->transform()->SetLocalPosition({0, 4.f * static_cast<float>(i), 0});
    FloorShape(floorGo, "Seam", Sprite::Box("Stage E Seam V", {0.06f, 2 * kHalf}, {0.22f, 0.24f, 0.3f, 1}), 1)
        ->transform()->SetLocalPosition({4.f * static_cast<float>(i), 0, 0});
  }
  SpriteRenderer* glow = FloorShape(floorGo, "Floor Light", Sprite::Circle("Stage E Light", 16, kGold), 3);
  // White leaves the sprite's gold as it is, and alpha 0 keeps the light invisible until something
  // raises it.
  glow->color = {1, 1, 1, 0};
  // Complete before it wakes, so that it takes its own material at once.
  glow->gameObject()->SetActive(false);
  auto* light = glow->gameObject()->AddComponent<Game::StageE::MapEFloorLight>();
  light->sprite = glow;
  // Starts and ends at 0 with its peak at 0.4, so going from the end back to the start makes no
  // jump in brightness.
  light->curve = AnimationCurve{{0, 0, 0, 0}, {0.4f, 1, 0, 0}, {1, 0, 0, 0}};
  glow->gameObject()->SetActive(true);
  return floor;
}

GameObject* BuildStageTemplate(Transform* parent, GameObject* heroTemplate) {
  GameObject* root = BattleParts::Template("Stage E", parent);
  auto* stage = root->AddComponent<Game::StageE::Stage>();
  stage->index = Game::BattleStage::E;
  stage->bgmIntro = BattleParts::Blip("Stage E Intro", 147, 2);
  stage->bgmLoop = BattleParts::Blip("Stage E Loop", 165, 4);

  // The stage and the walk-in must both exist before BuildStageFrame, which takes them together
  // with the hero template and the boss builder. The arena comes last because it needs the
  // transform that call returns.
  auto* walk = root->AddComponent<Game::StageE::WalkIn>();
  Transform* battle = BattleParts::BuildStageFrame(stage, walk, heroTemplate, &BuildBossTemplate);
  stage->floor = BuildArena(battle);
  return root;
}

}  // namespace Content::StageE
