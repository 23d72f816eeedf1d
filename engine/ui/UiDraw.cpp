/*
 * Turns the live interface into a flat list of draw items. It lays out the canvases first, then
 * UiSystem walks the graphics back to front and the visitor converts each one; an early return
 * leaves a graphic out.
 */
#include "engine/ui/UiDraw.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine::Ui {

void CollectDrawList(std::vector<UiDrawItem>& out) {
  out.clear();
  detail::UiSystem& ui = detail::UiSystem::Get();
  ui.UpdateCanvases();
  ui.Walk([&](Graphic* g, const CanvasGroup::Effect& e, Canvas*, int, const Rect* clip) {
    Color c = g->color;
    c.a *= e.alpha;
    // Written as a negation so that a NaN alpha is dropped too.
    if (!(c.a > 0)) return;
    RectTransform* rt = g->rectTransform();
    if (!rt) return;
    Vec3 k[4];
    rt->GetWorldCorners(k);
    Vec2 bl = k[0], tl = k[1], tr = k[2], br = k[3];
    Vec2 centre = (bl + tr) * 0.5f;
    // Measured between world corners, so the Transform's scale is already included.
    float w = (br - bl).Magnitude(), h = (tl - bl).Magnitude();
    UiDrawItem item;
    item.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    item.rotation = std::atan2(br.y - bl.y, br.x - bl.x) * Mathf::Rad2Deg;
    item.color = c;
    if (clip) {
      if (!(clip->width > 0 && clip->height > 0) || !clip->Overlaps(item.rect)) return;
      item.clipped = true;
      item.clip = *clip;
    }
    item.material = g->material.get();
    if (auto* image = dynamic_cast<Image*>(g)) {
      item.kind = UiDrawItem::Kind::Image;
      // Borrowed from the image's shared_ptr: the item must not outlive the sprite.
      item.sprite = image->sprite.get();
      item.imageType = image->type;
      item.fillMethod = image->fillMethod;
      item.fillAmount = Mathf::Clamp01(image->fillAmount);
      item.fillOrigin = image->fillOrigin;
      item.fillClockwise = image->fillClockwise;
      if (image->type == Image::Type::Filled && item.fillAmount <= 0) return;
    } else if (auto* text = dynamic_cast<Text*>(g)) {
      item.kind = UiDrawItem::Kind::Text;
      if (text->text.empty()) return;
      item.text = text->text;
      // The length of the transformed up vector is the vertical scale: size 14 at scale 2 gives
      // 28.
      item.fontSize = static_cast<float>(text->fontSize) * Vec2(g->transform()->TransformVector({0, 1, 0})).Magnitude();
      item.alignment = text->alignment;
    } else {
      return;
    }
    out.push_back(std::move(item));
  });
}

}  // namespace Engine::Ui
