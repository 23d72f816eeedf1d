/*
 * Passes advert requests on to the `TavroAds` component found or added in `Awake`, after checking
 * the account's `removedAds` flag for the banner and the skippable video. The video routines wait
 * for the adapter's routine to end.
 */
#include "services/ads/Ads.h"

#include "engine/core/Log.h"
#include "foundation/Global.h"
#include "services/state/GameData.h"

namespace Morvanta::Advertise {

using Engine::Debug;

namespace {
bool IsAdvertFree() { return Game::GameData::Share()->player.removedAds; }
}  // namespace

Ads* Ads::Share() { return Global::Child<Ads>(); }

void Ads::Awake() { tavro = Extensions::GetOrAdd<Tavro::TavroAds>(gameObject()); }

void Ads::MenuShow() {
  if (IsAdvertFree()) return;
  Debug::Log("Ads: Menu Show");
  if (Tavro::TavroAds* adapter = tavro.Get()) adapter->MenuShow();
}

// There is no advert-free check here, so a banner shown before the account became advert-free can
// still be hidden.
void Ads::MenuHide() {
  Debug::Log("Ads: Menu Hide");
  if (Tavro::TavroAds* adapter = tavro.Get()) adapter->MenuHide();
}

Engine::Routine Ads::PlayReward(std::function<void(bool)> callback) {
  Debug::Log("Ads: Play Reward video");
  if (Tavro::TavroAds* adapter = tavro.Get()) co_yield adapter->PlayReward(false, std::move(callback));
}

Engine::Routine Ads::PlaySkipable(std::function<void(bool)> callback) {
  Debug::Log("Ads: Play skipable video");
  // Callers should wait for the routine's end, since on this path the callback never runs.
  if (IsAdvertFree()) co_return;
  if (Tavro::TavroAds* adapter = tavro.Get()) co_yield adapter->PlayReward(true, std::move(callback));
}

void Tester::OnClick() { StartCoroutine(Ads::Share()->PlayReward([](bool) {})); }

}  // namespace Morvanta::Advertise
