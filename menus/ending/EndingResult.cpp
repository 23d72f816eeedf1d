#include "menus/ending/EndingResult.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "foundation/FrameRoutine.h"
#include "foundation/Saturating.h"
#include "foundation/Wait.h"
#include "services/ads/Ads.h"
#include "services/net/BattlePrize.h"
#include "services/state/BalanceTables.h"
#include "services/state/GameData.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::Ending {

std::string EndingResult::Counter(int souls) { return "x " + std::to_string(souls); }

void EndingResult::OnClick_Exit() { Press(false); }

void EndingResult::OnClick_Ads() { Press(true); }

void EndingResult::Press(bool ads) {
  // A press before the buttons are offered, or a second one after, does nothing.
  if (!waiting_ || goNext) return;
  goNext = true;
  goAds = ads;
}

std::shared_ptr<Engine::CustomYieldInstruction> EndingResult::Fade(Engine::CanvasGroup* group, float from, float to,
                                                                    float duration) {
  Engine::Handle<Engine::CanvasGroup> g = group;
  if (group) {
    group->gameObject()->SetActive(true);
    group->alpha = from;
  }
  return std::make_shared<FrameRoutine>(duration, [g, from, to](float t) {
    if (g) g->alpha = Engine::Mathf::Lerp(from, to, t);
  });
}

std::shared_ptr<Engine::CustomYieldInstruction> EndingResult::CountUp(int from, int to) {
  Engine::Handle<Engine::Text> text = counter;
  // The souls come from the server: the span is taken in 64 bits.
  const std::int64_t span = std::int64_t(to) - std::int64_t(from);
  const float seconds = span > 0 && RollsAtPace(from, to) ? static_cast<float>(span) / kSoulsPerSecond : 0;
  return std::make_shared<FrameRoutine>(seconds, [text, from, span](float t) {
    const auto shown = from + static_cast<std::int64_t>(std::floor(static_cast<double>(span) * t));
    if (text) text->text = Counter(Saturating::ToInt(shown));
  });
}

Engine::Routine EndingResult::Show() {
  goNext = false;
  GameData* data = GameData::Share();

  // The title fades in as the banner rises into place.
  Engine::Handle<Engine::Image> banner = congratulation;
  auto title = Fade(Title.Get(), 0, 1, 1.5f);
  auto rise = std::make_shared<FrameRoutine>(1.5f, [banner](float t) {
    if (banner) banner->transform()->SetLocalPosition({0, Engine::Mathf::Lerp(92, 192, t), 0});
  });
  StartCoroutine(rise);
  co_yield title;
  co_yield Engine::WaitForSeconds{0.5f};

  StartCoroutine(Fade(souls.Get(), 0, 1, 0.5f));
  co_yield Engine::WaitForSeconds{0.35f};
  const int runSouls = data ? data->lastSouls : 0;
  auto count = CountUp(0, runSouls);
  co_yield count;
  co_yield Engine::WaitForSeconds{0.5f};

  auto offer = Fade(buttons.Get(), 0, 1, 0.5f);
  co_yield offer;
  goNext = false;
  goAds = false;
  waiting_ = true;
  co_yield Engine::WaitUntil{[this] { return goNext; }};
  waiting_ = false;

  data = GameData::Share();
  const bool online = data && !data->Offline;
  auto watched = std::make_shared<bool>(false);
  if (goAds && online) {
    if (Morvanta::Advertise::Ads* ads = Morvanta::Advertise::Ads::Share()) {
      Engine::Routine video = ads->PlayReward([watched](bool ok) { *watched = ok; });
      co_yield std::move(video);
    }
  }

  // The prize of the run, for stage E, when the run really won it (the menu's ending test entry
  // reaches this panel without a won run): the win of the last battle moved the run on to F.
  static_assert(kBattleCount == 5, "the prize of a run is reported for stage E, the last");
  auto finalSouls = std::make_shared<int>(0);
  data = GameData::Share();
  if (data) {
    const bool won = data->battleFinish >= static_cast<int>(BattleStage::F);
    data->nextStage = BattleStage::E;
    if (online && won) {
      auto request = APIs::BattlePrize::Post(*watched, {this, [finalSouls](const APIs::BattlePrize::Response& reply) {
                                                          *finalSouls = reply.SoulGot;
                                                        }});
      co_yield request;
    }
    data = GameData::Share();
    if (data) {
      data->nextStage = BattleStage::F;  // the run is over
      if (won) data->battleFinish = 0;   // and its prize reported once
    }
  }

  if (*finalSouls > runSouls) {
    auto more = CountUp(runSouls, *finalSouls);
    co_yield more;
  }
  auto close = Fade(buttons.Get(), 1, 0, 0.5f);
  co_yield close;
}

}  // namespace Game::Ending
