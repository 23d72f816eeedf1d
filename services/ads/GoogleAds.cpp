#include "services/ads/GoogleAds.h"

#include "engine/core/Log.h"
#include "services/settings/GameSettings.h"

namespace Morvanta::Advertise::Google {

namespace {
template <class Unit>
std::shared_ptr<GoogleUnit> MakeUnit(const Game::GoogleUnitSettings& settings) {
  auto unit = std::make_shared<Unit>();
  unit->appId = settings.appId;
  unit->menuId = settings.menuId;
  return unit;
}
}  // namespace

void GoogleAds::Awake() {
  const auto& ads = Game::Settings::Get().ads;
  if (!android) android = MakeUnit<UnitAndroid>(ads.googleAndroid);
  if (!ios) ios = MakeUnit<GoogleUnit>(ads.googleIos);
}

void GoogleAds::Start() {
  // This build stands in for the editor, where the Android unit applies.
  if (android) Engine::Debug::Log("GoogleAds appId:" + android->appId);
}

}  // namespace Morvanta::Advertise::Google
