#pragma once
// Tile maps: a grid of cells, each showing a tile (a sprite and a colour) tinted per cell; the
// TilemapRenderer on the same object draws it.

#include <map>
#include <memory>
#include <utility>

#include "engine/render/Renderer.h"

namespace Engine {

struct Vec3Int {
  int x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vec3Int&) const = default;
};

/// A tile asset; its sprite is stretched over the cell (a plain box when it has none).
class Tile {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  static std::shared_ptr<Tile> Create(SpritePtr sprite, Color color = Color::White());
};

using TilePtr = std::shared_ptr<Tile>;

class Tilemap final : public Component {
  ENGINE_COMPONENT(Tilemap)

  /// Size of a cell in local units.
  Vec2 cellSize{1, 1};
  /// Tints every cell.
  Color color = Color::White();

  void SetTile(Vec3Int cell, TilePtr tile);
  TilePtr GetTile(Vec3Int cell) const;
  bool HasTile(Vec3Int cell) const { return cells_.count({cell.x, cell.y}) > 0; }
  /// The cell's own tint (white unless set); only cells with a tile keep one.
  void SetColor(Vec3Int cell, Color c);
  Color GetColor(Vec3Int cell) const;
  void ClearAllTiles() { cells_.clear(); }
  int tileCount() const { return static_cast<int>(cells_.size()); }

  /// World position of the cell's lower left corner.
  Vec3 CellToWorld(Vec3Int cell) const;
  Vec3Int WorldToCell(Vec3 world) const;
  /// Local box covering every cell with a tile.
  Rect LocalBounds() const;

  struct Cell {
    TilePtr tile;
    Color color = Color::White();
  };
  const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }

 private:
  std::map<std::pair<int, int>, Cell> cells_;
};

class TilemapRenderer final : public Renderer {
  ENGINE_COMPONENT(TilemapRenderer)

  Bounds bounds() const override;
  void Draw(DrawContext& context) const override;
};

}  // namespace Engine
