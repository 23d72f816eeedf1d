#pragma once
// Renderers: the components that put something into the world's picture. Each has a sorting
// layer and order and a material; the window backend draws them sorted (Drawing.h).
//
// Sorting, back to front: sorting layer, then sorting order, then distance from the camera (a
// larger z is farther and drawn first), then the order in which renderers were enabled. Renderers
// under a SortingGroup sort as one unit at the group's layer and order, and by their own values
// inside it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class DrawContext;

/// How a sprite renderer reacts to sprite masks.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class Renderer : public Component {
  ENGINE_ABSTRACT_COMPONENT(Renderer)

  Renderer() = default;
  /// A copy shares the original's material, even one the original had made its own.
  Renderer(const Renderer& other);

  // ---- sorting ----
  int sortingOrder = 0;
  const std::string& sortingLayerName() const { return SortingLayer::IDToName(layerId_); }
  void SetSortingLayerName(std::string_view name) { layerId_ = SortingLayer::NameToID(name); }
  int sortingLayerID() const { return layerId_; }
  void SetSortingLayerID(int id) { layerId_ = id; }

  // ---- material ----
  /// The material as assigned, shared with whoever else uses it (may be null).
  const MaterialPtr& sharedMaterial() const { return material_; }
  /// Uses `m` as a shared material: a later material() makes a copy of it.
  void SetSharedMaterial(MaterialPtr m);
  /// This renderer's own material: on first use a copy of the shared one (or a new default
  /// material) replaces it; later calls return the same copy.
  const MaterialPtr& material();
  /// Uses `m` as this renderer's own material: material() returns it without copying.
  void SetMaterial(MaterialPtr m);

  // ---- drawing ----
  /// World-space box of what the renderer draws.
  virtual Bounds bounds() const = 0;
  /// Adds the renderer's shapes to the frame's picture.
  virtual void Draw(DrawContext& context) const = 0;

  void OnEnable() override;
  void OnDisable() override;

  /// Increases every time a renderer is enabled: ties in the sorting go by it.
  std::uint64_t enableSequence() const { return sequence_; }

 private:
  friend class RenderSystem;
  int layerId_ = SortingLayer::kDefaultId;
  MaterialPtr material_;
  std::uint64_t sequence_ = 0;
  std::int32_t registryIndex_ = -1;
  bool ownsMaterial_ = false;
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer final : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer)

  SpritePtr sprite;
  /// Multiplies the sprite's own colour.
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  /// Simple draws the sprite at its size; Sliced and Tiled stretch it to `size`.
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  /// The local box of the drawn shape (flips applied).
  Rect LocalRect() const;
  Bounds bounds() const override;
  void Draw(DrawContext& context) const override;
};

/// Makes the renderers of an object and its children sort as one unit.
class SortingGroup final : public Component {
  ENGINE_COMPONENT(SortingGroup)

  int sortingOrder = 0;
  const std::string& sortingLayerName() const { return SortingLayer::IDToName(layerId_); }
  void SetSortingLayerName(std::string_view name) { layerId_ = SortingLayer::NameToID(name); }
  int sortingLayerID() const { return layerId_; }
  void SetSortingLayerID(int id) { layerId_ = id; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int layerId_ = SortingLayer::kDefaultId;
};

/// An area, the shape of its sprite, inside which sprite renderers with VisibleInsideMask show.
/// The mask itself is not drawn.
class SpriteMask final : public Component {
  ENGINE_COMPONENT(SpriteMask)

  SpritePtr sprite;
  /// Corners of the mask's area in world space (a box, or the polygon of the sprite).
  void WorldPolygon(std::vector<Vec2>& out) const;
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
