#pragma once
// The one owner of the global time scale during a battle.
//
// Three things want to change the speed of the world: the pause menu (everything stands still),
// the hit-stop of a landed blow (a short slow-down counted in real time) and the slow-motion
// skill (half speed for a few real seconds). Each of them only says whether it is on; the scale
// the engine runs at is worked out here from all three, so that none of them can undo another:
//   paused                -> 0
//   otherwise             -> hit-stop percent (1 when none) x slow-motion scale (1 when none)
// A hit-stop during slow motion is therefore a hit-stop relative to the slowed world. Closing the
// pause gives back exactly what the battle should run at in that frame.

namespace Game {

class TimeScale {
 public:
  /// The pause menu opens (true) or closes (false).
  static void Pause(bool paused);
  static bool Paused() { return paused; }

  /// Starts (or replaces) a hit-stop at `percent` of normal speed (clamped to 0..1).
  static void HitStop(float percent);
  /// The hit-stop ran out; nothing when none runs.
  static void EndHitStop();
  static bool InHitStop() { return hitStop; }

  /// Slow motion at `scale` (clamped to 0..1). Calling it again every frame is harmless.
  static void SlowMotion(float scale);
  static void EndSlowMotion();
  static bool InSlowMotion() { return slowMotion; }

  /// The scale the world should run at now.
  static float Value();
  /// Clears the pause, the hit-stop and the slow motion and sets the engine's scale to 1
  /// (leaving a battle, a new battle scene).
  static void Reset();

 private:
  static void Apply();
  static inline bool paused = false;
  static inline bool hitStop = false;
  static inline float hitStopPercent = 1;
  static inline bool slowMotion = false;
  static inline float slowScale = 1;
};

}  // namespace Game
