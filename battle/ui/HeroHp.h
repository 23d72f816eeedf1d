#pragma once
// The hero's hit points as a row of pips. The lit pips are always 0 to current - 1: a lost point
// puts out the top one, a healed point lights the first dark one. Every change is mirrored into
// GameData::currentHp, so the next battle of the run starts with the same hit points.

#include <vector>

#include "battle/ui/HpImage.h"
#include "engine/core/GameObject.h"

namespace Game::UI {

class HeroHp : public Engine::Component {
  ENGINE_COMPONENT(HeroHp)

  /// All `max` pips shown and lit; the pips above `max` hidden. A `max` above the number of pips
  /// (it comes from the server's tables) is cut down to the pips there are.
  void Init();
  /// Lights pips 0 to point - 1 and unlights the rest at once, whatever the time scale; then
  /// current = point within 0..max. Returns current.
  int Set(int point);
  /// Loses up to `point` hit points (never below 0), each pip fading out, and shakes the HUD;
  /// nothing at all at 0 hit points. Returns current.
  int Lost(int point);
  /// Heals up to `point` hit points (never above max), each pip fading in. Returns current.
  int Heal(int point);

  std::vector<float> barWidth;  ///< not read
  std::vector<Engine::Handle<HpImage>> images;  ///< pip 0 first
  int max = 3;
  int current = 0;

 private:
  HpImage* Pip(int index) const;
};

}  // namespace Game::UI
