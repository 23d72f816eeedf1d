#include "content/battle_ui/UiArt.h"

namespace Content::BattleUi {

Engine::GameObject* Element(Engine::Transform* parent, const std::string& name, Engine::Vec2 anchor,
                            Engine::Vec2 position, Engine::Vec2 size) {
  Engine::GameObject* go = Engine::GameObject::Create(name, parent);
  Engine::RectTransform* rect = Engine::RectTransform::Of(go);
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return go;
}

Engine::GameObject* Stretch(Engine::Transform* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::Create(name, parent);
  Engine::RectTransform* rect = Engine::RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  return go;
}

Engine::SpritePtr Box(const std::string& name, Engine::Vec2 size, Engine::Color color, std::string label) {
  return Engine::Sprite::Box(name, size, color, std::move(label));
}

Engine::Image* ImageOn(Engine::GameObject* go, Engine::SpritePtr sprite, Engine::Color color,
                       bool raycast) {
  auto* image = go->AddComponent<Engine::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

Engine::Text* TextOn(Engine::GameObject* go, const std::string& text, int size, Engine::TextAnchor alignment) {
  auto* label = go->AddComponent<Engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

Engine::Text* Label(Engine::Transform* parent, const std::string& name, const std::string& text, int size,
                    Engine::Vec2 box, Engine::TextAnchor alignment) {
  Engine::GameObject* go = Stretch(parent, name);
  Engine::RectTransform::Of(go)->SetSizeDelta({box.x, box.y});
  return TextOn(go, text, size, alignment);
}

Engine::Button* ButtonBox(Engine::Transform* parent, const std::string& name, Engine::Vec2 anchor, Engine::Vec2 position,
                          Engine::Vec2 size, Engine::Color color, const std::string& caption, int fontSize) {
  Engine::GameObject* go = Element(parent, name, anchor, position, size);
  ImageOn(go, Box(name, size, color), Engine::Color::White(), true);
  if (!caption.empty()) Label(go->transform(), "Caption", caption, fontSize, {0, 0});
  return go->AddComponent<Engine::Button>();
}

Engine::AudioClipPtr Blip(const std::string& name, float frequency, float seconds) {
  return Engine::AudioClip::Tone(name, frequency, seconds);
}

}  // namespace Content::BattleUi
