#pragma once
// The paged tutorial: pages that slide in from the side, a marker that moves between the page
// dots, and a description per page that fades across. The settings pop-up opens it, and the title
// entrance shows it on the very first game.

#include <vector>

#include "engine/core/Core.h"

class AlphaGroup;

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Game {
class MainMenu;
}

namespace Game::Menu {

class PopTutorial : public Engine::Component {
  ENGINE_COMPONENT(PopTutorial)

  /// How far off the page that comes in starts, and how long it slides.
  static constexpr float kSlideFrom = 530;
  static constexpr float kSlideSeconds = 0.3f;
  /// The old caption fades out this many times faster than the turn (gone after 0.3 / 2.4 s),
  /// while the new one fades in over the whole turn.
  static constexpr float kOldCaptionGone = 2.4f;

  /// Fades the tutorial in over 0.35 s.
  void FadeIn();
  void OnClick_Left();
  void OnClick_Right();
  /// The next page; on the last page the tutorial closes and the blur clears.
  void OnClick_Close();
  /// Routine: turns `direct` pages (−1 back, 1 forward), wrapping at both ends.
  Engine::Routine Show(int direct);

  Engine::Handle<MainMenu> main;
  Engine::Handle<AlphaGroup> group;
  Engine::Handle<Engine::Transform> stay;  ///< parent of the resting pages
  Engine::Handle<Engine::Transform> move;  ///< parent of the page sliding in, drawn on top
  std::vector<Engine::Handle<Engine::Image>> images;
  std::vector<Engine::Handle<Engine::Image>> dots;
  std::vector<Engine::Handle<Engine::Text>> desc;
  Engine::Handle<Engine::Image> dotOn;
  int index = 0;  ///< the page shown
};

}  // namespace Game::Menu
