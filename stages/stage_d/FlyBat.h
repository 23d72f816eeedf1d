#pragma once
// The base of a bat's flight behaviours: a component on the bat that, while enabled, flies the
// bat along its current random path (a short open Bézier curve made on the fly) or, without one,
// straight along the bat's heading, and ends when its ShouldEnd says so.

#include "engine/core/Core.h"
#include "engine/render/Spline.h"

namespace Game::StageD {

class Bat;

class FlyBat : public Engine::Component {
  ENGINE_ABSTRACT_COMPONENT(FlyBat)

  FlyBat() = default;
  FlyBat(const FlyBat&) = default;

  // ---- virtual operations, in slot order ----
  /// The bat's speed, units per second.
  virtual float Speed() const;
  virtual void Speed(float value);
  /// The bat's heading for straight flight.
  virtual Engine::Vec2 Direction() const;
  virtual void Direction(Engine::Vec2 value);
  void Start() override {}
  /// The base step (see Step).
  void Update() override { Step(); }
  /// With a path: its time is up; without: the bat has left the square of half-width 10.
  virtual bool ShouldEnd() const;

  /// A new random path of `anchor` anchors from the bat to `to`, bent by up to `range`; its
  /// timing is taken at the next step.
  void SplineGenerate(Engine::Vec2 to, int anchor, float range);
  /// The path's length (10 chords); its timing starts now at Speed.
  float SplineDistance();
  void DestroySpline();
  /// Turns the heading toward `to` over `time` seconds.
  void TurnTo(Engine::Vec2 to, float time);
  bool IsTurning() const { return coTurn.IsRunning(); }

  Engine::Handle<Bat> bat;
  bool isEnd = false;
  Engine::RoutineHandle coTurn;
  Engine::Handle<Engine::BezierSpline> spline;
  float tmS = 0;  ///< game time the path starts
  float tmE = 0;  ///< game time the path ends; 0 or less: not timed yet

 protected:
  /// One step of the flight, then isEnd = ShouldEnd(); nothing once ended.
  void Step();
  /// Places the bat on `path` at fraction `f`.
  void PlaceOn(const Engine::BezierSpline* path, float f) const;
};

}  // namespace Game::StageD
