/*
 * Fits a root canvas to the screen and tells root canvases from nested ones. UpdateLayout sizes
 * the rectangle in canvas units and scales it back up to pixels, but does nothing on a nested
 * canvas. Enabling registers the canvas with the UiSystem before laying it out, and disabling
 * removes it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

float Canvas::scaleFactor() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return 1;
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1;
  // A 2160 x 1920 screen against 1080 x 1920 gives 1 and 0; blended at 0.5 that is 2^0.5, about
  // 1.41.
  float lw = std::log2(static_cast<float>(Input::screenWidth()) / referenceResolution.x);
  float lh = std::log2(static_cast<float>(Input::screenHeight()) / referenceResolution.y);
  float s = std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
  return std::isfinite(s) && s > 0 ? s : 1;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->isActiveAndEnabled()) return false;
  return true;
}

Canvas* Canvas::RootOf(const GameObject* object) {
  Canvas* root = nullptr;
  // Matches further up overwrite earlier ones, so the outermost live canvas wins.
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->isActiveAndEnabled()) root = c;
  return root;
}

void Canvas::UpdateLayout() {
  if (!isRootCanvas()) return;
  float s = scaleFactor();
  float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
  RectTransform* rt = RectTransform::Of(gameObject());
  const Vec2 centre{0.5f, 0.5f};
  if (rt->anchorMin() != centre || rt->anchorMax() != centre) rt->SetAnchors(centre, centre);
  if (rt->pivot() != centre) rt->SetPivot(centre);
  rt->SetSizeDelta({w / s, h / s});

  // Children's world positions are screen pixels: the canvas stands at the screen's centre.
  Transform* t = transform();
  Vec3 at{w / 2, h / 2, t->position().z};
  if (t->position() != at) t->SetPosition(at);
  if (t->rotation() != 0) t->SetRotation(0);
  Vec3 ps = t->parent() ? t->parent()->lossyScale() : Vec3{1, 1, 1};
  // Dividing by the parent's scale makes the world scale come out as s: under a parent scaled by
  // 2, s = 3 gives 1.5.
  Vec3 scale{ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1};
  if (t->localScale() != scale) t->SetLocalScale(scale);
}

void Canvas::Awake() { UpdateLayout(); }

void Canvas::OnEnable() {
  detail::UiSystem::Get().AddCanvas(this);
  UpdateLayout();
}

void Canvas::OnDisable() { detail::UiSystem::Get().RemoveCanvas(this); }

}  // namespace Engine
