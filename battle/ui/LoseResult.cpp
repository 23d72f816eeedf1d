/*
 * Sends the prize report for either button. Both go through Claim, which starts Call at most once
 * and keeps its handle in `co` as the mark that the screen's claim is used.
 */
#include "battle/ui/LoseResult.h"

#include <memory>

#include "services/ads/Ads.h"
#include "services/net/BattlePrize.h"
#include "services/state/GameData.h"

namespace Game {

void LoseResult::Awake() { wait = true; }

void LoseResult::OnClick_Ads() { Claim(true); }

void LoseResult::OnClick_Get() { Claim(false); }

void LoseResult::Claim(bool ads) {
  // A handle that was ever given out stays non-empty after its routine ended: one prize per screen.
  if (co != Engine::RoutineHandle{}) return;
  co = StartCoroutine(Call(ads));
}

Engine::Routine LoseResult::Call(bool ads) {
  // An offline click posts nothing but still uses up the claim, because Claim has stored the
  // handle by then.
  if (GameData::Share()->Offline) co_return;
  auto watched = std::make_shared<bool>(false);
  if (ads) {
    Engine::Routine video = Morvanta::Advertise::Ads::Share()->PlayReward([watched](bool w) { *watched = w; });
    co_yield std::move(video);
  }
  // The reply may arrive after this component is gone, so the callback goes through a handle and
  // drops the number in that case.
  Engine::Handle<LoseResult> self(this);
  std::shared_ptr<Wait> request = APIs::BattlePrize::Post(*watched, {this, [self](const APIs::BattlePrize::Response& reply) {
                                                             if (self) self->soulGot = reply.SoulGot;
                                                           }});
  co_yield request;
}

}  // namespace Game
