#pragma once
// Placeholder interface art of the battle HUD, the pause menu and the lose screen: boxes, labels
// and buttons until the real art arrives. Everything here is inline so the builders can be used
// by any scene builder and by the tests without linking the content library.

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
inline Engine::GameObject* Element(Engine::Transform* parent, const std::string& name, Engine::Vec2 anchor,
                                   Engine::Vec2 position, Engine::Vec2 size) {
  Engine::GameObject* go = Engine::GameObject::Create(name, parent);
  Engine::RectTransform* rect = Engine::RectTransform::Of(go);
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return go;
}

/// An element that covers its parent.
inline Engine::GameObject* Stretch(Engine::Transform* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::Create(name, parent);
  Engine::RectTransform* rect = Engine::RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  return go;
}

/// A box sprite of a size in pixels, labelled.
inline Engine::SpritePtr Box(const std::string& name, Engine::Vec2 size, Engine::Color color, std::string label = {}) {
  return Engine::Sprite::Box(name, size, color, std::move(label));
}

inline Engine::Image* ImageOn(Engine::GameObject* go, Engine::SpritePtr sprite, Engine::Color color = Engine::Color::White(),
                              bool raycast = false) {
  auto* image = go->AddComponent<Engine::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

inline Engine::Text* Label(Engine::Transform* parent, const std::string& name, const std::string& text, int size,
                           Engine::Vec2 box, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
  Engine::GameObject* go = Stretch(parent, name);
  Engine::RectTransform::Of(go)->SetSizeDelta({box.x, box.y});
  auto* label = go->AddComponent<Engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

/// A pressable box with a caption: the image takes the pointer, the button sits beside it.
inline Engine::Button* ButtonBox(Engine::Transform* parent, const std::string& name, Engine::Vec2 anchor, Engine::Vec2 position,
                                 Engine::Vec2 size, Engine::Color color, const std::string& caption, int fontSize = 44) {
  Engine::GameObject* go = Element(parent, name, anchor, position, size);
  ImageOn(go, Box(name, size, color), Engine::Color::White(), true);
  if (!caption.empty()) Label(go->transform(), "Caption", caption, fontSize, {0, 0});
  return go->AddComponent<Engine::Button>();
}

inline Engine::AudioClipPtr Blip(const std::string& name, float frequency, float seconds = 0.15f) {
  return Engine::AudioClip::Tone(name, frequency, seconds);
}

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
