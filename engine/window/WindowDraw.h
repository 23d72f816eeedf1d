#pragma once
// What a frame of the window shows, composed against a small drawing surface so that the order
// and the placement can be checked without a display: the world through the main camera (sorted
// renderers, screen effects, fog), then the interface, then the advert placeholders on top.
//
// Surface coordinates are the game's screen pixels with the origin at the top left.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDraw.h"

namespace Engine {

struct ScreenVertex {
  float x = 0, y = 0;
  Color color;
};

class DrawSurface {
 public:
  virtual ~DrawSurface() = default;
  virtual void Clear(Color color) = 0;
  virtual void Triangles(const ScreenVertex* vertices, int vertexCount, const int* indices, int indexCount) = 0;
  virtual void Rect(float x, float y, float width, float height, Color color) = 0;
  /// Draws text of a letter size in pixels; align 0..1 places the text's box on (x, y) (0.5, 0.5
  /// centres it); lines wrap at `wrapWidth` pixels when it is above 0. Returns the box's size.
  virtual Vec2 Text(const std::string& text, float x, float y, float pixels, Color color, float alignX, float alignY,
                    float wrapWidth = 0) = 0;
  /// The size Text would give, without drawing.
  virtual Vec2 MeasureText(const std::string& text, float pixels) = 0;
  /// Draws only inside `area` (surface pixels) from now on; null draws everywhere again. A
  /// surface without it draws everywhere.
  virtual void Clip(const Engine::Rect* area) { (void)area; }

  // What only a real renderer can do; a surface without it draws none of these.
  /// `source` (pixels, row 0 at the bottom) of `texture` over the quad `corners` (bottom left,
  /// bottom right, top right, top left of the picture), each corner's colour tinting it.
  virtual void Picture(const PixelBuffer& texture, const ScreenVertex (&corners)[4], const Engine::Rect& source) {
    (void)texture, (void)corners, (void)source;
  }
  /// Draws into `target` until EndTarget, which leaves the drawn pixels in the texture.
  virtual bool BeginTarget(RenderTexture& target) { return (void)target, false; }
  virtual void EndTarget(RenderTexture& target) { (void)target; }
  /// The frame drawn so far, and drawing a frame back over it (for image effects).
  virtual bool ReadFrame(ScreenImage& out) { return (void)out, false; }
  virtual void DrawFrame(const ScreenImage& image) { (void)image; }
};

/// What one camera shows: centre, half extents in world units, its turn about z, the object
/// layers it draws and its screen effects.
struct WorldView {
  Vec2 center;
  float halfWidth = 0, halfHeight = 0;
  float rotation = 0;  ///< degrees
  Color background;
  int layerMask = ~0;
  const GameObject* camera = nullptr;
  /// Where the camera draws instead of the screen, if anywhere.
  RenderTexture* target = nullptr;
  /// The world box that holds the (possibly turned) view, for culling.
  Rect rect() const;
  /// A world point in screen pixels, origin top left.
  Vec2 ToScreen(Vec2 world, Vec2 screen) const;
};

class FrameDrawer {
 public:
  /// Draws one frame for a screen of `screen` pixels.
  void Draw(DrawSurface& surface, Vec2 screen);
  /// The live cameras' views in drawing order (depth), for a screen of that size; without any
  /// camera one default view of 5 units' half height around the origin.
  static std::vector<WorldView> Views(Vec2 screen);
  /// Where the advert placeholder's Skip button is (top-left origin), empty without one.
  static Rect SkipButton(Vec2 screen);
  /// A press or release at a game-screen point (origin bottom left) while an advert covers the
  /// screen: presses the Skip button when hit. True when the advert took the pointer.
  bool HandleAdvertPointer(Vec2 point, bool down);

  /// The world's geometry of the last frame drawn (for tests and benchmarks).
  const DrawList& world() const { return world_; }

 private:
  void DrawWorld(DrawSurface& surface, const WorldView& view, Vec2 screen);
  void DrawInterface(DrawSurface& surface, Vec2 screen);
  void DrawAdverts(DrawSurface& surface, Vec2 screen);
  /// The live image effects over the frame drawn so far.
  void ApplyImageEffects(DrawSurface& surface);

  void DrawImage(DrawSurface& surface, const UiDrawItem& item, Vec2 screen);

  DrawList world_;
  std::vector<ScreenVertex> vertices_;
  std::vector<UiDrawItem> interface_;
  std::vector<int> indices_;
  ScreenImage frame_, effected_;
  Vec2 lastScreen_{1080, 1920};
};

}  // namespace Engine
