/*
 * Keeps the list of live image effects and redraws a frame on the CPU, pixel by pixel. Enabling an
 * effect adds it to the shared list and disabling removes it, while Blit is the drawing step an
 * effect can call with its material. The list holds plain pointers without owning them, and the
 * support flag beside it stays false until SetSupported changes it.
 */
#include "engine/render/ImageEffect.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
struct Effects {
  bool supported = false;
  std::vector<ImageEffect*> live;
};
Effects& E() {
  static Effects e;
  return e;
}
}  // namespace

// Negative sizes become 0. Existing pixels are not cleared or rearranged for a new width, so the
// caller has to overwrite the whole picture.
void ScreenImage::Resize(int w, int h) {
  width = std::max(0, w);
  height = std::max(0, h);
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
}

void ImageEffect::OnEnable() { ImageEffects::Register(this); }
void ImageEffect::OnDisable() { ImageEffects::Unregister(this); }

bool ImageEffects::Supported() { return E().supported; }
void ImageEffects::SetSupported(bool value) { E().supported = value; }
const std::vector<ImageEffect*>& ImageEffects::Live() { return E().live; }

void ImageEffects::Register(ImageEffect* effect) {
  auto& live = E().live;
  // Registering twice keeps the effect's first place in the order.
  if (std::find(live.begin(), live.end(), effect) == live.end()) live.push_back(effect);
}

void ImageEffects::Unregister(ImageEffect* effect) {
  auto& live = E().live;
  live.erase(std::remove(live.begin(), live.end(), effect), live.end());
}

// The two images must be different objects: distortion reads source pixels from other positions
// while writing, and would otherwise pick up pixels already changed.
void ImageEffects::Blit(const ScreenImage& source, ScreenImage& destination, const Material* material) {
  destination.Resize(source.width, source.height);
  // The size test also keeps the aspect division below from dividing by zero.
  if (!material || material->shaderName != "Distortion" || source.width == 0 || source.height == 0) {
    destination.pixels = source.pixels;
    return;
  }
  static const int kCenter = Shader::PropertyToID("_Center");
  static const int kDarkRange = Shader::PropertyToID("_DarkRange");
  static const int kDistortion = Shader::PropertyToID("_Distortion");
  Vec4 center = material->GetVector(kCenter);
  float range = material->GetFloat(kDarkRange);
  float distortion = material->GetFloat(kDistortion);
  const float w = static_cast<float>(source.width), h = static_cast<float>(source.height);
  const float aspect = w / h;
  const float cx = center.x, cy = 1 - center.y;  // the centre's y counts from the bottom
  for (int y = 0; y < source.height; ++y) {
    float v = (static_cast<float>(y) + 0.5f) / h;
    for (int x = 0; x < source.width; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / w;
      // Distance from the centre in screen heights, so the bend is round on a tall screen.
      float dx = (u - cx) * aspect, dy = v - cy;
      float r2 = dx * dx + dy * dy;
      // Works backwards, from each target pixel to the source point it shows. A positive
      // distortion samples farther out the greater the distance: 0.2 at distance 0.5 gives 1 + 0.2
      // * 0.25 = 1.05. The centre itself stays put.
      float bend = 1 + distortion * r2;
      float su = cx + (u - cx) * bend, sv = cy + (v - cy) * bend;
      // Samples beyond the frame repeat its border pixels instead of reading outside the array.
      int sx = std::clamp(static_cast<int>(su * w), 0, source.width - 1);
      int sy = std::clamp(static_cast<int>(sv * h), 0, source.height - 1);
      Color32 c = source.At(sx, sy);
      float r = std::sqrt(r2);
      if (r > range) {
        // Fades to a fifth of the brightness over half a screen height past the range.
        float k = 1 - 0.8f * std::min(1.f, (r - range) * 2);
        c.r = static_cast<std::uint8_t>(static_cast<float>(c.r) * k);
        c.g = static_cast<std::uint8_t>(static_cast<float>(c.g) * k);
        c.b = static_cast<std::uint8_t>(static_cast<float>(c.b) * k);
      }
      destination.At(x, y) = c;
    }
  }
}

}  // namespace Engine
