#pragma once
// Full-screen image effects: after the main camera has drawn, the window reads the frame back and
// hands it to each live effect in turn, which draws it again (through its material) into the
// picture the player sees; the interface is drawn over the result. Headless there is no frame to
// read: `ImageEffects::Supported()` is false and effects switch themselves off.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace Engine {

/// A frame as pixels, row 0 at the top (as the screen reads).
struct ScreenImage {
  int width = 0, height = 0;
  std::vector<Color32> pixels;
  void Resize(int w, int h);
  Color32& At(int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  const Color32& At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

/// A component that redraws the frame after the main camera. Live while enabled and active.
class ImageEffect : public Component {
  ENGINE_ABSTRACT_COMPONENT(ImageEffect)

 public:
  /// Draws `source` into `destination` (already the same size).
  virtual void OnRenderImage(const ScreenImage& source, ScreenImage& destination) = 0;

  void OnEnable() override;
  void OnDisable() override;
};

class ImageEffects {
 public:
  /// Whether the platform draws image effects (the window says so when it opens).
  static bool Supported();
  static void SetSupported(bool value);
  /// Live effects in the order they were switched on.
  static const std::vector<ImageEffect*>& Live();

  /// Draws `source` into `destination` through `material`'s shader. "Distortion" bends the
  /// picture radially around "_Center" (x, y as shares of the screen, y from the bottom) by
  /// "_Distortion", and darkens it beyond "_DarkRange" from the centre; any other shader copies.
  static void Blit(const ScreenImage& source, ScreenImage& destination, const Material* material);

  // Registration, by the effects themselves.
  static void Register(ImageEffect* effect);
  static void Unregister(ImageEffect* effect);
};

}  // namespace Engine
