#pragma once
// The battle's camera rig: a component whose children are three orthographic cameras (floor,
// roles, environment) that always share one size. After all per-frame steps it eases the rig's
// position and size toward the target of its zoom mode. It also owns the screen wipe, the floor's
// colour grading (grey for slow motion, a darker tone), the red flash of a hurt, and forwards
// slaps and shakes to the rig's Slap and Shake.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Core.h"

namespace Engine {
class Camera;
class CameraColorFilter;
class PostProcessProfile;
class SpriteRenderer;
}  // namespace Engine

namespace Game {

class StageCamera : public Engine::Component {
  ENGINE_COMPONENT(StageCamera)

  enum class ZoomMode : std::int32_t {
    Normal = 0,     ///< between boss and hero, sizeNormal
    ZoomIn = 1,     ///< as Normal, sizeIn
    ZoomOut = 2,    ///< the arena's centre, sizeOut
    FullOut = 3,    ///< the arena's centre, sizeFull
    HeroShot = 4,   ///< on the hero, cameraSize
    BossShot = 5,   ///< on the boss, cameraSize
    ViaScript = 6,  ///< on cameraLook, cameraSize
  };

  // ---- static, on the hub's camera and rig ----
  /// The battle camera's mode (Normal without one).
  static ZoomMode Mode();
  /// Ignored once the battle has ended, and while the mode is fixed.
  static void Mode(ZoomMode value);
  /// The rig's slap along the normalised `direction` with `force`, lasting `time`.
  static void Slap(Engine::Vec2 direction, float force, float time);
  /// The rig's shake of `power` over angles angleFrom..angleTo for `duration`.
  static void Shake(float duration, float power, float angleFrom, float angleTo);

  // ---- instance ----
  /// `mode` := value unless modeFixed (no battle-end test).
  void SetMode(ZoomMode value);
  /// `mode` := value whatever held it before, then held there (modeFixed) until released.
  void Hold(ZoomMode value);
  /// `currentSize` and the orthographic size of every active camera of the rig (the rig's cameras
  /// are found once, at the first call).
  void SetSize(float size);
  /// Covers the screen ("_Progress" 0 -> 1) over `duration` of game time; at once for 0 or less.
  void MaskShow(float duration);
  /// Opens the screen ("_Progress" 1 -> 0); the mask object stays shown, fully open, at the end.
  void MaskHide(float duration);
  /// The floor's saturation to `v` over `duration` of game time (at once for 0 or less).
  void Gray(float v, float duration);
  /// The darker tone (animation events).
  void Dark();
  /// The red flash of a hurt, `sec` seconds of game time.
  void Red(float sec);

  /// Registers with the hub, gives every post-processing behaviour of the rig its own profile,
  /// gives the mask its own material.
  void Start() override;
  /// The following (see the class comment).
  void LateUpdate() override;

  /// The target position and size of the current mode.
  void Target(Engine::Vec3& position, float& size) const;

  // ---- fields ----
  Engine::Handle<Engine::Camera> cameraFloor, cameraRoles, cameraEnvironment;
  Engine::Vec3 cameraLook;   ///< target of ViaScript and of the hero's strike zoom
  float cameraSize = 8.5f;   ///< size of HeroShot, BossShot and ViaScript
  float currentSize = 8.5f;  ///< the size now
  float sizeNormal = 8.5f;
  float sizeIn = 4.65f;
  float sizeOut = 13;
  float sizeFull = 20;
  float sizeShot = 3;  ///< close-up of the sequences
  ZoomMode mode = ZoomMode::Normal;
  bool modeFixed = false;  ///< mode changes are refused
  float delay = 0;         ///< seconds of game time before the rig starts moving
  float maxDistance = 10;  ///< boss-hero distance up to which Normal frames both
  float weight = 0.7f;     ///< how far from the boss toward the hero the framed point lies
  float smoothTime = 0.35f;
  Engine::Vec3 veocity;    ///< state of the position smoothing
  float sizeVeocity = 0;   ///< state of the size smoothing
  Engine::Handle<Engine::SpriteRenderer> screenMask;  ///< the wipe; "_Progress" 1 covered, 0 open
  float saturation = 1;  ///< the floor's normal saturation
  std::shared_ptr<Engine::PostProcessProfile> ppFloor, ppRoles;  ///< own profiles, set at start
  Engine::Handle<Engine::CameraColorFilter> color_YUV;  ///< the red flash
  Engine::AnimationCurve redCurve{{0, 1, 0, 0}, {1, 0, 0, 0}};

 private:
  void SetProgress(float value);
  Engine::RoutineHandle coGray;
  Engine::RoutineHandle coMask;
  Engine::RoutineHandle coRed;
  std::vector<Engine::Handle<Engine::Camera>> cameras_;  // every camera of the rig, found at the first SetSize
  bool camerasFound_ = false;
};

}  // namespace Game
