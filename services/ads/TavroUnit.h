#pragma once
// The advert account of one device family: the game's id at the advert service and its
// placements. A settings asset: the shipped values come from the game's settings ("ads.android",
// "ads.ios").

#include <memory>
#include <string>

#include "services/settings/GameSettings.h"

namespace Morvanta::Advertise::Tavro {

class TavroUnit {
 public:
  virtual ~TavroUnit() = default;

  std::string gameId;    ///< the game's id at the service
  std::string bannerId;  ///< banner placement (bottom of the main menu)
  std::string videoId;   ///< skippable-video placement
  std::string rewardId;  ///< rewarded-video placement
  std::string middleId;  ///< not used

  /// A unit can drive the service only with a game id.
  bool IsUsable() const { return !gameId.empty(); }
};

/// The Android asset type (also the unit of the editor and of this desktop build).
class UnitAndroid : public TavroUnit {};

/// A unit holding the values of one settings entry.
template <class Unit = TavroUnit>
std::shared_ptr<Unit> MakeUnit(const Game::AdUnitSettings& settings) {
  auto unit = std::make_shared<Unit>();
  unit->gameId = settings.gameId;
  unit->bannerId = settings.bannerId;
  unit->videoId = settings.videoId;
  unit->rewardId = settings.rewardId;
  unit->middleId = settings.middleId;
  return unit;
}

}  // namespace Morvanta::Advertise::Tavro
