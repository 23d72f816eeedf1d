/*
 * Factories that fill in new sprites and return them as shared pointers. Circle goes through Box
 * and Pieces through Polygon, so the box around a set of corners is worked out in one place.
 * Create alone sets a texture and leaves the shape at its default.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace Engine {

std::shared_ptr<Sprite> Sprite::Box(std::string name, Vec2 size, Color color, std::string label) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->shape = SpriteShape::Box;
  s->size = size;
  s->color = color;
  s->label = std::move(label);
  return s;
}

std::shared_ptr<Sprite> Sprite::Circle(std::string name, float diameter, Color color, std::string label) {
  auto s = Box(std::move(name), {diameter, diameter}, color, std::move(label));
  s->shape = SpriteShape::Circle;
  return s;
}

std::shared_ptr<Sprite> Sprite::Polygon(std::string name, std::vector<Vec2> points, Color color, std::string label) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->shape = SpriteShape::Polygon;
  s->color = color;
  s->label = std::move(label);
  // Points from x = -1 to 3 give width 4 and pivot 0.25, so LocalRect starts at -1 again. Without
  // points the default size and centred pivot stay.
  if (!points.empty()) {
    Vec2 mn = points[0], mx = points[0];
    for (Vec2 p : points) {
      mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
      mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    s->size = mx - mn;
    // The pivot is where the points' origin lies inside their box.
    s->pivot = {s->size.x > 0 ? -mn.x / s->size.x : 0.5f, s->size.y > 0 ? -mn.y / s->size.y : 0.5f};
  }
  s->points = std::move(points);
  return s;
}

std::shared_ptr<Sprite> Sprite::Pieces(std::string name, std::vector<Piece> pieces) {
  std::vector<Vec2> all;
  for (const Piece& piece : pieces) all.insert(all.end(), piece.points.begin(), piece.points.end());
  if (pieces.empty()) return Polygon(std::move(name), {}, Color::White());
  auto s = Polygon(std::move(name), std::move(all), pieces.front().color);
  // Size and pivot already cover the corners of all pieces. The joined list is not one outline, so
  // it is replaced by the first piece's corners here.
  s->points = std::move(pieces.front().points);
  s->pieces.assign(std::make_move_iterator(pieces.begin() + 1), std::make_move_iterator(pieces.end()));
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<PixelBuffer> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->name = "Texture";
  // Zero or negative densities fall back to 100, which also avoids a division by zero.
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->size = {rect.width / ppu, rect.height / ppu};
  s->pivot = pivot;
  s->texture = std::move(texture);
  s->textureRect = rect;
  return s;
}

}  // namespace Engine
