#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Drawing.h"

namespace Engine {
namespace {

// Effects draw their own random numbers, seeded from the run's seed, so that how many particles
// a frame makes never shifts the game's random sequence.
std::uint64_t NextSeed() {
  static std::uint64_t counter = 0;
  std::uint64_t x = Application::options().seed * 0x9E3779B97F4A7C15ull + (++counter) * 0xBF58476D1CE4E5B9ull;
  return x ? x : 0x2545F4914F6CDD1Dull;
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other), main(other.main), emission(other.emission), shape(other.shape), noise(other.noise) {}

float ParticleSystem::NextRandom() {
  if (!random_) random_ = NextSeed();
  random_ ^= random_ << 13;
  random_ ^= random_ >> 7;
  random_ ^= random_ << 17;
  return static_cast<float>(random_ >> 40) / static_cast<float>(1ull << 24);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Calls `f` on this system and, when asked, every system below it (inactive ones too), without
// collecting them into a list first.
template <class F>
void ParticleSystem::ForFamily(bool withChildren, F&& f) const {
  auto* self = const_cast<ParticleSystem*>(this);
  if (!withChildren) {
    f(self);
    return;
  }
  struct Walk {
    static bool Go(GameObject* go, F& f) {
      for (const auto& c : go->components())
        if (auto* p = dynamic_cast<ParticleSystem*>(c.get()))
          if (f(p) == false) return false;
      for (Transform* child : go->transform()->children())
        if (!Go(child->gameObject(), f)) return false;
      return true;
    }
  };
  Walk::Go(gameObject(), f);
}

void ParticleSystem::Play(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem* p) {
    if (!p->playing_) {
      p->time_ = 0;
      p->emitCarry_ = 0;
      p->fresh_ = true;
    }
    p->playing_ = true;
    p->paused_ = false;
    return true;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForFamily(withChildren, [behavior](ParticleSystem* p) {
    p->playing_ = false;
    p->paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
    return true;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem* p) { return (p->paused_ = true); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem* p) {
    p->particles_.clear();
    return true;
  });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

bool ParticleSystem::isEmitting() const {
  return playing_ && !paused_ && emission.enabled && (main.loop || time_ < main.duration);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  ForFamily(withChildren, [&](ParticleSystem* p) {
    // Systems on inactive objects do not run: they cannot keep the family alive.
    if (p != this && !p->gameObject()->activeInHierarchy()) return true;
    alive = p->isEmitting() || !p->particles_.empty();
    return !alive;
  });
  return alive;
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  // Room for the crowd that is out at once (a lifetime of the rate, and the bursts), rather than
  // a growth step after step, and no more: a battle may hold hundreds of small trails.
  if (particles_.capacity() == 0) {
    float crowd = std::ceil(std::max(0.f, emission.rateOverTime) * std::max(0.001f, main.startLifetime));
    for (const ParticleSystemBurst& b : emission.bursts) crowd += static_cast<float>(std::max(0, b.count));
    int room = static_cast<int>(std::min(crowd, 64.f)) + 1;
    particles_.reserve(static_cast<size_t>(std::clamp(room, 1, std::clamp(main.maxParticles, 1, 64))));
  }
  Particle p;
  float a = NextRandom() * 2 * Mathf::PI;
  float r = std::sqrt(NextRandom()) * shape.radius;
  Vec2 dir{std::cos(a), std::sin(a)};
  p.position = dir * r;
  p.velocity = dir * main.startSpeed;
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    p.position = Vec2(transform()->TransformPoint(Vec3(p.position)));
    p.velocity = Vec2(transform()->TransformDirection(Vec3(p.velocity)));
  }
  p.lifetime = std::max(0.001f, main.startLifetime);
  p.size = main.startSize;
  p.color = main.startColor;
  particles_.push_back(p);
}

void ParticleSystem::Update() {
  // A stopped system with nothing out (a pickup's trail before its flight) has nothing to step.
  if (paused_ || (!playing_ && particles_.empty())) return;
  float dt = (main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * std::max(0.f, main.simulationSpeed);
  if (dt <= 0) return;
  // Particles already out.
  Vec2 gravity{0, -9.81f * main.gravityModifier};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    if (noise.enabled) p.velocity += Vec2{NextRandom() * 2 - 1, NextRandom() * 2 - 1} * (noise.strength * dt);
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  // Emission over this step, bursts included, cycle by cycle.
  float from = time_, to = time_ + dt;
  if (emission.enabled) {
    float end = main.loop ? to : std::min(to, main.duration);
    if (end > from) {
      emitCarry_ += emission.rateOverTime * (end - from);
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      for (int i = 0; i < n; ++i) Spawn();
      float cycle = std::max(0.001f, main.duration);
      for (const auto& b : emission.bursts)
        for (float k = std::floor(from / cycle); k * cycle <= end; k += 1) {
          float t = k * cycle + b.time;
          if ((t > from || (fresh_ && t == from)) && t <= end) Emit(b.count);
          if (!main.loop) break;
        }
    }
  }
  fresh_ = false;
  time_ = to;
  if (main.loop && main.duration > 0) time_ = std::fmod(time_, main.duration);
  if (!main.loop && time_ >= main.duration && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform()->position(), {}};
  bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
  const Transform::Affine& m = transform()->worldMatrix();
  Vec3 mn{Mathf::Infinity, Mathf::Infinity, 0}, mx{-Mathf::Infinity, -Mathf::Infinity, 0};
  for (const Particle& p : particles_) {
    Vec3 w = world ? Vec3(p.position) : m.Apply(Vec3(p.position));
    mn = {std::min(mn.x, w.x - p.size), std::min(mn.y, w.y - p.size), 0};
    mx = {std::max(mx.x, w.x + p.size), std::max(mx.y, w.y + p.size), 0};
  }
  return Bounds::FromMinMax(mn, mx);
}

void ParticleSystem::Draw(DrawContext& context) const {
  if (particles_.empty()) return;
  MaterialLook look = MaterialLook::Of(sharedMaterial().get());
  bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
  const Transform::Affine& m = transform()->worldMatrix();
  float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  thread_local std::vector<Vec2> dot(6);  // kept from draw to draw: a frame allocates nothing
  for (const Particle& p : particles_) {
    Vec2 c = world ? p.position : Vec2(m.Apply(Vec3(p.position)));
    float r = p.size * (world ? 1.f : scale) / 2;
    // Fade out over the last third of the life.
    float left = 1 - p.age / p.lifetime;
    Color col = look.Apply(p.color);
    col.a *= Mathf::Clamp01(left * 3);
    for (int i = 0; i < 6; ++i) {
      float a = static_cast<float>(i) * Mathf::PI / 3;
      dot[static_cast<size_t>(i)] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
    }
    context.AddWorld(dot, col);
  }
}

}  // namespace Engine
