/*
 * Keeps a sparse grid in which a cell exists only while it has a tile, and draws it cell by cell.
 * Cells are keyed by x and y; z is ignored. SetTile keeps null tiles out, and Draw relies on that
 * when it reads each tile without a check. Bounds and drawing both start from local rectangles and
 * reach the world through the object's matrix.
 */
#include "engine/render/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Drawing.h"

namespace Engine {

std::shared_ptr<Tile> Tile::Create(SpritePtr sprite, Color color) {
  auto t = std::make_shared<Tile>();
  t->sprite = std::move(sprite);
  t->color = color;
  return t;
}

void Tilemap::SetTile(Vec3Int cell, TilePtr tile) {
  if (!tile) {
    // The cell's tint goes with it, so a tile set here later starts white.
    cells_.erase({cell.x, cell.y});
    return;
  }
  // Replacing a tile keeps the cell's tint.
  cells_[{cell.x, cell.y}].tile = std::move(tile);
}

TilePtr Tilemap::GetTile(Vec3Int cell) const {
  auto it = cells_.find({cell.x, cell.y});
  return it == cells_.end() ? nullptr : it->second.tile;
}

void Tilemap::SetColor(Vec3Int cell, Color c) {
  auto it = cells_.find({cell.x, cell.y});
  if (it != cells_.end()) it->second.color = c;
}

Color Tilemap::GetColor(Vec3Int cell) const {
  auto it = cells_.find({cell.x, cell.y});
  return it == cells_.end() ? Color::White() : it->second.color;
}

Vec3 Tilemap::CellToWorld(Vec3Int cell) const {
  return transform()->TransformPoint({static_cast<float>(cell.x) * cellSize.x, static_cast<float>(cell.y) * cellSize.y, 0});
}

Vec3Int Tilemap::WorldToCell(Vec3 world) const {
  Vec3 local = transform()->InverseTransformPoint(world);
  // Floor matters below zero: local x = -0.2 with cells 1 wide is cell -1, where a plain cast
  // would give 0.
  return {static_cast<int>(std::floor(local.x / cellSize.x)), static_cast<int>(std::floor(local.y / cellSize.y)), 0};
}

Rect Tilemap::LocalBounds() const {
  if (cells_.empty()) return {};
  int x0 = cells_.begin()->first.first, x1 = x0, y0 = cells_.begin()->first.second, y1 = y0;
  for (auto& [k, c] : cells_) {
    x0 = std::min(x0, k.first);
    x1 = std::max(x1, k.first);
    y0 = std::min(y0, k.second);
    y1 = std::max(y1, k.second);
  }
  // Both end cells count, hence the + 1: cells 2 to 4 span three widths.
  return {static_cast<float>(x0) * cellSize.x, static_cast<float>(y0) * cellSize.y,
          static_cast<float>(x1 - x0 + 1) * cellSize.x, static_cast<float>(y1 - y0 + 1) * cellSize.y};
}

Bounds TilemapRenderer::bounds() const {
  const Tilemap* map = GetComponent<Tilemap>();
  if (!map || map->tileCount() == 0) return {transform()->position(), {}};
  return TransformRect(transform()->worldMatrix(), map->LocalBounds());
}

void TilemapRenderer::Draw(DrawContext& context) const {
  const Tilemap* map = GetComponent<Tilemap>();
  if (!map) return;
  MaterialLook look = MaterialLook::Of(sharedMaterial().get());
  const Transform::Affine& m = transform()->worldMatrix();
  thread_local std::vector<Vec2> outline;  // kept from frame to frame
  const Sprite box;
  // The map is ordered by x, then y, so shapes are added column by column.
  for (auto& [k, cell] : map->cells()) {
    Rect r{static_cast<float>(k.first) * map->cellSize.x, static_cast<float>(k.second) * map->cellSize.y,
           map->cellSize.x, map->cellSize.y};
    const Sprite& s = cell.tile->sprite ? *cell.tile->sprite : box;
    RenderSystem::SpriteOutline(s, r, false, false, outline);
    Color c = look.Apply(s.color * cell.tile->color * cell.color * map->color);
    context.AddShape(outline, m, c, look.visible);
  }
}

}  // namespace Engine
