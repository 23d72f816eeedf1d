#pragma once
// The base of everything an interface draws: a colour, a material and whether it takes the pointer.
//
// A graphic is drawn and hit-tested only while it is live under a live Canvas; its rectangle is
// its object's RectTransform (added when the graphic wakes, if missing).

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
  ENGINE_ABSTRACT_COMPONENT(Graphic)

  Graphic() { engineRoles_ |= detail::kRoleGraphic; }

  Color color = Color::White();
  /// False: the pointer goes through this graphic.
  bool raycastTarget = true;
  /// Null for the default look; a per-instance copy when the game sets effect values on it.
  std::shared_ptr<Material> material;

  RectTransform* rectTransform() const;
  /// The root canvas this graphic is under, or null.
  Canvas* canvas() const;

  void Awake() override;
};

}  // namespace Engine
