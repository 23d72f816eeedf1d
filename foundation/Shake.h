#pragma once
// Jitters its own object around its parent's origin: one jump every `every` seconds of game time
// while enabled. A timed Run switches it on and puts the object back at the origin at the end.

#include "engine/core/GameObject.h"

class Shake : public Engine::Component {
  ENGINE_COMPONENT(Shake)

  /// Jumps when `every` seconds of game time have passed since the last jump.
  void Update() override;
  /// One jump: a random angle between `a` and `b` (maybe turned half way round), `power` long
  /// (or a random part of it when `egde` is false).
  void Next();
  /// Shakes for `duration` seconds of game time, unless a running shake already lasts as long;
  /// then disables itself and returns to (0, 0, 0).
  void Run(float duration);

  float power = 1;       ///< distance of a jump from the origin
  float a = 0;           ///< lower bound of the jump angle, degrees
  float b = 360;         ///< upper bound of the jump angle, degrees
  bool egde = true;      ///< jump the full power; when false a random part of it
  bool negative = true;  ///< allow the opposite direction (angle + 180)
  float every = 0.1f;    ///< seconds of game time between jumps
  float last = 0;        ///< game time of the last jump
  float end = 0;         ///< game time at which the current timed run ends
  Engine::RoutineHandle co;

 private:
  Engine::Routine Timed(float duration);
};
