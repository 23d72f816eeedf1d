#pragma once
// The game's one entry point for video adverts: the menu banner, rewarded videos (watched to the
// end to earn something) and skippable videos. It forwards to the service adapter on the same
// object. An advert-free account sees no banner and no skippable video; rewarded videos always
// play. Callers decide what a finished video grants.

#include <functional>

#include "engine/core/GameObject.h"
#include "services/ads/GoogleAds.h"
#include "services/ads/TavroAds.h"

namespace Morvanta::Advertise {

class Ads : public Engine::Component {
  ENGINE_COMPONENT(Ads)

  /// The facade: the child "Ads" of the persistent host, made on first use.
  static Ads* Share();

  /// Takes the adapter on this object, adding it when missing, so a request in the frame of
  /// creation is served.
  void Awake() override;

  /// Shows the menu banner, unless the account is advert-free.
  void MenuShow();
  /// Hides the banner and cancels one that is still waiting for the service.
  void MenuHide();
  /// Routine: plays a rewarded video; `callback(true)` exactly when it was watched to the end.
  Engine::Routine PlayReward(std::function<void(bool)> callback);
  /// Routine: plays a skippable video unless the account is advert-free (then nothing is called
  /// back); `callback` receives whether it was watched to the end.
  Engine::Routine PlaySkipable(std::function<void(bool)> callback);

  Engine::Handle<Google::GoogleAds> google;  ///< not used
  Engine::Handle<Tavro::TavroAds> tavro;
};

/// A test button: plays a rewarded video and ignores the result.
class Tester : public Engine::Component {
  ENGINE_COMPONENT(Tester)

  void OnClick();
};

}  // namespace Morvanta::Advertise
