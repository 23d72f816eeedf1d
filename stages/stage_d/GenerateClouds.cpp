/*
 * Fills a box with clouds once and then reuses the same objects: Start makes children until the
 * count is met, and Update sends those past the limit back through Setup. Start turns the sign of
 * outside into direction, on which both the limit test and the side of re-entry depend.
 */
#include "stages/stage_d/GenerateClouds.h"

#include "engine/render/Renderer.h"
#include "stages/stage_d/SkyCloud.h"

namespace Game::StageD {

using Engine::Random;

void GenerateClouds::Start() {
  direction = outside >= 0 ? 1 : -1;
  cloudNum = Random::Range(min, max);
  // The int range leaves out its upper end, as the sprite index in Setup relies on, so 4 and 7
  // give 4 to 6 clouds.
  if (max <= min) cloudNum = min;
  if (!prefab) return;
  while (static_cast<int>(transform()->childCount()) < cloudNum) {
    Engine::GameObject* cloud = Generate(true);
    cloud->transform()->SetLocalScale({1, 1, 1});
  }
}

Engine::GameObject* GenerateClouds::Generate(bool inside) {
  Engine::GameObject* cloud = Engine::Instantiate(prefab.Get(), transform());
  cloud->SetActive(true);
  Setup(cloud, inside);
  return cloud;
}

void GenerateClouds::Setup(Engine::GameObject* cloud, bool inside) {
  if (!cloud) return;
  float x;
  if (inside) x = Random::Range(x0, x1);
  else if (direction == 1) x = Random::Range(x0 - 5, x0);
  else x = Random::Range(x1, x1 + 5);
  float y = Random::Range(y0, y1);
  Engine::Transform* t = cloud->transform();
  t->SetPosition({x, y, 0});
  t->SetLocalScale({Random::Range(scaleA, scaleB), Random::Range(scaleA, scaleB), 1});
  if (auto* r = cloud->GetComponent<Engine::SpriteRenderer>()) {
    if (!sprites.empty()) r->sprite = sprites[static_cast<size_t>(Random::Range(0, static_cast<int>(sprites.size())))];
    r->color = Engine::Color::Lerp(colorA, colorB, Random::value());
    r->flipX = Random::value() < 0.5f;
  }
  // SkyCloud::Setup reads the scale and the height, so it must run after both are set.
  if (auto* sky = cloud->GetComponent<SkyCloud>()) {
    sky->speed = Random::Range(speedA, speedB);
    sky->Setup();
  }
}

void GenerateClouds::Update() {
  std::vector<Engine::GameObject*> gone;
  for (Engine::Transform* c : transform()->children()) {
    float x = c->localPosition().x;
    if ((direction == 1 && x > outside) || (direction == -1 && x < outside)) gone.push_back(c->gameObject());
  }
  for (Engine::GameObject* cloud : gone) Setup(cloud, false);
}

}  // namespace Game::StageD
