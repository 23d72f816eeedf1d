/*
 * Holds the material ownership rules of renderers, their registration with RenderSystem, and the
 * geometry of sprites and masks. Components register when enabled and unregister when disabled.
 * Draw works in local space, handing outlines and the world matrix to the DrawContext, while the
 * bounds methods return world-space boxes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/Drawing.h"

namespace Engine {

// ---- Renderer ----

Renderer::Renderer(const Renderer& other)
    : Component(other), sortingOrder(other.sortingOrder), layerId_(other.layerId_), material_(other.material_) {}

void Renderer::SetSharedMaterial(MaterialPtr m) {
  material_ = std::move(m);
  // Dropping ownership makes the next material() copy m instead of changing it for its other
  // users.
  ownsMaterial_ = false;
}

const MaterialPtr& Renderer::material() {
  if (!ownsMaterial_) {
    // The copy replaces material_, so sharedMaterial() returns it too from here on.
    material_ = material_ ? Material::Copy(material_) : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return material_;
}

void Renderer::SetMaterial(MaterialPtr m) {
  material_ = std::move(m);
  // Null is not owned, so a later material() creates a default material rather than returning
  // null.
  ownsMaterial_ = material_ != nullptr;
}

void Renderer::OnEnable() { RenderSystem::Register(this); }
void Renderer::OnDisable() { RenderSystem::Unregister(this); }

// ---- SpriteRenderer ----

Rect SpriteRenderer::LocalRect() const {
  if (!sprite) return {};
  Rect r = sprite->LocalRect();
  // The pivot is a fraction of the size: size 4 by 2 with pivot 0.5, 0.5 gives a box from -2, -1
  // to 2, 1.
  if (drawMode != SpriteDrawMode::Simple) r = {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
  // Mirrors about the local origin, not the box's centre: x = -1 with width 4 covers -1 to 3 and
  // becomes -3 to 1.
  if (flipX) r.x = -r.x - r.width;
  if (flipY) r.y = -r.y - r.height;
  return r;
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform()->position(), {}};
  return TransformRect(transform()->worldMatrix(), LocalRect());
}

void SpriteRenderer::Draw(DrawContext& context) const {
  // Sprites outside masks are drawn whole: the placeholder picture has no stencil to cut them.
  if (!sprite) return;
  // The box stays unflipped here, unlike in LocalRect(), because the flips are passed on
  // separately below; using LocalRect() would apply them twice.
  Rect rect = sprite->LocalRect();
  if (drawMode != SpriteDrawMode::Simple) rect = {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
  // Kept between draws for its capacity, and refilled for each piece further down.
  thread_local std::vector<Vec2> outline;
  RenderSystem::SpriteOutline(*sprite, rect, flipX, flipY, outline);
  MaterialLook look = MaterialLook::Of(sharedMaterial().get());
  if (look.reveal <= 0) return;
  // Shrinks points towards the centre of the whole sprite, so pieces stay in place relative to the
  // main shape: at reveal 0.5 a corner 2 units away ends 1 unit away. The outline is already
  // flipped but rect is not, hence the mirrored centre.
  auto reveal = [&](std::vector<Vec2>& points) {
    if (look.reveal >= 1) return;
    Vec2 c = rect.center();
    if (flipX) c.x = -c.x;
    if (flipY) c.y = -c.y;
    for (Vec2& p : points) p = c + (p - c) * look.reveal;
  };
  reveal(outline);
  Color c = look.Apply(sprite->color * color);
  const Transform::Affine& m = transform()->worldMatrix();
  // A textured sprite is finished after its image; pieces and label are for sprites without a
  // texture.
  if (sprite->texture) {
    if (c.a > 0 && look.visible > 0) context.AddImage(sprite->texture.get(), rect, m, sprite->textureRect, c, flipX, flipY);
    return;
  }
  bool inside = maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
  context.AddShape(outline, m, c, look.visible, inside);
  for (const Sprite::Piece& piece : sprite->pieces) {
    RenderSystem::PieceOutline(*sprite, piece, rect, flipX, flipY, outline);
    reveal(outline);
    // A piece brings its own colour in place of the sprite's, but the renderer's colour still
    // multiplies it.
    context.AddShape(outline, m, look.Apply(piece.color * color), look.visible, inside);
  }
  if (!sprite->label.empty() && c.a > 0 && look.visible > 0) {
    // Measuring between transformed points takes in the object's scale and rotation. Both
    // distances are half extents, so an unscaled 2 by 1 box gives h = 0.5 * 0.8 = 0.4 and w = 1 *
    // 1.8 = 1.8, which is 90% of its width. The height is capped at 0.6.
    Vec3 centre = m.Apply(Vec3(rect.center()));
    Vec3 top = m.Apply(Vec3{rect.center().x, rect.yMax(), 0});
    Vec3 right = m.Apply(Vec3{rect.xMax(), rect.center().y, 0});
    float h = Vec2::Distance(Vec2(centre), Vec2(top)) * 0.8f;
    float w = Vec2::Distance(Vec2(centre), Vec2(right)) * 1.8f;
    context.AddLabel(sprite->label, Vec2(centre), std::min(h, 0.6f), context.Finish(c), w);
  }
}

// ---- SortingGroup ----

void SortingGroup::OnEnable() { RenderSystem::RegisterGroup(this); }
void SortingGroup::OnDisable() { RenderSystem::UnregisterGroup(this); }

// ---- SpriteMask ----

void SpriteMask::WorldPolygon(std::vector<Vec2>& out) const {
  // Cleared before the sprite check, so a mask without a sprite yields an empty polygon and not
  // the caller's old points.
  out.clear();
  if (!sprite) return;
  RenderSystem::SpriteOutline(*sprite, sprite->LocalRect(), false, false, out);
  const Transform::Affine& m = transform()->worldMatrix();
  for (Vec2& p : out) p = Vec2(m.Apply(Vec3(p)));
}

Bounds SpriteMask::bounds() const {
  if (!sprite) return {transform()->position(), {}};
  return TransformRect(transform()->worldMatrix(), sprite->LocalRect());
}

void SpriteMask::OnEnable() { RenderSystem::RegisterMask(this); }
void SpriteMask::OnDisable() { RenderSystem::UnregisterMask(this); }

}  // namespace Engine
