#pragma once
// Sprites. The game has no art yet: a sprite is a placeholder shape (box, circle or polygon) of a
// size in world units with a colour and an optional short label. Sprites are assets, shared by
// pointer between renderers, animation keys and templates.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class SpriteShape { Box, Circle, Polygon };

class Sprite {
 public:
  std::string name;
  SpriteShape shape = SpriteShape::Box;
  /// Width and height in world units (a circle's diameter is `size.x`; its height follows `size.y`).
  Vec2 size{1, 1};
  /// Fraction of the size that sits at the object's origin; (0.5, 0.5) centres the shape.
  Vec2 pivot{0.5f, 0.5f};
  Color color = Color::White();
  /// Drawn at the shape's centre when not empty (a few characters: "HERO", "A1").
  std::string label;
  /// Corners of a polygon in world units around the pivot, counter-clockwise; convex.
  std::vector<Vec2> points;
  /// Further convex pieces drawn over the shape in order, each in its own colour (times the
  /// renderer's or image's tint), their corners as `points`: a symbol of several parts.
  struct Piece {
    std::vector<Vec2> points;
    Color color = Color::White();
  };
  std::vector<Piece> pieces;
  /// A picture instead of a shape: the part `textureRect` (pixels) of this texture, stretched
  /// over the sprite's box and tinted by its colour.
  std::shared_ptr<PixelBuffer> texture;
  Rect textureRect;

  /// Local-space box of the shape around the pivot (before the renderer's flips).
  Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

  static std::shared_ptr<Sprite> Box(std::string name, Vec2 size, Color color, std::string label = {});
  static std::shared_ptr<Sprite> Circle(std::string name, float diameter, Color color, std::string label = {});
  /// A polygon from its corners; the size is their bounding box.
  static std::shared_ptr<Sprite> Polygon(std::string name, std::vector<Vec2> points, Color color,
                                         std::string label = {});
  /// A symbol of convex pieces drawn in order: the first is the sprite's own polygon and colour,
  /// the others its `pieces`; the size is the box around all of them.
  static std::shared_ptr<Sprite> Pieces(std::string name, std::vector<Piece> pieces);
  /// A sprite showing `rect` (pixels) of `texture`, `pixelsPerUnit` pixels to a world unit, with
  /// its pivot as a share of the rectangle.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<PixelBuffer> texture, Rect rect, Vec2 pivot,
                                        float pixelsPerUnit);
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace Engine
