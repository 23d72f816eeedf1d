#pragma once
// Placeholder interface art of every scene's interface (the battle HUD, the pause menu, the lose
// screen, the menu and the loading scene): elements, boxes, labels and buttons until the real art
// arrives.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Content::BattleUi {

/// An interface element under `parent`: its anchor point (both anchors) and pivot at `anchor`,
/// `size` pixels, `position` pixels from the anchor.
Engine::GameObject* Element(Engine::Transform* parent, const std::string& name, Engine::Vec2 anchor,
                            Engine::Vec2 position, Engine::Vec2 size);

/// An element that covers its parent.
Engine::GameObject* Stretch(Engine::Transform* parent, const std::string& name);

/// A rounded rectangle of `size` pixels with corners of `radius` (one convex shape).
Engine::SpritePtr RoundBox(const std::string& name, Engine::Vec2 size, float radius, Engine::Color color);

/// A box sprite of a size in pixels, labelled.
Engine::SpritePtr Box(const std::string& name, Engine::Vec2 size, Engine::Color color, std::string label = {});

Engine::Image* ImageOn(Engine::GameObject* go, Engine::SpritePtr sprite, Engine::Color color = Engine::Color::White(),
                       bool raycast = false);

/// An image on a child `name` of `size` pixels, `position` pixels from the middle of `parent`.
Engine::GameObject* ImageAt(Engine::Transform* parent, const std::string& name, Engine::Vec2 position, Engine::Vec2 size,
                            Engine::SpritePtr sprite, Engine::Color color = Engine::Color::White());

/// The game's text look on `go`: `text` at `size`, aligned, never catching the pointer.
Engine::Text* TextOn(Engine::GameObject* go, const std::string& text, int size,
                     Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);

/// A text on a child `name` placed as Element places it: `text` at `fontSize`, centred.
Engine::Text* Caption(Engine::Transform* parent, const std::string& name, Engine::Vec2 anchor, Engine::Vec2 position,
                      Engine::Vec2 size, const std::string& text, int fontSize);

/// A text on a child `name` that covers `parent` grown by `box` pixels.
Engine::Text* Label(Engine::Transform* parent, const std::string& name, const std::string& text, int size,
                    Engine::Vec2 box, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);

/// A pressable box with a caption: the image takes the pointer, the button sits beside it.
Engine::Button* ButtonBox(Engine::Transform* parent, const std::string& name, Engine::Vec2 anchor, Engine::Vec2 position,
                          Engine::Vec2 size, Engine::Color color, const std::string& caption, int fontSize = 44);

Engine::AudioClipPtr Blip(const std::string& name, float frequency, float seconds = 0.15f);

/// The symbols of the interface besides the skills', one shape each, `size` pixels across.
enum class Symbol { Shield, Drop, Heart, Ring, Arrow, Dot };

Engine::SpritePtr SymbolSprite(Symbol symbol, float size, Engine::Color color);

/// The symbol of a run skill by its HeroSkill number, `size` pixels square, the one picture of
/// the skill wherever it is shown: an hourglass (bullet time), a chain link (the chain lock), a
/// halo (the extra life), a shield (the spell), a flame (the power strike).
Engine::SpritePtr SkillIcon(int skill, float size);

/// Stands in for the blur shader: the backdrop's alpha follows the material's "_Size" (strength
/// 0 shows nothing, 3 a clear veil), so a window shows how strongly the game blurs.
class BlurLook : public Engine::Component {
  ENGINE_COMPONENT(BlurLook)

  void LateUpdate() override {
    Engine::Image* i = image.Get();
    if (!i || !i->material) return;
    i->color.a = Engine::Mathf::Clamp01(i->material->GetFloat("_Size") / 3) * maxAlpha;
  }

  Engine::Handle<Engine::Image> image;
  float maxAlpha = 0.6f;
};

}  // namespace Content::BattleUi
