#pragma once
// Orthographic cameras, and the screen they map onto.
//
// A camera looks along +z from its transform's position; `orthographicSize` is half the height
// of its view in world units, the width follows the screen's aspect. Screen points are pixels,
// origin bottom left, z the distance in front of the camera. The camera turns with its
// transform's rotation about z.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

/// A 3D ray; direction has unit length.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The screen (or window) size in pixels.
class Screen {
 public:
  static int width();
  static int height();
};

class Camera final : public Component {
  ENGINE_COMPONENT(Camera)

  /// Half the view height in world units.
  float orthographicSize = 5;
  Color backgroundColor = Color::Black();
  /// Cameras draw in depth order, lowest first.
  float depth = 0;
  /// The object layers this camera draws.
  int cullingMask = ~0;
  /// When set, the camera draws into this texture instead of the screen (in the window; headless
  /// nothing is drawn), with the texture's aspect.
  RenderTexturePtr targetTexture;

  /// The first live camera tagged "MainCamera", else the first live camera; null when none.
  static Camera* main();
  /// Every live camera, in depth order (ties in enabling order).
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  /// Width over height of the view.
  float aspect() const;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// A ray from the camera's plane through a screen point, straight ahead along (0, 0, 1).
  Ray ScreenPointToRay(Vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
