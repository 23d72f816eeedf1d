#pragma once
// The soul pickup template (the hub's prefabGetSoul): a small glowing orb that hops on its mover,
// with a trail and the circle the hero's box must touch.

#include "battle/Soul.h"
#include "content/battle_parts/Art.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"

namespace Content::BattleParts {

/// The template, inactive, under `parent`.
inline Game::Soul* BuildSoul(Engine::Transform* parent = nullptr) {
  using namespace Engine;
  GameObject* root = Template("Soul", parent);
  root->SetLayer(LayerMask::NameToLayer("Effects"));
  auto* soul = root->AddComponent<Game::Soul>();
  auto* circle = root->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.3f);
  circle->SetIsTrigger(true);

  GameObject* mover = GameObject::Create("Mover", root->transform());
  soul->soulMover = mover->transform();
  Shape(mover->transform(), "Orb", Sprite::Circle("Soul", 0.35f, {0.55f, 0.9f, 1, 1}), 40);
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
