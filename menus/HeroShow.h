#pragma once
// The hero vignette of the title: the letter reader (or, once the expert mode is open, the spear
// pose) appears, its mask fades and the vignette slides to its place.

#include "engine/core/Core.h"

class AlphaGroup;
class OnlySpear;

namespace Game::Menu {

class ReadLetter;

class HeroShow : public Engine::Component {
  ENGINE_COMPONENT(HeroShow)

  /// Routine: the figure of the player's mode, then after `delay` the mask fades out while the
  /// vignette slides from `posA` to `posB` over `duration`.
  Engine::Routine Show();
  void MaskIn();
  void MaskOut();
  /// The end state at once: the figure of the mode, at `posB`, unmasked.
  void Skip();

  Engine::Handle<ReadLetter> readLetter;
  Engine::Handle<OnlySpear> onlySpear;
  Engine::Handle<AlphaGroup> mask;
  float delay = 3;
  float duration = 1;
  Engine::Vec2 posA, posB;  ///< local positions of the slide
  int mode = 1;             ///< configuration

 private:
  void ShowFigure();
  void Mask(bool in);
};

}  // namespace Game::Menu
