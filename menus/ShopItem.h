#pragma once
// One offer widget of the between-stage shop: it slides up and fades in when its offer is shown,
// slides down and fades out when the offers are re-rolled, and turns gray once sold.

#include <functional>

#include "engine/core/Core.h"

class AlphaGroup;

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Game::Menu {

class ShopItem : public Engine::Component {
  ENGINE_COMPONENT(ShopItem)

  /// Over `fadeSec` of game time: visibility fadeCurve(t), the mover from 50 units below its
  /// place up to it, the alpha group following the visibility. Replaces a running tween.
  void FadeIn();
  /// The same with fadeCurve(1 - t).
  void FadeOut();
  /// Over `fadeSec` of game time the background, icon and text go from white to `gray`.
  void ToGray();
  /// The widget's reset: background, icon and text back to white.
  void ResetColors();

  Engine::Handle<Engine::Image> background, icon;
  Engine::Handle<Engine::Text> text;
  Engine::Handle<Engine::Text> price;  ///< the offer's price in souls, written when it is shown
  bool available = false;  ///< may be bought
  Engine::Handle<AlphaGroup> alpha;
  Engine::Handle<Engine::Transform> mover;  ///< slides
  Engine::AnimationCurve fadeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  float fadeSec = 0.3f;
  Engine::Color gray{0.5f, 0.5f, 0.5f, 1};  ///< colour of a sold widget

 private:
  void Fade(bool in);
  // Starts a tween of `fadeSec` in place of the one that `running` names.
  void Tween(Engine::RoutineHandle& running, std::function<void(float)> step);

  Engine::RoutineHandle fade_, gray_;
};

}  // namespace Game::Menu
