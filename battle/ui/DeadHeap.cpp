/*
 * Scatters the bodies of the heap and plays the hero's fall onto them. RandomRotate fills
 * `bodies`, and FallIn reads that list only once the hero has landed, so a heap that was not
 * scattered first plays the same moves without a bounce. The steps hold handles and test them on
 * each call, so a figure destroyed midway is skipped.
 */
#include "battle/ui/DeadHeap.h"

#include <memory>

#include "battle/ui/HeapBody.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game {

void DeadHeap::RandomRotate() {
  bodies.clear();
  for (Engine::Transform* child : transform()->children()) {
    child->SetLocalRotation(Engine::Random::value() * 360);
    bool flipX = Engine::Random::value() < 0.5f;
    bool flipY = Engine::Random::value() < 0.5f;
    if (auto* sprite = child->gameObject()->GetComponent<Engine::SpriteRenderer>()) {
      sprite->flipX = flipX;
      sprite->flipY = flipY;
    }
    bodies.push_back(child->gameObject()->AddComponent<HeapBody>());
  }
}

Engine::Routine DeadHeap::FallIn() {
  Engine::Handle<Engine::Transform> figure = hero;
  Engine::Handle<Engine::Transform> heap = transform();
  auto rise = std::make_shared<FrameRoutine>(0.5f, [figure, heap](float t) {
    if (figure) figure->SetLocalPosition({0, 4 * t, 0});
    if (heap) heap->SetLocalPosition({0, Engine::Mathf::Lerp(-10, -4, t), 0});
  });
  co_yield rise;
  co_yield Engine::WaitForSeconds{0.5f};
  // The drop ends at -4, the height at which the rise left the heap.
  auto drop = std::make_shared<FrameRoutine>(0.2f, [figure](float t) {
    if (figure) figure->SetLocalPosition({0, Engine::Mathf::Lerp(4, -4, t), 0});
  });
  co_yield drop;
  // The bounce works on a copy, so a RandomRotate in the meantime does not change the list it
  // walks.
  std::vector<Engine::Handle<HeapBody>> list = bodies;
  auto bounce = std::make_shared<FrameRoutine>(0.3f, [list](float t) {
    for (const auto& body : list)
      if (body) body->Set(t);
  });
  co_yield bounce;
}

}  // namespace Game
