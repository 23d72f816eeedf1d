#pragma once
// An adapter for a second advert network that the game keeps but never calls: it only names its
// app id in the log at start. Its banner operations do nothing.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace Morvanta::Advertise::Google {

/// The second network's account of one device family (settings "ads.google.android", ".ios").
class GoogleUnit {
 public:
  virtual ~GoogleUnit() = default;
  std::string appId;
  std::string menuId;
};

/// The Android asset type (also the unit of the editor and of this desktop build).
class UnitAndroid : public GoogleUnit {};

class GoogleAds : public Engine::Component {
  ENGINE_COMPONENT(GoogleAds)

  /// Fills in the units that no scene supplied from the game's settings.
  void Awake() override;
  /// Logs the unit's app id.
  void Start() override;

  void MenuShow() {}
  void MenuHide() {}

  std::shared_ptr<GoogleUnit> android;
  std::shared_ptr<GoogleUnit> ios;
  bool receiveAd = false;
};

}  // namespace Morvanta::Advertise::Google
