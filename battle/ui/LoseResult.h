#pragma once
// The numbers of one defeat, copied by the lose sequence from the server's "BattleLose" reply,
// and two prize buttons that report the prize once per screen.

#include <string>

#include "engine/core/GameObject.h"

namespace Game {

class LoseResult : public Engine::Component {
  ENGINE_COMPONENT(LoseResult)

  void Awake() override;

  /// Reports the prize after a rewarded video; once per screen (shared with OnClick_Get).
  void OnClick_Ads();
  /// Reports the prize without a video; once per screen (shared with OnClick_Ads).
  void OnClick_Get();
  /// Offline nothing. Otherwise (after a rewarded video when `ads`) posts "BattlePrize" and
  /// waits for it to end.
  Engine::Routine Call(bool ads);
  /// Does nothing.
  void Close() {}

  std::string placementId = "rewardedVideo";  ///< not read
  int count = 0;          ///< not used
  int GotIfExit = 0;      ///< souls granted for leaving without a bonus (0 without a reply or offline)
  bool CouldAds = false;  ///< the reply's advert flag; not read
  bool wait = false;      ///< set at creation; not read
  Engine::RoutineHandle co;  ///< the prize routine; never cleared

 private:
  void Claim(bool ads);
  int soulGot = 0;  ///< SoulGot of an accepted reply
};

}  // namespace Game
