#pragma once
// The builders behind the stage-E templates, shared by the boss and stage builders, and the
// stage's palette: black, steel and gold, with danger warm and bright.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace Engine {
class BoxCollider2D;
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::StageE {
class AttackG;
}

namespace Content::StageE {

inline constexpr Engine::Color kSteel{0.42f, 0.46f, 0.55f, 1};
inline constexpr Engine::Color kArmour{0.16f, 0.17f, 0.22f, 1};
inline constexpr Engine::Color kGold{0.95f, 0.78f, 0.3f, 1};
inline constexpr Engine::Color kEmber{1, 0.45f, 0.12f, 1};
inline constexpr Engine::Color kFlare{1, 0.85f, 0.35f, 1};

/// A convex blade of light `length` long and `thickness` wide, turned by `degrees`: a slash.
Engine::SpritePtr Blade(const std::string& name, float length, float thickness, float degrees, Engine::Color color);
/// A trigger box `size` at `at` under `parent`, its object inactive: a hit area.
Engine::BoxCollider2D* Area(Engine::Transform* parent, const std::string& name, Engine::Vec2 at, Engine::Vec2 size);
/// A glow material with its "_Power".
std::shared_ptr<Engine::Material> Glow(const std::string& name, float power);

/// "Shadow": one afterimage, faint steel-blue, fading out over 0.3 s.
Engine::GameObject* BuildShadow(Engine::Transform* parent);
/// "EffectA": the three slashes of attack A ("SlashA", "SlashB", "SlashC") with their hit areas.
Engine::GameObject* BuildEffectA(Engine::Transform* parent);
/// "EffectE": the single slash of attack E.
Engine::GameObject* BuildEffectE(Engine::Transform* parent);
/// "BlackBall": stage A's black ball with a warm edge.
Engine::GameObject* BuildBlackBall(Engine::Transform* parent);
/// "GSlash": one slash of the dark phase (indicator, strike, hit area) for `attackG`.
Engine::GameObject* BuildGSlash(Engine::Transform* parent, Game::StageE::AttackG* attackG);

}  // namespace Content::StageE
