/*
 * Clones one cloud along x until the strip's width is covered, then shifts the parent transform,
 * which carries the copies with it, by a fixed step each time a timer runs out.
 */
#include "menus/ending/SkyCloud.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Ending {

void SkyCloud::Start() {
  Engine::Image* cloud = first.Get();
  if (!cloud) return;
  Engine::RectTransform* rect = cloud->GetComponent<Engine::RectTransform>();
  const float cloudWidth = rect ? rect->rect().width : 0;
  const Engine::Vec3 origin = cloud->transform()->localPosition();
  for (float x = 0; x < width;) {
    Engine::GameObject* copy = Engine::Instantiate(cloud->gameObject(), transform());
    float a = Engine::Random::Range(scaleMin, scaleMax), b = Engine::Random::Range(scaleMin, scaleMax);
    copy->transform()->SetLocalScale({a, b, 1});
    copy->transform()->SetLocalPosition(origin + Engine::Vec3{x, Engine::Random::Range(yMin, yMax), 0});
    // With a cloud width of 200, a = 1.5 and an offset of 1, the next cloud starts 300 further on;
    // a `width` of 900 then takes three.
    float step = a * cloudWidth * Engine::Random::Range(offsetMin, offsetMax);
    // The negated test also catches NaN, which `step <= 0` would let through.
    if (!(step > 0)) {
      // A cloud of no width (or no spacing) would never fill the strip.
      Engine::Debug::LogWarning("SkyCloud on \"" + name() + "\": the clouds take no room; one is enough");
      break;
    }
    x += step;
  }
  cloud->gameObject()->SetActive(false);
  moveTimer = moveEvery;
}

void SkyCloud::Update() {
  moveTimer -= Engine::Time::deltaTime();
  if (moveTimer > 0) return;
  Engine::Vec3 p = transform()->localPosition();
  transform()->SetLocalPosition({p.x + moveStep, p.y, 0});
  moveTimer = moveEvery;
}

}  // namespace Ending
