/*
 * Drives the overlay's "_Alpha" from a coroutine while LateUpdate mirrors the body's sprite onto
 * it. The two meet in `showing`, which the coroutine sets from the curve's value and LateUpdate
 * checks before copying.
 */
#include "battle/BodyFlash.h"

#include <memory>

#include "engine/render/Renderer.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;

void BodyFlash::Start() {
  Engine::SpriteRenderer* overlay = sprite.Get();
  if (!overlay) return;
  // Without the copy, "_Alpha" is written to the shared material, so other renderers using it
  // change too.
  material = cloneMaterial ? Engine::Material::Copy(overlay->sharedMaterial()) : overlay->sharedMaterial();
  if (!material) material = std::make_shared<Engine::Material>();
  overlay->SetMaterial(material);
  Set(0);
}

void BodyFlash::OnEnable() { Set(0); }

void BodyFlash::Set(float value) {
  if (material) material->SetFloat("_Alpha", value);
}

void BodyFlash::LateUpdate() {
  if (!showing) return;
  Engine::SpriteRenderer* from = body.Get();
  Engine::SpriteRenderer* to = sprite.Get();
  if (!from || !to) return;
  if (sameLayer) to->SetSortingLayerID(from->sortingLayerID());
  if (sameOrder) to->sortingOrder = from->sortingOrder;
  to->sprite = from->sprite;
}

void BodyFlash::Flash() {
  if (duration <= 0) return;
  // Two flashes at once would both write "_Alpha", and the older one's finish would clear
  // `showing` and `co` under the newer.
  if (co) StopCoroutine(co);
  Engine::Handle<BodyFlash> self = this;
  co = StartCoroutine(std::make_shared<FrameRoutine>(
      duration,
      [self](float t) {
        if (BodyFlash* f = self.Get()) {
          float value = Engine::Mathf::Clamp01(f->curve.Evaluate(t));
          f->showing = value > 0;
          f->Set(value);
        }
      },
      [self] {
        if (BodyFlash* f = self.Get()) {
          f->Set(0);
          f->showing = false;
          f->co = {};
        }
      }));
}
