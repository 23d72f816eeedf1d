#pragma once
// The hero's template in placeholder shapes: the hero's logic with its hit box, strike colliders
// for each facing and combo step, sounds and store, on the visible parts and effect templates of
// the battle parts (body with its animator, head flames, blink, outline, halo, sparks; "Teleport
// IN", "Dodge Stars", "Angel Wing"). The strike clip raises "AttackHit" at its hit frame and
// "AttackEnd" at its end; the landing effect raises "OnDisappear" well within its 0.6 s life.

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Content {

/// Builds the hero template under `parent`, inactive; copy it with Instantiate.
Engine::GameObject* BuildHeroTemplate(Engine::Transform* parent);

}  // namespace Content
