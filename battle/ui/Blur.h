#pragma once
// The blurred backdrop behind pause menus and pop-ups. Writing `blur` eases the strength shown
// towards it in game time; Fade drives it in real time, so it also moves while the game stands
// still. The battle's pause, the main menu, its pop-ups and the shop all use it.

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace Engine {
class Image;
}

namespace Game::UI {

class Blur : public Engine::Component {
  ENGINE_COMPONENT(Blur)

  /// Gives `image` its own copy of blurMat and shows `blur`.
  void Awake() override;
  /// Eases `current` towards `blur` at `speed` per second of game time.
  void Update() override;

  /// Shows strength `v` at once (the material's "_Size").
  void Set(float v);
  /// Makes `to` the target and moves the strength shown there in real time at `speed`; the
  /// steps run on the widget. Safe to run on the persistent runner: it ends if the widget goes.
  Engine::Routine Fade(float to);

  Engine::Handle<Engine::Image> image;
  Engine::MaterialPtr blurMat;  ///< template of the blur material
  float blur = 1;     ///< target strength
  float current = 0;  ///< strength shown
  float speed = 1;    ///< strength per second
};

}  // namespace Game::UI
