/*
 * Turns the service's notifications into routines that callers can wait on. A request first checks
 * `CanServe`, starts the service if needed and waits for it with a real-time limit. For a video,
 * `PlayReward` then raises `isPlayVideo` and waits until `OnFinish` stores the result and lowers
 * the flag, or time runs out. For the banner, `shouldShow` carries the caller's latest wish across
 * the wait.
 */
#include "services/ads/TavroAds.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Morvanta::Advertise::Tavro {

using Engine::AdService;
using Engine::Debug;

namespace {
// Real time, so a paused game (time scale 0) still gets its answer.
Engine::WaitUntil UntilInitialized(float timeout) {
  double deadline = Engine::Time::realtimeAsDouble() + timeout;
  // The wait ends on either condition, so callers must test `IsInitialized` again. `deadline` is
  // captured by value because this function returns before the wait is over.
  return Engine::WaitUntil{[deadline] {
    return AdService::IsInitialized() || Engine::Time::realtimeAsDouble() >= deadline;
  }};
}
}  // namespace

void TavroAds::Awake() {
  const auto& ads = Game::Settings::Get().ads;
  if (!android) android = MakeUnit<UnitAndroid>(ads.android);
  if (!ios) ios = MakeUnit(ads.ios);
}

const TavroUnit* TavroAds::Unit() const { return android.get(); }

bool TavroAds::CanServe() const {
  const TavroUnit* unit = Unit();
  return AdService::IsSupported() && unit && unit->IsUsable();
}

void TavroAds::InitAdvertisement() {
  // `hasInit` keeps a later request from registering the listener twice.
  if (hasInit || !CanServe()) return;
  bool testMode = Game::Settings::Get().ads.testMode;
  Debug::Log("Ads: Init gameId:" + Unit()->gameId + ", testMode:" + (testMode ? "True" : "False"));
  AdService::Initialize(Unit()->gameId, testMode);
  AdService::AddListener(this);
  hasInit = true;
}

void TavroAds::MenuShow() {
  if (!CanServe()) return;
  shouldShow = true;
  AdService::SetBannerPosition(Engine::BannerPosition::BottomCenter);
  StartCoroutine(ShowBannerWhenReady());
}

Engine::Routine TavroAds::ShowBannerWhenReady() {
  InitAdvertisement();
  co_yield UntilInitialized(initTimeout);
  if (!AdService::IsInitialized()) {
    Debug::LogWarning("Ads: the advert service did not start; no banner");
    co_return;
  }
  // Read after the wait, so a `MenuHide` in the meantime wins.
  if (shouldShow) AdService::ShowBanner(Unit()->bannerId);
}

void TavroAds::MenuHide() {
  shouldShow = false;
  AdService::HideBanner();
}

Engine::Routine TavroAds::PlayReward(bool skipable, std::function<void(bool)> callback) {
  // The component may be destroyed during a wait; `self` then tests null and no member may be
  // touched. `callback` lives in the routine's own frame, so it can still be told false.
  Engine::Handle<TavroAds> self(this);
  auto report = [&callback](bool watched) {
    if (callback) callback(watched);
  };
  showResult = Engine::ShowResult::Failed;
  if (!CanServe()) {
    report(false);
    co_return;
  }

  InitAdvertisement();
  co_yield UntilInitialized(initTimeout);
  if (!self || !AdService::IsInitialized()) {
    if (self) Debug::LogWarning("Ads: the advert service did not start; the video counts as not watched");
    report(false);
    co_return;
  }

  // Raised before `Show`, because an `OnFinish` arriving during that call would otherwise have its
  // lowering overwritten, and the wait would run to the time-out.
  isPlayVideo = true;
  AdService::Show(skipable ? Unit()->videoId : Unit()->rewardId);
  double deadline = Engine::Time::realtimeAsDouble() + finishTimeout;
  Engine::WaitUntil finished{[self, deadline] {
    return !self || !self->isPlayVideo || Engine::Time::realtimeAsDouble() >= deadline;
  }};
  co_yield std::move(finished);
  if (!self) {
    report(false);
    co_return;
  }
  if (isPlayVideo) {
    Debug::LogWarning("Ads: the video did not end in time; it counts as not watched");
    isPlayVideo = false;
    showResult = Engine::ShowResult::Failed;
  }
  report(showResult == Engine::ShowResult::Finished);
}

void TavroAds::OnReady(const std::string& placement) { Debug::Log("AdsReady:" + placement); }

void TavroAds::OnError(const std::string& message) { Debug::Log("AdsError:" + message); }

void TavroAds::OnStart(const std::string& placement) { Debug::Log("AdsStart:" + placement); }

void TavroAds::OnFinish(const std::string& placement, Engine::ShowResult result) {
  Debug::Log("OnTavroAdsDidFinish:" + placement + " - " + Engine::ShowResultName(result));
  showResult = result;
  isPlayVideo = false;
}

}  // namespace Morvanta::Advertise::Tavro
