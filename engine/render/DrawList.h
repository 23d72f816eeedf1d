#pragma once
// What the world looks like this frame, as flat geometry: coloured convex shapes (as triangles)
// and short labels, in drawing order, in world units. The window backend maps it through the
// camera onto the screen; benchmarks and tests read it directly.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class PixelBuffer;

struct DrawVertex {
  Vec2 position;
  Color color;
};

/// A label drawn once the triangles up to `indexEnd` are drawn.
struct DrawLabel {
  std::string text;
  Vec2 position;   ///< centre of the text, world units
  float height = 0;  ///< letter height, world units
  /// The text is made smaller to stay this wide (world units; 0 for no limit).
  float maxWidth = 0;
  Color color;
  std::size_t indexEnd = 0;
};

/// A picture (part of a texture) drawn over a quad once the triangles up to `indexEnd` are drawn.
struct DrawImage {
  const PixelBuffer* texture = nullptr;
  Vec2 corners[4];  ///< world units: bottom left, bottom right, top right, top left of the picture
  Rect source;      ///< pixels of the texture, row 0 at the bottom
  Color tint;
  std::size_t indexEnd = 0;
};

class DrawList {
 public:
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;  ///< three per triangle
  std::vector<DrawLabel> labels;
  std::vector<DrawImage> images;

  void Clear();
  /// A convex polygon of `count` corners in either winding; fewer than 3 corners draw nothing.
  void AddConvex(const Vec2* points, std::size_t count, Color color);
  /// A quad between two points with a width at each end (a line segment, a trail piece).
  void AddSegment(Vec2 a, Vec2 b, float widthA, float widthB, Color colorA, Color colorB);
  void AddLabel(std::string text, Vec2 center, float height, Color color, float maxWidth = 0);
  void AddImage(const PixelBuffer* texture, const Vec2 (&corners)[4], Rect source, Color tint);
  std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace Engine
