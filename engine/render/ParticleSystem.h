#pragma once
// Particle systems, simulated simply and drawn as dots.
//
// A system emits particles while it plays and its emission is enabled (rateOverTime per second
// plus timed bursts); each particle flies at its start speed from a random point of the emitter's
// circle, for its lifetime. Time is the frame's scaled time (unscaled with main.useUnscaledTime)
// times main.simulationSpeed. Stop ends the emission; the particles already out live on unless
// the stop clears them. "With children" means the systems on the object's children too.

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleSystemMainModule {
  /// Seconds of one cycle; a system that does not loop stops emitting after it.
  float duration = 5;
  bool loop = true;
  float startLifetime = 5;
  float startSpeed = 5;
  /// Diameter of a dot, world units.
  float startSize = 0.1f;
  Color startColor = Color::White();
  /// Multiplies gravity (9.81 units per second squared, downwards).
  float gravityModifier = 0;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  /// Starts playing whenever its object becomes active.
  bool playOnAwake = true;
  int maxParticles = 1000;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
};

struct ParticleSystemBurst {
  float time = 0;  ///< seconds into the cycle
  int count = 1;
};

struct ParticleSystemEmissionModule {
  bool enabled = true;
  float rateOverTime = 10;
  std::vector<ParticleSystemBurst> bursts;
};

struct ParticleSystemShapeModule {
  /// Particles start inside this circle around the emitter and fly outwards from its centre.
  float radius = 0.1f;
};

/// A random wander added to every particle's velocity while enabled.
struct ParticleSystemNoiseModule {
  bool enabled = false;
  /// Largest change of velocity per second, units per second squared.
  float strength = 1;
};

class ParticleSystem final : public Renderer {
  ENGINE_COMPONENT(ParticleSystem)

  ParticleSystem() = default;
  /// A copy has the same settings and no particles; it plays on its own when playOnAwake.
  ParticleSystem(const ParticleSystem& other);

  ParticleSystemMainModule main;
  ParticleSystemEmissionModule emission;
  ParticleSystemShapeModule shape;
  ParticleSystemNoiseModule noise;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  /// Removes every live particle.
  void Clear(bool withChildren = true);
  /// Emits `count` particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  /// Playing with emission enabled, within the cycle (or looping).
  bool isEmitting() const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }
  /// Emitting or holding live particles (with children: any of the active systems below too).
  bool IsAlive(bool withChildren = true) const;

  void Update() override;
  void OnEnable() override;

  Bounds bounds() const override;
  void Draw(DrawContext& context) const override;

 private:
  struct Particle {
    Vec2 position;  // local or world, by simulation space
    Vec2 velocity;
    float age = 0, lifetime = 1, size = 0.1f;
    Color color;
  };
  std::vector<ParticleSystem*> Family(bool withChildren) const;
  template <class F>
  void ForFamily(bool withChildren, F&& f) const;
  void Spawn();
  float NextRandom();  // 0..1, this system's own sequence

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool fresh_ = false;  // the cycle has just begun: a burst at 0 is due
  float time_ = 0;
  float emitCarry_ = 0;
  std::uint64_t random_ = 0;
};

}  // namespace Engine
