/*
 * Gathers shapes into one shared vertex and index buffer, with labels and images in lists of their
 * own. Each label or image stores the index count at the moment it is added, which fixes its place
 * among the triangles, so callers must add things in drawing order.
 */
#include "engine/render/DrawList.h"

namespace Engine {

void DrawList::Clear() {
  vertices.clear();
  indices.clear();
  labels.clear();
  images.clear();
}

void DrawList::AddConvex(const Vec2* points, std::size_t count, Color color) {
  if (count < 3 || color.a <= 0) return;
  int base = static_cast<int>(vertices.size());
  for (std::size_t i = 0; i < count; ++i) vertices.push_back({points[i], color});
  // A fan around the first corner: four corners give triangles 0 1 2 and 0 2 3, offset by base.
  for (std::size_t i = 1; i + 1 < count; ++i) {
    indices.push_back(base);
    indices.push_back(base + static_cast<int>(i));
    indices.push_back(base + static_cast<int>(i) + 1);
  }
}

void DrawList::AddSegment(Vec2 a, Vec2 b, float widthA, float widthB, Color colorA, Color colorB) {
  Vec2 d = (b - a).Normalized();
  // Coinciding ends give no direction to widen across. One visible end is enough to draw, so a
  // segment can fade out.
  if (d == Vec2{} || (colorA.a <= 0 && colorB.a <= 0)) return;
  Vec2 n{-d.y, d.x};
  int base = static_cast<int>(vertices.size());
  vertices.push_back({a + n * (widthA / 2), colorA});
  vertices.push_back({a - n * (widthA / 2), colorA});
  vertices.push_back({b - n * (widthB / 2), colorB});
  vertices.push_back({b + n * (widthB / 2), colorB});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void DrawList::AddImage(const PixelBuffer* texture, const Vec2 (&corners)[4], Rect source, Color tint) {
  DrawImage& image = images.emplace_back();
  image.texture = texture;
  for (int i = 0; i < 4; ++i) image.corners[i] = corners[i];
  image.source = source;
  image.tint = tint;
  image.indexEnd = indices.size();
}

void DrawList::AddLabel(std::string text, Vec2 center, float height, Color color, float maxWidth) {
  if (text.empty() || height <= 0) return;
  labels.push_back({std::move(text), center, height, maxWidth, color, indices.size()});
}

}  // namespace Engine
