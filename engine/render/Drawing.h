#pragma once
// The world's picture: which renderers show, in what order, and the geometry they make.
//
// Live renderers (enabled, on active objects) are kept in one registry. Each frame the window
// backend asks for the picture inside the camera's view: renderers whose bounds miss the view are
// culled, the rest sorted (Renderer.h gives the order) and drawn into a DrawList.

#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// What the drawing makes of a material's properties.
struct MaterialLook {
  Color tint = Color::White();  ///< "_Color"
  float alpha = 1;              ///< "_Alpha" x "_Fade" x "_SpriteFade"
  float brightness = 1;         ///< "_Brightness" x "_Power"
  /// Share of the shape shown from its left edge: "_Progress" (1 - "_Progress" for shaders whose
  /// name has "Dissolve"); 1 without the property.
  float visible = 1;
  /// "_CircleFade_Size_1": the shape grows from its centre to full size as it goes from 0 to 1.
  float reveal = 1;

  static MaterialLook Of(const Material* material);
  /// A drawn colour through the look (tint, brightness, alpha).
  Color Apply(Color c) const;
};

/// Passed to Renderer::Draw: where the shapes go and how they are finished.
class DrawContext {
 public:
  DrawContext(DrawList& list, const ColorTransform& post) : list_(list), post_(post) {}

  /// A convex shape given in the renderer's local space, mapped by `world`; `visible` cuts it at
  /// that share of its width from the left (see MaterialLook); `insideMask` keeps only what lies
  /// inside the active sprite masks.
  void AddShape(const std::vector<Vec2>& local, const Transform::Affine& world, Color color, float visible = 1,
                bool insideMask = false);
  /// A convex shape already in world space.
  void AddWorld(const std::vector<Vec2>& world, Color color, bool insideMask = false);
  void AddSegment(Vec2 a, Vec2 b, float widthA, float widthB, Color colorA, Color colorB);
  /// A picture: `source` (pixels) of `texture` over the local rectangle `local`, mapped by `world`.
  void AddImage(const PixelBuffer* texture, const Rect& local, const Transform::Affine& world, Rect source, Color tint,
                bool flipX = false, bool flipY = false);
  /// A label over a shape of colour `fill` (dark or light ink to stand out on it).
  void AddLabel(std::string text, Vec2 center, float height, Color fill, float maxWidth = 0);
  /// The colour as the screen effects show it.
  Color Finish(Color c) const { return post_.Apply(c); }
  DrawList& list() { return list_; }

 private:
  DrawList& list_;
  const ColorTransform& post_;
  std::vector<Vec2> scratch_, clip_;
};

class RenderSystem {
 public:
  /// Live renderers, in no particular order.
  static const std::vector<Renderer*>& renderers();
  static const std::vector<SpriteMask*>& masks();

  /// Renderers whose bounds touch `view` (world units) and whose object's layer is in
  /// `layerMask`, sorted back to front.
  static void CollectVisible(const Rect& view, std::vector<const Renderer*>& out, int layerMask = ~0);
  /// The picture inside `view`: visible renderers drawn in order, then the fog over them.
  static void BuildDrawList(const Rect& view, const ColorTransform& post, DrawList& out, int layerMask = ~0);

  /// The outline of a sprite stretched over `rect` (local units), flips applied.
  static void SpriteOutline(const Sprite& sprite, const Rect& rect, bool flipX, bool flipY, std::vector<Vec2>& out);
  /// The outline of one of a sprite's further pieces stretched over `rect`, as SpriteOutline.
  static void PieceOutline(const Sprite& sprite, const Sprite::Piece& piece, const Rect& rect, bool flipX, bool flipY,
                           std::vector<Vec2>& out);

  // Registration, by the renderers themselves.
  static void Register(Renderer* r);
  static void Unregister(Renderer* r);
  static void RegisterMask(SpriteMask* m);
  static void UnregisterMask(SpriteMask* m);
  static void RegisterGroup(SortingGroup* g);
  static void UnregisterGroup(SortingGroup* g);
};

/// World box of a local rectangle mapped by an affine map.
Bounds TransformRect(const Transform::Affine& m, const Rect& r);

}  // namespace Engine
