/*
 * Makes the menu's small building blocks from generated shapes, using BattleUi's helpers to place
 * an element and put an image on it. Panels, buttons, discs and souls are drawn in white and
 * coloured through the image, so one shape serves any colour. The functions keep no state, and
 * those that build something return it for the caller to fill or connect.
 */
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
  // The scale runs from 1 to 0.92, passing 0.96 halfway. Width and height use equal curves, so the
  // button keeps its proportions while it shrinks.
  effect->curveWidth = Engine::AnimationCurve::Linear(0, 1, 1, 0.92f);
  effect->curveHeight = Engine::AnimationCurve::Linear(0, 1, 1, 0.92f);
}

Engine::Button* RoundButton(Engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                            Color color, const std::string& caption, int fontSize) {
  GameObject* go = BattleUi::Element(parent, name, anchor, position, size);
  // The corner radius is half the height but at most 28, so corners never overlap: a 40 high
  // button gets 20, a 120 high one gets 28.
  BattleUi::ImageOn(go, RoundBox(name, size, std::min(size.y / 2, 28.f), Color::White()), color, true);
  if (!caption.empty()) BattleUi::Label(go->transform(), "Caption", caption, fontSize, {0, 0});
  auto* button = go->AddComponent<Engine::Button>();
  PressEffect(go);
  return button;
}

GameObject* SkillIcon(Engine::Transform* parent, Game::HeroSkill skill, Vec2 position, float size) {
  GameObject* icon = BattleUi::Element(parent, "Icon", {0.5f, 0.5f}, position, {size, size});
  BattleUi::ImageOn(icon, Sprite::Circle("Disc", size, Color::White()), {0.12f, 0.14f, 0.24f, 1});
  // The same symbol as the skill chooser's and the battle's skill button.
  Engine::SpritePtr symbol = BattleUi::SkillIcon(static_cast<int>(skill), size * 0.85f);
  // The element takes the symbol's own size, so its proportions are kept. A disc of 100 asks for a
  // symbol of 85, which leaves a dark rim.
  BattleUi::ImageOn(BattleUi::Element(icon->transform(), "Symbol", {0.5f, 0.5f}, {0, 0}, symbol->size), symbol);
  return icon;
}

void Translucent(GameObject* go, float alpha) {
  auto* graphic = go->GetComponent<Engine::Graphic>();
  // Without a graphic nothing is added, so the image or text must be put on the object before this
  // is called. Each call adds another component, so call it once per object.
  if (!graphic) return;
  auto* look = go->AddComponent<AlphaObject>();
  look->ui = graphic;
  look->multiple = alpha;
  // Applies the alpha at once, as for a full fade, so the graphic is already translucent before
  // any group sets a value.
  look->Set(1);
}

GameObject* SoulIcon(Engine::Transform* parent, Vec2 anchor, Vec2 position, float size) {
  GameObject* soul = BattleUi::Element(parent, "Soul", anchor, position, {size, size});
  // The outline is given in units from -1 to 1; the size on screen comes from the element, not
  // from the sprite.
  BattleUi::ImageOn(soul, Sprite::Polygon("Soul", {{0, -1}, {0.7f, -0.4f}, {0.5f, 0.4f}, {0, 1}, {-0.5f, 0.4f}, {-0.7f, -0.4f}},
                                          Color::White()),
                    {0.45f, 0.85f, 1, 1});
  return soul;
}

}  // namespace Content::MenuArt
