#pragma once
// Screen effects of the battle cameras: colour grading (saturation and the neutral tone mapper),
// a colour filter given as Y, U, V offsets, and a 2D fog.
//
// The window backend folds the active effects into one colour transform per camera
// (ColorTransform) applied to what that camera draws; the interface is not graded. An effect on a
// camera's object applies to that camera alone, one on any other object to every camera.
// Headless they are only values.

#include <memory>

#include "engine/core/GameObject.h"

namespace Engine {

enum class ToneMapper { None, Neutral };

struct ToneMapperSettings {
  ToneMapper tonemapper = ToneMapper::Neutral;
  float neutralBlackIn = 0.02f;
  float neutralWhiteIn = 10.f;
  float neutralBlackOut = 0.f;
  float neutralWhiteOut = 10.f;
  float neutralWhiteLevel = 5.3f;
  float neutralWhiteClip = 10.f;
  bool operator==(const ToneMapperSettings&) const = default;
};

struct BasicGradingSettings {
  float postExposure = 0;
  float temperature = 0;
  float tint = 0;
  float hueShift = 0;
  /// 1 is the picture as drawn, 0 grey.
  float saturation = 1;
  float contrast = 1;
  bool operator==(const BasicGradingSettings&) const = default;
};

/// A value: read it, change it, write it back whole.
struct ColorGradingSettings {
  ToneMapperSettings tonemapping;
  BasicGradingSettings basic;
  bool operator==(const ColorGradingSettings&) const = default;
};

struct ColorGrading {
  bool enabled = true;
  ColorGradingSettings settings;
};

/// The effects asset of a camera. Shared by pointer; a camera that changes it at run time gives
/// itself its own copy first (`behaviour->profile = std::make_shared<PostProcessProfile>(*p)`).
class PostProcessProfile {
 public:
  ColorGrading colorGrading;
};

/// Applies a profile to the camera of its object.
class PostProcessBehaviour final : public Component {
  ENGINE_COMPONENT(PostProcessBehaviour)

  std::shared_ptr<PostProcessProfile> profile;

  void OnEnable() override;
  void OnDisable() override;
};

/// Shifts the camera's colours in Y, U, V (BT.601 analogue); offsets are added to every pixel.
class CameraColorFilter final : public Component {
  ENGINE_COMPONENT(CameraColorFilter)

  float Y = 0;
  float U = 0;
  float V = 0;

  void OnEnable() override;
  void OnDisable() override;
};

/// A 2D fog over the world: `density` 0 clear, 1 the fog colour only.
class Fog2D final : public Component {
  ENGINE_COMPONENT(Fog2D)

  float density = 0;
  Color color{0.8f, 0.82f, 0.86f, 1};

  void OnEnable() override;
  void OnDisable() override;
};

/// The active effects as one per-colour transform.
struct ColorTransform {
  float saturation = 1;
  ToneMapperSettings tone;
  float y = 0, u = 0, v = 0;
  /// Fog drawn over the world.
  float fogDensity = 0;
  Color fogColor;

  /// A drawn colour as the effects show it (alpha kept).
  Color Apply(Color c) const;
  bool IsIdentity() const;

  /// What the enabled effects of active objects without a camera give now: the grading of the
  /// first enabled PostProcessBehaviour, the sum of the colour filters, the densest fog.
  static ColorTransform FromScene();
  /// The same for one camera's object: its own effects on top of those of FromScene (its own
  /// grading replaces theirs).
  static ColorTransform ForCamera(const GameObject* cameraObject);
};

}  // namespace Engine
