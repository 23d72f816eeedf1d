#pragma once
// The adapter between the advert facade and the video-advert service: initialises the service on
// the first banner or video request, shows the menu banner and plays videos, and listens to the
// service's notifications. Lives on the facade's object under the persistent host.

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/core/GameObject.h"
#include "services/ads/TavroUnit.h"

namespace Morvanta::Advertise::Tavro {

class TavroAds : public Engine::Component, public Engine::AdListener {
  ENGINE_COMPONENT(TavroAds)

  /// Fills in the units that no scene supplied from the game's settings.
  void Awake() override;

  /// The unit of this device: the Android one (this build stands in for the editor), or null.
  const TavroUnit* Unit() const;
  /// Whether adverts can be asked for at all: the service is supported and a usable unit exists.
  bool CanServe() const;

  /// Initialises the service with the unit's game id and registers this adapter as its
  /// listener; only once, and only when CanServe.
  void InitAdvertisement();

  /// Wants the banner: once the service is initialised (within `initTimeout`) and unless
  /// MenuHide came first, shows the unit's banner at the bottom centre. Does nothing when the
  /// service cannot serve.
  void MenuShow();
  /// No banner wanted any more; hides it and cancels a pending one.
  void MenuHide();

  /// Routine: plays the skippable video (`skipable`) or the rewarded one and calls
  /// `callback(true)` exactly when it was watched to the end, else `callback(false)`. Reports
  /// false at once when the service cannot serve, and after `initTimeout` or `finishTimeout`
  /// seconds of real time when the service does not initialise or the video does not end.
  Engine::Routine PlayReward(bool skipable, std::function<void(bool)> callback);

  // ---- the service's notifications ----
  void OnReady(const std::string& placement) override;
  void OnError(const std::string& message) override;
  void OnStart(const std::string& placement) override;
  void OnFinish(const std::string& placement, Engine::ShowResult result) override;

  // ---- configuration ----
  std::shared_ptr<TavroUnit> android;
  std::shared_ptr<TavroUnit> ios;
  /// Real seconds to wait for the service's initialisation before giving up.
  float initTimeout = 10;
  /// Real seconds to wait for a video's end before counting it as not watched.
  float finishTimeout = 60;

  // ---- state ----
  bool hasInit = false;      ///< the service was initialised
  bool isBannerShow = false;  ///< not used
  bool isPlayVideo = false;  ///< a video is playing
  bool shouldShow = false;   ///< the banner is wanted
  Engine::ShowResult showResult = Engine::ShowResult::Failed;  ///< how the last video ended

 private:
  Engine::Routine ShowBannerWhenReady();
};

}  // namespace Morvanta::Advertise::Tavro
