#include "foundation/Shadow.h"

#include <memory>

#include "engine/core/Math.h"
#include "foundation/FrameRoutine.h"

namespace Game {

void Shadow::Start() { StartCoroutine(Fade()); }

Engine::Routine Shadow::Fade() {
  Engine::MaterialPtr mat;
  if (Engine::SpriteRenderer* c = clone.Get()) {
    if (Engine::SpriteRenderer* t = target.Get()) c->sprite = t->sprite;
    mat = c->material();  // its own copy, so other afterimages keep their alpha
  }
  float from = alpha;
  auto fade = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(life, [mat, from](float t) {
    if (mat) mat->SetFloat("_Alpha", Engine::Mathf::Lerp(from, 0, t));
  });
  co_yield fade;
  Engine::Destroy(gameObject());
}

}  // namespace Game
