#pragma once
// Placeholder art of the battle parts: shapes, clips and particle bursts until the real art
// arrives, shared by every part builder.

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
Engine::GameObject* Template(const std::string& name, Engine::Transform* parent = nullptr);

/// A child object with a placeholder sprite.
Engine::SpriteRenderer* Shape(Engine::Transform* parent, const std::string& name, Engine::SpritePtr sprite,
                              int order = 0);
/// The same sprite on `on` itself.
Engine::SpriteRenderer* Shape(Engine::GameObject* on, Engine::SpritePtr sprite, int order = 0);

/// Frames of a sheet: one shape whose colour steps from `from` to `to` and whose size steps from
/// `size` to `size * grow`, so a pose changes by colour and scale, never by a printed number.
std::vector<Engine::SpritePtr> Frames(const std::string& name, int count, Engine::Vec2 size,
                                      Engine::Color from, Engine::Color to,
                                      Engine::SpriteShape shape = Engine::SpriteShape::Box, float grow = 1);

/// A convex polygon `points` scaled by `scale`.
Engine::SpritePtr Scaled(const std::string& name, const std::vector<Engine::Vec2>& points, Engine::Vec2 scale,
                         Engine::Color color);

/// A particle system that does not start by itself: a burst of `burst` at its start, then
/// `rate` per second.
Engine::ParticleSystem* Particles(Engine::Transform* parent, const std::string& name, Engine::Color color,
                                  int burst, float rate, float lifetime, bool loop = true);
/// The same system on `on` itself.
Engine::ParticleSystem* Particles(Engine::GameObject* on, Engine::Color color, int burst, float rate, float lifetime,
                                  bool loop = true);

Engine::AudioClipPtr Blip(const std::string& name, float frequency, float seconds = 0.15f);

}  // namespace Content::BattleParts
