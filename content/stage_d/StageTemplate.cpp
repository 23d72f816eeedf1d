// The stage-D template: the night arena of grass and drifting clouds, the stage object with its
// sequences, and the boss template the walk-in copies.

#include <cmath>
#include <string>

#include "battle/StageFloor.h"
#include "content/battle_parts/StageFrame.h"
#include "content/battle_parts/Art.h"
#include "content/stage_d/StageD.h"
#include "content/stage_d/StageDParts.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "stages/stage_d/GenerateClouds.h"
#include "stages/stage_d/GrassAnimate.h"
#include "stages/stage_d/GrassAnimator.h"
#include "stages/stage_d/SkyCloud.h"
#include "stages/stage_d/Stage.h"
#include "stages/stage_d/WalkIn.h"

namespace Content::StageD {

namespace {

using namespace Engine;
using BattleParts::Shape;
namespace D = Game::StageD;

/// Scenery drawn by the floor camera, just above the ground.
SpriteRenderer* Ground(Transform* parent, const std::string& name, SpritePtr sprite, int order) {
  // Within the "Background" sorting layer the order decides who covers whom: the night sits at
  // -10, the tufts at 1 and the cloud prefab at 2, so clouds pass over the grass.
  SpriteRenderer* r = Shape(parent, name, std::move(sprite), order);
  r->gameObject()->SetLayer(LayerMask::NameToLayer("Floor"));
  r->SetSortingLayerName("Background");
  return r;
}

/// One sway of a tuft: the blade leans over with the gust and springs back.
std::vector<SpritePtr> SwayFrames() {
  std::vector<SpritePtr> frames;
  constexpr int n = 30;
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 makes t run from 0 to 1 inclusive, so frame 29 lands exactly on t = 1.
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // The sine is zero at both ends, so the sway starts and ends upright and can repeat without a
    // jump. The second factor weakens the later half, which puts the furthest lean a little before
    // the middle; at t = 0.5 it is 0.35 * 1 * 0.8 = 0.28.
    float lean = 0.35f * std::sin(Mathf::PI * t) * (1 - 0.4f * t);
    Color c = Color::Lerp({0.16f, 0.36f, 0.2f, 1}, {0.26f, 0.5f, 0.3f, 1}, std::sin(Mathf::PI * t));
    frames.push_back(Sprite::Polygon("Grass " + std::to_string(i), ConvexHull({{-0.12f, 0}, {0.12f, 0}, {lean, 0.55f}}), c));
  }
  return frames;
}

// All tufts point to one GrassAnimator, which holds the only copy of the frame list; a tuft keeps
// just its own renderer and that pointer.
void BuildGrass(Transform* parent) {
  GameObject* field = GameObject::Create("Grass", parent);
  auto* wind = field->AddComponent<D::GrassAnimator>();
  wind->frames = SwayFrames();
  wind->range = 1;
  wind->speed = 5;
  // Tufts on a jittered grid over the field.
  for (int gx = -4; gx <= 4; ++gx)
    for (int gy = -4; gy <= 4; ++gy) {
      // Odd rows shift left and even rows right, while the column's parity shifts y in the same
      // way. Testing against 0 also works for negative indices, where an odd value gives -1. For
      // gx = -3, gy = 2 the tuft stands at (-6.3 + 0.5, 4.2 - 0.6) = (-5.8, 3.6).
      float x = static_cast<float>(gx) * 2.1f + (gy % 2 == 0 ? 0.5f : -0.4f);
      float y = static_cast<float>(gy) * 2.1f + (gx % 2 == 0 ? 0.3f : -0.6f);
      // The last frame is the upright blade, so a tuft looks at rest before any sway. The frames
      // must be filled before this loop, since back() needs a non-empty list.
      SpriteRenderer* r = Ground(field->transform(), "Tuft", wind->frames.back(), 1);
      r->transform()->SetLocalPosition({x, y, 0});
      auto* tuft = r->gameObject()->AddComponent<D::GrassAnimate>();
      tuft->sprite = r;
      tuft->grassAnimator = wind;
    }
}

void BuildClouds(Transform* parent, Transform* templates) {
  // The cloud is its own renderer so that the generator can restyle it.
  GameObject* prefab = GameObject::Create("Cloud", templates);
  auto* look = prefab->AddComponent<SpriteRenderer>();
  look->SetSortingLayerName("Background");
  look->sortingOrder = 2;
  prefab->SetLayer(LayerMask::NameToLayer("Floor"));
  auto* sky = prefab->AddComponent<D::SkyCloud>();
  sky->secA = 3;
  sky->secB = 6;
  sky->floatMax = 0.25f;

  GameObject* clouds = GameObject::Create("Clouds", parent);
  auto* gen = clouds->AddComponent<D::GenerateClouds>();
  gen->prefab = prefab;
  for (int i = 0; i < 3; ++i) {
    // The half-width grows from 3 to 5, giving clouds 6, 8 and 10 units wide, while their height
    // stays the same.
    float w = 3 + static_cast<float>(i);
    gen->sprites.push_back(Sprite::Polygon("Cloud " + std::to_string(i),
                                           ConvexHull({{-w, 0}, {-w * 0.6f, 0.5f}, {0, 0.7f}, {w * 0.6f, 0.55f}, {w, 0}, {w * 0.5f, -0.35f}, {-w * 0.5f, -0.3f}}),
                                           Color::White()));
  }
  gen->min = 5;
  gen->max = 8;
  gen->speedA = 0.3f;
  gen->speedB = 0.7f;
  // Both ends of the colour range are night blue lightened towards white, so a change to kNight
  // carries over to the clouds; colorB is the paler and more opaque end.
  gen->colorA = Color::Lerp(Palette::kNight, Color::White(), 0.15f).WithAlpha(0.35f);
  gen->colorB = Color::Lerp(Palette::kNight, Color::White(), 0.3f).WithAlpha(0.5f);
  gen->x0 = -14;
  gen->x1 = 14;
  gen->y0 = -9;
  gen->y1 = 10;
  gen->outside = 16;
}

}  // namespace

