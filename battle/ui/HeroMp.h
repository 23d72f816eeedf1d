#pragma once
// The hero's mana as a row of pips, kept like the hit points (lit pips 0 to current - 1) but
// private to the battle: GameData is not told.

#include <vector>

#include "battle/ui/MpImage.h"
#include "engine/core/GameObject.h"

namespace Game::UI {

class HeroMp : public Engine::Component {
  ENGINE_COMPONENT(HeroMp)

  /// As HeroHp::Init: all `max` pips shown and lit, `max` cut down to the pips there are.
  void Init();
  /// Lights pips 0 to point - 1 and unlights the rest; current = point within 0..max. Returns
  /// current. (Nothing calls it; the fades are left as they are.)
  int Set(int point);
  /// Spends `point` mana when that much is left, each pip going out; otherwise changes nothing.
  /// Returns current.
  int Use(int point);
  /// Regains up to `point` mana (never above max), each pip coming back. Returns current.
  int Restore(int point);

  std::vector<Engine::Handle<MpImage>> images;  ///< pip 0 first
  int max = 5;
  int current = 0;

 private:
  MpImage* Pip(int index) const;
};

}  // namespace Game::UI
