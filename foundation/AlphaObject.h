#pragma once
// One graphic of an alpha group: maps the group's value through its curve and factor onto the
// alpha of its sprite renderer and interface graphic. Added by the group when it binds.

#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

class AlphaObject : public Engine::Component {
  ENGINE_COMPONENT(AlphaObject)

  /// Sets the alpha of the renderer and then the graphic, whichever are there, to
  /// curve(a) x multiple; their red, green and blue stay.
  void Set(float a);

  Engine::Handle<Engine::SpriteRenderer> sprite;
  Engine::Handle<Engine::Graphic> ui;
  Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  float multiple = 1;
};