Game::StageFloor* BuildArena(Transform* parent) {
  GameObject* arena = GameObject::Create("Arena", parent);
  Game::StageFloor* floor = BattleParts::BuildFloor(arena->transform(), "Stage D Floor", Palette::kGrass);
  // The night beyond the field.
  Ground(arena->transform(), "Night", Sprite::Box("Stage D Night", {80, 80}, Palette::kNight), -10);
  BuildGrass(arena->transform());
  return floor;
}

GameObject* BuildStageTemplate(Transform* parent, GameObject* heroTemplate) {
  GameObject* root = BattleParts::Template("Stage D", parent);
  auto* stage = root->AddComponent<D::Stage>();
  stage->index = Game::BattleStage::D;
  stage->bgmIntro = BattleParts::Blip("Stage D Intro", 147, 2);
  stage->bgmLoop = BattleParts::Blip("Stage D Loop", 165, 4);

  auto* walk = root->AddComponent<D::WalkIn>();
  walk->audioFly1 = BattleParts::Blip("Fly By", 240, 0.3f);
  walk->audioFly2 = BattleParts::Blip("Fly By Low", 180, 0.3f);
  // This has to run before the arena and the clouds: it returns the parent they are built under,
  // and walk->prefabBoss is read below.
  Transform* battle = BattleParts::BuildStageFrame(stage, walk, heroTemplate, &BuildBossTemplate);
  stage->floor = BuildArena(battle);
  stage->ground = stage->floor->GetComponent<BoxCollider2D>();
  // The cloud prefab goes beside the boss template, while the "Clouds" generator itself sits under
  // the battle parent.
  BuildClouds(battle, walk->prefabBoss->transform()->parent());
  return root;
}

}  // namespace Content::StageD
