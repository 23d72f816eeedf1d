#pragma once
// Textures whose pixels the game can reach: readable textures that code writes and applies, and
// render textures that a camera or a draw call renders into. Pixels are RGBA bytes, row 0 at the
// bottom (texture coordinates grow up and to the right).
//
// Headless the pixels live in memory and draw calls write them there; in the window a camera
// with a render texture as its target draws into an SDL render target, whose pixels are read back
// into the same memory after the camera has drawn, so both backends copy the same way.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// Width, height and pixels; the common part of both kinds of texture.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  /// The pixel at (x, y); clear black outside the texture.
  Color32 GetPixel(int x, int y) const;
  /// Writes one pixel; outside the texture nothing happens.
  void SetPixel(int x, int y, Color32 c);
  const std::vector<Color32>& pixels() const { return pixels_; }
  std::vector<Color32>& pixels() { return pixels_; }
  /// Counts changes the window must upload (bumped by Apply or by what rendered into it).
  std::uint64_t version() const { return version_; }
  /// Unique for the run of the program: the window keeps its copies of textures by it.
  std::uint64_t id() const { return id_; }

 protected:
  void Changed() { ++version_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Color32> pixels_;
  std::uint64_t version_ = 0;
  std::uint64_t id_ = NextId();
  static std::uint64_t NextId();
};

/// A texture that a camera (Camera::targetTexture) or a draw call renders into.
class RenderTexture : public PixelBuffer {
 public:
  RenderTexture(int width, int height) : PixelBuffer(width, height) {}

  /// Draw calls: fill the whole texture, or a rectangle of it (pixels, clipped).
  void Clear(Color c);
  void FillRect(int x, int y, int w, int h, Color c);
  /// Marks the pixels as newly rendered (the window, after a camera drew into it).
  void Rendered() { Changed(); }
};

/// A texture whose pixels code writes; Apply makes them the ones drawn.
class Texture2D : public PixelBuffer {
 public:
  Texture2D(int width, int height) : PixelBuffer(width, height) {}

  /// Copies the pixels of `source` within `rect` (pixels, clipped to both textures) to this
  /// texture with the rectangle's corner at (destX, destY).
  void ReadPixels(const PixelBuffer& source, const Rect& rect, int destX, int destY);
  /// Hands the written pixels to drawing.
  void Apply() { Changed(); }
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;
using Texture2DPtr = std::shared_ptr<Texture2D>;

}  // namespace Engine
