#pragma once
// Placeholder art of the menu scene: rounded buttons and panels, the four skill symbols and a few
// pressable shapes, drawn from shapes until the real art arrives.

#include <string>

#include "content/battle_ui/UiArt.h"
#include "engine/core/Core.h"
#include "engine/render/Sprite.h"
#include "services/state/HeroSkill.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Content::MenuArt {

/// The menu's colours: pop-up panels, their rows, plain buttons and the buttons that close.
inline constexpr Engine::Color kPanel{0.13f, 0.15f, 0.26f, 0.97f};
inline constexpr Engine::Color kRow{0.2f, 0.23f, 0.38f, 1};
inline constexpr Engine::Color kButton{0.3f, 0.5f, 0.85f, 1};
inline constexpr Engine::Color kClose{0.55f, 0.25f, 0.3f, 1};

using BattleUi::RoundBox;

/// A rounded panel under `parent` at `anchor` + `position`.
Engine::GameObject* Panel(Engine::Transform* parent, const std::string& name, Engine::Vec2 anchor, Engine::Vec2 position,
                          Engine::Vec2 size, Engine::Color color);

/// A rounded button with a caption that shrinks a little while pressed; `name` is what an input
/// script presses.
Engine::Button* RoundButton(Engine::Transform* parent, const std::string& name, Engine::Vec2 anchor, Engine::Vec2 position,
                            Engine::Vec2 size, Engine::Color color, const std::string& caption, int fontSize = 40);

/// The press effect of the menu's buttons on `button`'s object.
void PressEffect(Engine::GameObject* button);

/// The symbol of a skill on a dark disc, `size` pixels, under `parent` at `position` from its
/// centre: the skill's one symbol (BattleUi::SkillIcon).
Engine::GameObject* SkillIcon(Engine::Transform* parent, Game::HeroSkill skill, Engine::Vec2 position, float size);

/// Keeps `go`'s graphic at `alpha` of whatever fade a group around it applies.
void Translucent(Engine::GameObject* go, float alpha);

/// A soul: the blue wisp beside every souls number.
Engine::GameObject* SoulIcon(Engine::Transform* parent, Engine::Vec2 anchor, Engine::Vec2 position, float size);

}  // namespace Content::MenuArt
