#include "content/battle_parts/SoulPickup.h"

namespace Content::BattleParts {

Game::Soul* BuildSoul(Engine::Transform* parent) {
  using namespace Engine;
  GameObject* root = Template("Soul", parent);
  root->SetLayer(LayerMask::NameToLayer("Effects"));
  auto* soul = root->AddComponent<Game::Soul>();
  auto* circle = root->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.3f);
  circle->SetIsTrigger(true);

  GameObject* mover = GameObject::Create("Mover", root->transform());
  soul->soulMover = mover->transform();
  // A small blue flame: a round body with a tip.
  Shape(mover->transform(), "Orb", Sprite::Circle("Soul", 0.35f, {0.55f, 0.9f, 1, 1}), 40);
  Shape(mover->transform(), "Tip", Sprite::Polygon("Soul Tip", {{-0.15f, 0.05f}, {0.15f, 0.05f}, {0, 0.38f}}, {0.55f, 0.9f, 1, 1}), 40);
  ParticleSystem* trail = Particles(mover->transform(), "Trail", {0.55f, 0.9f, 1, 0.7f}, 0, 25, 0.3f);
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
