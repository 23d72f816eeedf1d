/*
 * Makes simple interface pieces and draws their pictures from code, without image files. The
 * layout helpers build on one another: an element is placed or stretched first, then an image, a
 * text or a button is put on it. The picture helpers work out outlines as points around a centre
 * and hand them to the engine as polygons. Nothing is cached, so each call makes new objects or
 * sprites, and the caller keeps what it needs.
 */
#include "content/battle_ui/UiArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Content::BattleUi {

// Both anchors are the same point, so the size delta is the full size. The pivot is the middle
// whatever the anchor, so the position leads to the element's centre: from the lower left corner,
// {160, 180} with size 220 covers 50 to 270 across and 70 to 290 up.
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
  // With the anchors on opposite corners the size delta is added to the parent's size, so zero
  // means an exact fit that follows the parent when it is resized.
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

Engine::GameObject* ImageAt(Engine::Transform* parent, const std::string& name, Engine::Vec2 position, Engine::Vec2 size,
                            Engine::SpritePtr sprite, Engine::Color color) {
  Engine::GameObject* go = Element(parent, name, {0.5f, 0.5f}, position, size);
  ImageOn(go, std::move(sprite), color);
  return go;
}

Engine::Text* TextOn(Engine::GameObject* go, const std::string& text, int size, Engine::TextAnchor alignment) {
  auto* label = go->AddComponent<Engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

Engine::Text* Caption(Engine::Transform* parent, const std::string& name, Engine::Vec2 anchor, Engine::Vec2 position,
                      Engine::Vec2 size, const std::string& text, int fontSize) {
  return TextOn(Element(parent, name, anchor, position, size), text, fontSize);
}

Engine::Text* Label(Engine::Transform* parent, const std::string& name, const std::string& text, int size,
                    Engine::Vec2 box, Engine::TextAnchor alignment) {
  Engine::GameObject* go = Stretch(parent, name);
  // The box is added to the parent's size and may be negative: -120 across makes the text area 60
  // narrower on each side.
  Engine::RectTransform::Of(go)->SetSizeDelta({box.x, box.y});
  return TextOn(go, text, size, alignment);
}

Engine::SpritePtr RoundBox(const std::string& name, Engine::Vec2 size, float radius, Engine::Color color) {
  // The radius is held to half the shorter side; beyond that the corner centres would cross over
  // and the outline would fold into itself.
  const float r = std::min(radius, std::min(size.x, size.y) / 2);
  const float hx = size.x / 2 - r, hy = size.y / 2 - r;
  // The centres run counterclockwise from the lower right, in step with the angles below, so the
  // points form one unbroken outline.
  const Engine::Vec2 centres[4] = {{hx, -hy}, {hx, hy}, {-hx, hy}, {-hx, -hy}};
  std::vector<Engine::Vec2> points;
  for (int corner = 0; corner < 4; ++corner)
    for (int step = 0; step <= 4; ++step) {
      // Each corner sweeps a quarter turn in five points: corner 0 goes from -90 to 0 degrees,
      // corner 1 from 0 to 90. For a 220 x 120 box with radius 26.4, the first centre is {83.6,
      // -33.6} and the first point {83.6, -60}.
      const float a = (static_cast<float>(corner) - 1 + static_cast<float>(step) / 4) * Engine::Mathf::PI / 2;
      points.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
    }
  return Engine::Sprite::Polygon(name, std::move(points), color);
}

Engine::Button* ButtonBox(Engine::Transform* parent, const std::string& name, Engine::Vec2 anchor, Engine::Vec2 position,
                          Engine::Vec2 size, Engine::Color color, const std::string& caption, int fontSize) {
  Engine::GameObject* go = Element(parent, name, anchor, position, size);
  // The phone's button: a rounded box.
  ImageOn(go, RoundBox(name, size, std::min(size.x, size.y) * 0.22f, color), Engine::Color::White(), true);
  // The caption ignores the pointer, so a tap on the word still reaches the button's image.
  if (!caption.empty()) Label(go->transform(), "Caption", caption, fontSize, {0, 0});
  return go->AddComponent<Engine::Button>();
}

Engine::SpritePtr SymbolSprite(Symbol symbol, float size, Engine::Color color) {
  using P = std::vector<Engine::Vec2>;
  P unit;
  // The outlines are convex, listed counterclockwise in a unit box and scaled after the switch.
  // Ring and Dot return early because they are circles, already made at their final size.
  switch (symbol) {
    case Symbol::Shield: unit = {{0, -0.5f}, {0.42f, -0.15f}, {0.42f, 0.4f}, {-0.42f, 0.4f}, {-0.42f, -0.15f}}; break;
    case Symbol::Drop: unit = {{-0.3f, -0.4f}, {0.3f, -0.4f}, {0.4f, -0.1f}, {0, 0.45f}, {-0.4f, -0.1f}}; break;
    case Symbol::Heart: unit = {{0, -0.45f}, {0.45f, 0.05f}, {0.3f, 0.35f}, {-0.3f, 0.35f}, {-0.45f, 0.05f}}; break;
    case Symbol::Ring: {
      auto ring = Engine::Sprite::Circle("Ring Symbol", size, color);
      // Flattened to 35% of its width: a ring of size 100 is 35 high.
      ring->size.y = size * 0.35f;
      return ring;
    }
    case Symbol::Arrow: unit = {{-0.2f, -0.45f}, {0.2f, -0.45f}, {0.2f, 0}, {0, 0.45f}, {-0.2f, 0}}; break;
    case Symbol::Dot: return Engine::Sprite::Circle("Dot Symbol", size * 0.4f, color);
  }
  for (auto& p : unit) p = p * size;
  return Engine::Sprite::Polygon("Symbol", std::move(unit), color);
}

namespace {

/// A round piece: a polygon of 20 corners about `centre`, `diameter` across (unit box).
std::vector<Engine::Vec2> Disc(Engine::Vec2 centre, float diameter) {
  // Corners lie 18 degrees apart, and the first is not repeated at the end.
  std::vector<Engine::Vec2> points;
  for (int i = 0; i < 20; ++i) {
    float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / 20;
    points.push_back({centre.x + std::cos(a) * diameter / 2, centre.y + std::sin(a) * diameter / 2});
  }
  return points;
}

}  // namespace

Engine::SpritePtr SkillIcon(int skill, float size) {
  using Engine::Color;
  using Piece = Engine::Sprite::Piece;
  // Every symbol is drawn in a unit box round its centre; what lies under a hole shows the
  // button's dark face.
  const Color hole{0.12f, 0.14f, 0.24f, 1};
  // Pieces are painted in list order, later ones on top. A hole is therefore a dark disc laid over
  // a bright one, not a real opening, and it must come after the piece it seems to cut.
  std::vector<Piece> pieces;
  switch (skill) {
    case 1: {  // the chain lock: two round links, the second through the first
      const Color steel{0.78f, 0.8f, 0.86f, 1};
      for (float side : {-1.f, 1.f}) {
        // The centres fall at {-0.16, 0.16} and {0.16, -0.16}, about 0.45 apart. That is less than
        // the 0.5 diameter, so the links overlap.
        Engine::Vec2 at{side * 0.16f, -side * 0.16f};
        pieces.push_back({Disc(at, 0.5f), steel});
        pieces.push_back({Disc(at, 0.26f), hole});
      }
      break;
    }
    case 2: {  // the extra life: a golden halo
      pieces.push_back({Disc({0, 0}, 0.8f), {1, 0.9f, 0.45f, 1}});
      pieces.push_back({Disc({0, 0}, 0.52f), hole});
      break;
    }
    case 3: {  // the spell: a shield with a golden rim
      auto shield = [](float w, float h, float y) {
        return std::vector<Engine::Vec2>{{-w, y + h}, {-w, y - 0.1f * h}, {0, y - h}, {w, y - 0.1f * h}, {w, y + h}};
      };
      // The smaller blue shield leaves the gold visible as a rim, 0.09 wide at the sides and 0.08
      // at the top.
      pieces.push_back({shield(0.36f, 0.42f, 0), {1, 0.82f, 0.3f, 1}});
      pieces.push_back({shield(0.27f, 0.32f, 0.02f), {0.35f, 0.55f, 0.95f, 1}});
      break;
    }
    case 4: {  // the power strike: a flame with a hot core
      auto flame = [](float w, float h, float y) {
        return std::vector<Engine::Vec2>{{0, y - h},          {0.8f * w, y - 0.5f * h}, {0.7f * w, y + 0.2f * h},
                                         {0, y + h},          {-0.7f * w, y + 0.2f * h}, {-0.8f * w, y - 0.5f * h}};
      };
      pieces.push_back({flame(0.32f, 0.44f, 0), {1, 0.42f, 0.15f, 1}});
      pieces.push_back({flame(0.17f, 0.24f, -0.1f), {1, 0.85f, 0.3f, 1}});
      break;
    }
    // Number 0 and any number without a case of its own end up here, so there is always a picture.
    default: {  // bullet time: an hourglass, two glass bulbs meeting at the waist, sand below
      const Color glass{0.55f, 0.8f, 1, 1}, sand{1, 0.85f, 0.45f, 1}, wood{0.8f, 0.6f, 0.35f, 1};
      pieces.push_back({{{-0.27f, 0.33f}, {0, 0.01f}, {0.27f, 0.33f}}, glass});
      pieces.push_back({{{0, -0.01f}, {0.27f, -0.33f}, {-0.27f, -0.33f}}, glass});
      pieces.push_back({{{0, -0.12f}, {0.16f, -0.33f}, {-0.16f, -0.33f}}, sand});
      pieces.push_back({{{-0.32f, 0.33f}, {0.32f, 0.33f}, {0.32f, 0.4f}, {-0.32f, 0.4f}}, wood});
      pieces.push_back({{{-0.32f, -0.4f}, {0.32f, -0.4f}, {0.32f, -0.33f}, {-0.32f, -0.33f}}, wood});
      break;
    }
  }
  // Scaling comes last and once for every case, so the shapes above must stay in unit coordinates.
  for (Piece& piece : pieces)
    for (Engine::Vec2& p : piece.points) p = p * size;
  auto sprite = Engine::Sprite::Pieces("Skill Symbol", std::move(pieces));
  // Square, so no button stretches it.
  sprite->size = {size, size};
  sprite->pivot = {0.5f, 0.5f};
  return sprite;
}

Engine::AudioClipPtr Blip(const std::string& name, float frequency, float seconds) {
  return Engine::AudioClip::Tone(name, frequency, seconds);
}

}  // namespace Content::BattleUi
