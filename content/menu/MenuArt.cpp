#include "content/menu/MenuArt.h"

#include <cmath>
#include <vector>

#include "content/battle_ui/UiArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AlphaObject.h"
#include "menus/ButtonEffectScale.h"

namespace Content::MenuArt {

using Engine::Color;
using Engine::GameObject;
using Engine::Sprite;
using Engine::Vec2;

GameObject* Panel(Engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
  GameObject* go = BattleUi::Element(parent, name, anchor, position, size);
  BattleUi::ImageOn(go, RoundBox(name, size, 36, Color::White()), color, true);  // takes presses off what lies below
  return go;
}

void PressEffect(GameObject* button) {
  auto* effect = button->AddComponent<Game::ButtonEffectScale>();
  effect->curveWidth = Engine::AnimationCurve::Linear(0, 1, 1, 0.92f);
  effect->curveHeight = Engine::AnimationCurve::Linear(0, 1, 1, 0.92f);
}

Engine::Button* RoundButton(Engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                            Color color, const std::string& caption, int fontSize) {
  GameObject* go = BattleUi::Element(parent, name, anchor, position, size);
  BattleUi::ImageOn(go, RoundBox(name, size, std::min(size.y / 2, 28.f), Color::White()), color, true);
  if (!caption.empty()) BattleUi::Label(go->transform(), "Caption", caption, fontSize, {0, 0});
  auto* button = go->AddComponent<Engine::Button>();
  PressEffect(go);
  return button;
}

GameObject* SkillIcon(Engine::Transform* parent, Game::HeroSkill skill, Vec2 position, float size) {
  GameObject* icon = BattleUi::Element(parent, "Icon", {0.5f, 0.5f}, position, {size, size});
  Engine::Transform* t = icon->transform();
  const float s = size;
  BattleUi::ImageOn(icon, Sprite::Circle("Disc", s, Color::White()), {0.12f, 0.14f, 0.24f, 1});
  switch (skill) {
    case Game::HeroSkill::BulletTime: {  // an hourglass: two glass triangles meeting at the waist
      const Color glass{0.55f, 0.8f, 1, 1}, sand{1, 0.85f, 0.45f, 1};
      BattleUi::ImageAt(t, "Top", {0, s * 0.17f}, {s * 0.5f, s * 0.32f}, Sprite::Polygon("Top", {{-1, 1}, {0, 0}, {1, 1}}, glass));
      BattleUi::ImageAt(t, "Bottom", {0, -s * 0.17f}, {s * 0.5f, s * 0.32f}, Sprite::Polygon("Bottom", {{0, 1}, {-1, 0}, {1, 0}}, glass));
      BattleUi::ImageAt(t, "Sand", {0, -s * 0.23f}, {s * 0.3f, s * 0.16f}, Sprite::Polygon("Sand", {{0, 1}, {-1, 0}, {1, 0}}, sand));
      BattleUi::ImageAt(t, "Cap", {0, s * 0.35f}, {s * 0.6f, s * 0.06f}, Sprite::Box("Cap", {1, 1}, Color::White()), {0.8f, 0.6f, 0.35f, 1});
      BattleUi::ImageAt(t, "Base", {0, -s * 0.35f}, {s * 0.6f, s * 0.06f}, Sprite::Box("Base", {1, 1}, Color::White()), {0.8f, 0.6f, 0.35f, 1});
      break;
    }
    case Game::HeroSkill::ChainLock: {  // a chain link: two rings, each a steel disc with a hole
      const Color steel{0.78f, 0.8f, 0.86f, 1}, hole{0.12f, 0.14f, 0.24f, 1};
      for (int i = 0; i < 2; ++i) {
        const Vec2 at{(i ? 1 : -1) * s * 0.14f, (i ? -1 : 1) * s * 0.14f};
        BattleUi::ImageAt(t, "Ring", at, {s * 0.42f, s * 0.42f}, Sprite::Circle("Ring", 1, Color::White()), steel);
        BattleUi::ImageAt(t, "Hole", at, {s * 0.22f, s * 0.22f}, Sprite::Circle("Hole", 1, Color::White()), hole);
      }
      break;
    }
    case Game::HeroSkill::Incredible: {  // a shield with a golden rim
      auto shield = [](const std::string& n) {
        return Sprite::Polygon(n, {{-1, 1}, {-1, -0.1f}, {0, -1}, {1, -0.1f}, {1, 1}}, Color::White());
      };
      BattleUi::ImageAt(t, "Rim", {0, 0}, {s * 0.6f, s * 0.68f}, shield("Rim"), {1, 0.82f, 0.3f, 1});
      BattleUi::ImageAt(t, "Face", {0, s * 0.02f}, {s * 0.46f, s * 0.54f}, shield("Face"), {0.35f, 0.55f, 0.95f, 1});
      break;
    }
    default: {  // the power strike: a flame
      auto flame = [](const std::string& n) {
        return Sprite::Polygon(n, {{0, -1}, {0.8f, -0.5f}, {0.7f, 0.2f}, {0, 1}, {-0.7f, 0.2f}, {-0.8f, -0.5f}}, Color::White());
      };
      BattleUi::ImageAt(t, "Flame", {0, 0}, {s * 0.5f, s * 0.7f}, flame("Flame"), {1, 0.42f, 0.15f, 1});
      BattleUi::ImageAt(t, "Core", {0, -s * 0.1f}, {s * 0.26f, s * 0.38f}, flame("Core"), {1, 0.85f, 0.3f, 1});
      break;
    }
  }
  return icon;
}

void Translucent(GameObject* go, float alpha) {
  auto* graphic = go->GetComponent<Engine::Graphic>();
  if (!graphic) return;
  auto* look = go->AddComponent<AlphaObject>();
  look->ui = graphic;
  look->multiple = alpha;
  look->Set(1);
}

GameObject* SoulIcon(Engine::Transform* parent, Vec2 anchor, Vec2 position, float size) {
  GameObject* soul = BattleUi::Element(parent, "Soul", anchor, position, {size, size});
  BattleUi::ImageOn(soul, Sprite::Polygon("Soul", {{0, -1}, {0.7f, -0.4f}, {0.5f, 0.4f}, {0, 1}, {-0.5f, 0.4f}, {-0.7f, -0.4f}},
                                          Color::White()),
                    {0.45f, 0.85f, 1, 1});
  return soul;
}

}  // namespace Content::MenuArt
