#pragma once
// Placeholder art of the battle parts: shapes, clips and particle bursts until the real art
// arrives. Everything here is inline so the part builders can be used by any scene builder and by
// the tests without linking the content library.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Content::BattleParts {

/// An object that is inactive from the start, so nothing of it wakes before it is complete.
inline Engine::GameObject* Template(const std::string& name, Engine::Transform* parent = nullptr) {
  Engine::GameObject* go = Engine::GameObject::Create(name, parent);
  go->SetActive(false);
  return go;
}

/// A child object with a placeholder sprite.
inline Engine::SpriteRenderer* Shape(Engine::Transform* parent, const std::string& name, Engine::SpritePtr sprite,
                                     int order = 0) {
  auto* r = Engine::GameObject::Create(name, parent)->AddComponent<Engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

/// Frames of a sheet: boxes whose colour steps from `from` to `to`, labelled with their index.
inline std::vector<Engine::SpritePtr> Frames(const std::string& name, int count, Engine::Vec2 size,
                                             Engine::Color from, Engine::Color to) {
  std::vector<Engine::SpritePtr> frames;
  for (int i = 0; i < count; ++i) {
    float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
    frames.push_back(Engine::Sprite::Box(name + " " + std::to_string(i), size, Engine::Color::Lerp(from, to, t),
                                         std::to_string(i)));
  }
  return frames;
}

/// A particle system that does not start by itself: a burst of `burst` at its start, then
/// `rate` per second.
inline Engine::ParticleSystem* Particles(Engine::Transform* parent, const std::string& name, Engine::Color color,
                                         int burst, float rate, float lifetime, bool loop = true) {
  auto* p = Engine::GameObject::Create(name, parent)->AddComponent<Engine::ParticleSystem>();
  p->main.playOnAwake = false;
  p->main.loop = loop;
  p->main.duration = loop ? 1.f : lifetime;
  p->main.startLifetime = lifetime;
  p->main.startSpeed = 1.5f;
  p->main.startSize = 0.12f;
  p->main.startColor = color;
  p->emission.rateOverTime = rate;
  if (burst > 0) p->emission.bursts.push_back({0, burst});
  return p;
}

inline Engine::AudioClipPtr Blip(const std::string& name, float frequency, float seconds = 0.15f) {
  return Engine::AudioClip::Tone(name, frequency, seconds);
}

/// An animator transition taken once the current state's clip has played to its end.
inline Engine::AnimatorStateTransition AtEnd(std::string destination) {
  Engine::AnimatorStateTransition t;
  t.destination = std::move(destination);
  t.hasExitTime = true;
  t.exitTime = 1;
  return t;
}

}  // namespace Content::BattleParts
