#include "content/battle_parts/SoulPickup.h"

#include <cmath>

namespace Content::BattleParts {

namespace {
// A small blue flame: a round body drawn up into a point, as one shape.
Engine::SpritePtr Flame() {
  std::vector<Engine::Vec2> points{{0, 0.38f}};
  constexpr int kRound = 20;
  for (int i = 0; i < kRound; ++i) {
    float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / kRound;
    points.push_back({0.175f * std::cos(a), 0.175f * std::sin(a)});
  }
  return Engine::Sprite::Polygon("Soul", Engine::ConvexHull(std::move(points)), {0.55f, 0.9f, 1, 1});
}
}  // namespace

Game::Soul* BuildSoul(Engine::Transform* parent) {
  using namespace Engine;
  // Two objects only: a battle can have a great many pickups in flight, and each object is one
  // more transform to move and one more block to read every frame.
  GameObject* root = Template("Soul", parent);
  root->SetLayer(LayerMask::NameToLayer("Effects"));
  auto* soul = root->AddComponent<Game::Soul>();
  auto* circle = root->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.3f);
  circle->SetIsTrigger(true);

  // The mover hops, and carries the flame and its trail.
  GameObject* mover = GameObject::Create("Mover", root->transform());
  soul->soulMover = mover->transform();
  Shape(mover, Flame(), 40);
  ParticleSystem* trail = Particles(mover, {0.55f, 0.9f, 1, 0.7f}, 0, 25, 0.3f);
  trail->main.startSpeed = 0.2f;
  soul->particle = trail;

  soul->jumper = AnimationCurve{{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}};
  soul->heigth = 1;
  soul->dropThrow = 1;
  soul->rotateSpeed = 4;
  soul->flySpeed = 6;
  return soul;
}

}  // namespace Content::BattleParts
