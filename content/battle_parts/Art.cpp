/*
 * Small factories that the part builders call for sprites, particles and tones. The overloads that
 * take a parent create a child object and pass it to the overload that works on a given object, so
 * the settings live in one place. Nothing is cached: each call makes new sprites or components,
 * and sharing them is up to the caller.
 */
#include "content/battle_parts/Art.h"

namespace Content::BattleParts {

Engine::GameObject* Template(const std::string& name, Engine::Transform* parent) {
  Engine::GameObject* go = Engine::GameObject::Create(name, parent);
  go->SetActive(false);
  return go;
}

Engine::SpriteRenderer* Shape(Engine::Transform* parent, const std::string& name, Engine::SpritePtr sprite,
                              int order) {
  return Shape(Engine::GameObject::Create(name, parent), std::move(sprite), order);
}

Engine::SpriteRenderer* Shape(Engine::GameObject* on, Engine::SpritePtr sprite, int order) {
  auto* r = on->AddComponent<Engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

// Size and colour run evenly from the first frame to the last. Five frames of 1.2 x 1.8 with
// `grow` 0.3 have the factors 1, 0.825, 0.65, 0.475 and 0.3, so the last is 0.36 x 0.54. A count
// of 0 gives an empty list.
std::vector<Engine::SpritePtr> Frames(const std::string& name, int count, Engine::Vec2 size,
                                      Engine::Color from, Engine::Color to, Engine::SpriteShape shape, float grow) {
  std::vector<Engine::SpritePtr> frames;
  for (int i = 0; i < count; ++i) {
    // A single frame stays at the start values; without the test it would divide 0 by 0.
    float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
    Engine::Vec2 s = size * Engine::Mathf::Lerp(1, grow, t);
    Engine::Color c = Engine::Color::Lerp(from, to, t);
    std::string frame = name + " " + std::to_string(i);
    if (shape == Engine::SpriteShape::Circle) {
      Engine::SpritePtr circle = Engine::Sprite::Circle(frame, s.x, c);
      // Circle takes one measure, so the height is set afterwards, which turns it into an ellipse
      // when the two sides differ.
      circle->size.y = s.y;
      frames.push_back(circle);
    } else {
      frames.push_back(Engine::Sprite::Box(frame, s, c));
    }
  }
  return frames;
}

Engine::SpritePtr Scaled(const std::string& name, const std::vector<Engine::Vec2>& points, Engine::Vec2 scale,
                         Engine::Color color) {
  std::vector<Engine::Vec2> moved;
  moved.reserve(points.size());
  // Scales about the origin of the points and not their centre, so a shape that is off the origin
  // also shifts.
  for (Engine::Vec2 p : points) moved.push_back({p.x * scale.x, p.y * scale.y});
  return Engine::Sprite::Polygon(name, std::move(moved), color);
}

Engine::ParticleSystem* Particles(Engine::Transform* parent, const std::string& name, Engine::Color color,
                                  int burst, float rate, float lifetime, bool loop) {
  return Particles(Engine::GameObject::Create(name, parent), color, burst, rate, lifetime, loop);
}

Engine::ParticleSystem* Particles(Engine::GameObject* on, Engine::Color color, int burst, float rate, float lifetime,
                                  bool loop) {
  auto* p = on->AddComponent<Engine::ParticleSystem>();
  p->main.playOnAwake = false;
  p->main.loop = loop;
  // A looping system runs in one-second cycles; a one-shot lasts as long as one of its particles.
  p->main.duration = loop ? 1.f : lifetime;
  p->main.startLifetime = lifetime;
  p->main.startSpeed = 1.5f;
  p->main.startSize = 0.12f;
  p->main.startColor = color;
  p->emission.rateOverTime = rate;
  if (burst > 0) p->emission.bursts.push_back({0, burst});
  return p;
}

Engine::AudioClipPtr Blip(const std::string& name, float frequency, float seconds) {
  return Engine::AudioClip::Tone(name, frequency, seconds);
}

}  // namespace Content::BattleParts
