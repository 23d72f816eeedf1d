#pragma once
// The HUD's souls counter: the souls of the run so far, counted up by every pickup that reaches
// the hero, with a hop of the soul icon and the coin sound. It only shows souls; the server's
// battle report is the record.

#include "engine/audio/AudioClip.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"

class MapSfx;

namespace Engine {
class Text;
}

namespace Game {

class UiSouls : public Engine::Component {
  ENGINE_COMPONENT(UiSouls)

  /// Shows `n` in plain decimal (kept within 0..max, the counter's digits).
  void Set(int n);
  /// A pickup's souls: adds `n` within 0..max, hops the icon unless it is already hopping, and
  /// plays the coin sound.
  void Get(int n);
  /// The icon's hop: 0.3 s of game time along `jumper`, `height` high.
  Engine::Routine Jump();

  Engine::Handle<Engine::Transform> icon;
  float height = 1;
  Engine::AnimationCurve jumper{{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}};  ///< hop height over t
  bool isJumping = false;
  Engine::Handle<Engine::Text> counter;
  int max = 9999;
  int current = 0;
  Engine::Handle<MapSfx> sfx;
  Engine::AudioClipPtr getcoin;
};

}  // namespace Game
