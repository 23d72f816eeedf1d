#pragma once
// The soul pickup template (the hub's prefabGetSoul): a small glowing orb that hops on its mover,
// with a trail and the circle the hero's box must touch.

#include "battle/Soul.h"
#include "content/battle_parts/Art.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"

namespace Content::BattleParts {

/// The template, inactive, under `parent`.
Game::Soul* BuildSoul(Engine::Transform* parent = nullptr);

}  // namespace Content::BattleParts
