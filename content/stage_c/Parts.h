#pragma once
// Small builders shared by the stage-C templates.

#include <string>

#include "engine/core/Core.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"

namespace Content::StageC {

/// The top edge of the cat's table, in the arena's coordinates (the cat's, when it is shown); the
/// floor's far edge lies just below it.
constexpr float kTableTop = 10.3f;

/// How far the floor's far edge comes down with each fallen piece; the cat's resting point and
/// its table come down as far with it.
constexpr float kLevelDrop = 0.7f;

/// The height of the cat's head over its shown point: it peers over the table, chin behind it.
constexpr float kHeadY = 12.0f;

/// A trigger collider T on "Logic" under `parent` at `at`, tagged `tag` when given: what taps,
/// strikes and the batted ball's trace can find.
template <class T>
T* LogicTrigger(Engine::Transform* parent, const char* name, Engine::Vec2 at, const char* tag) {
  Engine::GameObject* go = Engine::GameObject::Create(name, parent);
  go->SetLayer(Engine::LayerMask::NameToLayer("Logic"));
  if (tag) go->SetTag(tag);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  T* c = go->AddComponent<T>();
  c->SetIsTrigger(true);
  return c;
}

}  // namespace Content::StageC
