/*
 * Runs one shop visit as coroutines steered by a few shared flags. Exchange fills the offers and
 * the widgets showing them, from the server's answer or from Roll, and then sets clickable, which
 * gates buying, leaving and the re-roll. A buy press clears clickable and starts Buy, which after
 * a purchase either leaves or waits at the pop-up until NoWait or a watched advert clears
 * isWaiting; goNext then tells whether Leave follows. Both advert routines share adsMask, whose
 * active state doubles as the sign that an advert is running.
 */
#include "menus/StageShop.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "battle/FadeElement.h"
#include "battle/ui/Blur.h"
#include "engine/net/Network.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/FrameRoutine.h"
#include "foundation/Sfx.h"
#include "foundation/Thousands.h"
#include "foundation/Wait.h"
#include "menus/ShopEffects.h"
#include "menus/ShopItem.h"
#include "services/ads/Ads.h"
#include "services/net/BattleBuy.h"
#include "services/state/GameData.h"

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Debug;
using Engine::Handle;

namespace Game::Menu {

namespace {

// Runs a rewarded video to its end; `watched` tells whether it was watched to the end.
Engine::Routine RewardedVideo(std::shared_ptr<bool> watched) {
  // The flag is shared between callback and caller, so the result can be read once the video
  // routine has ended; it keeps the caller's false if the callback never runs.
  std::function<void(bool)> done = [watched](bool w) { *watched = w; };
  Engine::Routine video = Morvanta::Advertise::Ads::Share()->PlayReward(done);
  co_yield std::move(video);
}

void Show(const Handle<Engine::GameObject>& object, bool show) {
  if (Engine::GameObject* go = object.Get()) go->SetActive(show);
}

}  // namespace

void StageShop::Start() {
  adsExchange = true;
  adsExtra = true;
}

void StageShop::Update() {
  bool shown = clickable && !goNext;
  // SetActive is called just when the state differs, not on every frame.
  if (Engine::GameObject* button = leave.Get(); button && button->activeSelf() != shown) button->SetActive(shown);
}

// ---- offers --------------------------------------------------------------------------------

Engine::Routine StageShop::Exchange() {
  // Run nested in the loading scene's routine too, so it checks its own life after waiting.
  Handle<StageShop> self(this);
  if (!GameData::Share()->Offline) {
    clickable = false;
    // Stays empty when no answer arrives, which sends the code below to Roll.
    auto answer = std::make_shared<std::optional<APIs::BattleShop::Response>>();
    auto wait = APIs::BattleShop::Post(GameData::Share()->nextStage,
                                       {this, [answer](const APIs::BattleShop::Response& reply) { *answer = reply; }});
    co_yield wait;
    if (!self) co_return;
    const auto& reply = *answer;
    // One showable offer is enough to accept the answer; the other categories may then stay empty.
    if (reply && (Showable(ItemsA, reply->ItemA) || Showable(ItemsB, reply->ItemB) || Showable(ItemsC, reply->ItemC))) {
      rolledHere_ = false;
      ShowOffers(reply->ItemA, reply->ItemB, reply->ItemC);
      couldAds = reply->CouldAds;
      clickable = true;
      co_return;
    }
    // Without an offer from the server that can be shown the shop would stay empty: it rolls its
    // own instead, as when the request failed.
    Debug::LogWarning("BattleShop brought no offer that can be shown; the shop rolls its own");
  }
  Roll();
}

void StageShop::Roll() {
  const GameData* data = GameData::Share();
  // Key 1 is never removed below, so the list cannot run empty and the random index always has a
  // range.
  std::vector<int> keysC = {1, 2, 3, 5};
  // A perk already bought in this run is not offered again.
  if (data->buyRevive) std::erase(keysC, 2);
  if (data->buyGolden) std::erase(keysC, 3);
  if (data->buyFastMp) std::erase(keysC, 5);
  // Range leaves out its upper bound, as the index into keysC relies on: A gets key 1 or 2, B a
  // key from 1 to 4.
  Offer a{"A", Engine::Random::Range(1, 3), 0};
  Offer b{"B", Engine::Random::Range(1, 5), 0};
  Offer c{"C", keysC[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(keysC.size())))], 0};
  rolledHere_ = true;
  ShowOffers(a, b, c);
  clickable = true;
  // Closes both advert options; AdsExchange also reads this after a re-roll to hide the re-roll
  // element.
  couldAds = false;
}

void StageShop::ShowOffers(const std::optional<Offer>& a, const std::optional<Offer>& b,
                           const std::optional<Offer>& c) {
  shopA = a;
  shopB = b;
  shopC = c;
  dispA = ShowOffer(ItemsA, a);
  dispB = ShowOffer(ItemsB, b);
  dispC = ShowOffer(ItemsC, c);
}

ShopItem* StageShop::Showable(const std::vector<Handle<ShopItem>>& items, const std::optional<Offer>& offer) {
  // Keys come from the server: one outside the widgets shows nothing.
  if (!offer || offer->Key < 1 || offer->Key > static_cast<int>(items.size())) return nullptr;
  // Keys count from 1, so key 1 is the widget at index 0.
  return items[static_cast<size_t>(offer->Key - 1)].Get();
}

Handle<ShopItem> StageShop::ShowOffer(const std::vector<Handle<ShopItem>>& items, const std::optional<Offer>& offer) {
  // Every widget of the category is hidden first, or the one from the previous offer would stay
  // beside the new one.
  for (const auto& item : items)
    if (ShopItem* widget = item.Get()) widget->gameObject()->SetActive(false);
  ShopItem* widget = Showable(items, offer);
  if (!widget) return {};
  widget->gameObject()->SetActive(true);
  if (Engine::Text* price = widget->price.Get()) price->text = Game::Thousands(offer->Price);
  // The same widget may have been sold and grayed earlier in the visit, so colours and
  // availability are both renewed.
  widget->ResetColors();
  widget->available = true;
  widget->FadeIn();
  return widget;
}

void StageShop::FadeDisplays(bool in) {
  for (const auto* display : {&dispA, &dispB, &dispC}) {
    ShopItem* widget = display->Get();
    if (!widget) continue;
    if (in) widget->FadeIn();
    else widget->FadeOut();
  }
}

// ---- buying --------------------------------------------------------------------------------

void StageShop::OnClick_Buy(const std::string& cat) {
  if (!clickable) return;
  PlayButton();
  // Both pointers aim at the members of one category, so the checks below are written once for all
  // three.
  Handle<ShopItem>* display = nullptr;
  const std::optional<Offer>* offer = nullptr;
  if (cat == "a" || cat == "A") {
    display = &dispA;
    offer = &shopA;
  } else if (cat == "b" || cat == "B") {
    display = &dispB;
    offer = &shopB;
  } else if (cat == "c" || cat == "C") {
    display = &dispC;
    offer = &shopC;
  } else {
    Debug::LogWarning("StageShop: no category \"" + cat + "\"; the buy buttons pass A, B or C");
    return;
  }
  ShopItem* widget = display->Get();
  // A sold widget stays on show but is no longer available, so a second press on it ends here.
  if (!widget || !widget->available || !*offer) return;
  clickItem = widget;
  // Cleared before the routine starts, so further presses are ignored while the purchase runs.
  clickable = false;
  StartCoroutine(Buy(**offer));
}

// The offer is taken by value: the routine keeps its own copy across the waits, whatever happens
// to shopA, shopB or shopC.
Engine::Routine StageShop::Buy(Offer offer) {
  bool local = GameData::Share()->Offline || rolledHere_;
  std::string id;
  if (!local) {
    auto bought = std::make_shared<std::optional<std::string>>();
    // A reply without a purchase stores an empty string, so id stays empty just as it does without
    // a reply. Whether the network is reachable then decides between a refusal and the local
    // effect, whose id joins category and key, such as "B3".
    auto wait = APIs::BattleBuy::Post(offer.Cat, {this, [bought](const APIs::BattleBuy::Response& reply) {
                                                    *bought = reply.Buy ? reply.Buy->ID : std::string();
                                                  }});
    co_yield wait;
    if (*bought) id = **bought;
  }
  // Offline, or when the server cannot be reached, the offer's own effect applies.
  if (id.empty() && (local || !Engine::Network::IsReachable())) id = offer.Cat + std::to_string(offer.Key);

  if (!id.empty()) {
    Debug::Log("Buy:" + id);
    ApplyShopEffect(*GameData::Share(), id);
    if (ShopItem* widget = clickItem.Get()) {
      widget->ToGray();
      widget->available = false;
    }
    co_yield Wait::Sec03;

    // No further purchase can be offered here: the extra one is used up, or the offers are local
    // and their adverts are closed. The visit ends without the pop-up.
    if (extraUsed || GameData::Share()->Offline || rolledHere_) {
      goNext = true;
      co_yield Wait::Sec05;
    } else {
      if (UI::Blur* b = blur.Get()) {
        b->gameObject()->SetActive(true);
        b->blur = 2;
      }
      Show(popNext, true);
      if (FadeElement* pop = fadePop.Get()) pop->FadeIn();
      isWaiting = true;
      // NoWait ends this wait with goNext set; AdsExtra ends it with goNext still false, which
      // leads back to the offers.
      Engine::WaitWhile deciding{[this] { return isWaiting; }};
      co_yield deciding;
      if (FadeElement* pop = fadePop.Get()) pop->FadeOut();
    }

    if (goNext) {
      Engine::Routine leaving = Leave();
      co_yield std::move(leaving);
      // Returning here keeps the code below from making the offers clickable again while the panel
      // closes.
      co_return;
    }
  }

  // Nothing bought (the server refused), or one more purchase granted: back to the offers.
  if (UI::Blur* b = blur.Get()) b->blur = 0;
  clickItem = {};
  clickable = true;
  co_yield Wait::Sec03;
  if (UI::Blur* b = blur.Get()) b->gameObject()->SetActive(false);
  Show(popNext, false);
}

void StageShop::NoWait() {
  isWaiting = false;
  goNext = true;
}

void StageShop::OnClick_Leave() {
  if (!clickable || goNext) return;
  PlayButton();
  // With clickable off and goNext on, a second press does nothing and Update hides the button.
  clickable = false;
  goNext = true;
  StartCoroutine(Leave());
}

Engine::Routine StageShop::Leave() {
  if (FadeElement* cover = blackCover.Get()) {
    cover->gameObject()->SetActive(true);
    cover->FadeIn();
  }
  // Gives the cover one second before the panel under it disappears.
  co_yield Engine::WaitForSeconds{1};
  gameObject()->SetActive(false);  // the loading scene goes on
}

// ---- adverts -------------------------------------------------------------------------------

bool StageShop::AdsRunning() const {
  const Engine::GameObject* mask = adsMask.Get();
  return mask && mask->activeSelf();
}

void StageShop::OnClick_AdsExtra() {
  if (!couldAds || AdsRunning() || !adsExtra) return;
  PlayButton();
  // Spent before the video starts, and given back by AdsExtra if the video was not watched to its
  // end.
  adsExtra = false;
  Show(adsMask, true);
  StartCoroutine(AdsExtra());
}

Engine::Routine StageShop::AdsExtra() {
  auto watched = std::make_shared<bool>(false);
  Engine::Routine video = RewardedVideo(watched);
  co_yield std::move(video);
  Show(adsMask, false);
  if (!*watched) {
    adsExtra = true;
    co_return;
  }
  // Makes the next successful Buy leave directly instead of opening the pop-up again.
  extraUsed = true;
  isWaiting = false;  // the purchase goes back to the offers
  DimAds();
}

void StageShop::OnClick_AdsExchange() {
  // Only over offers that are on show and not being bought.
  if (!couldAds || AdsRunning() || !adsExchange || !clickable) return;
  PlayButton();
  adsExchange = false;
  Debug::Log("AdsExchange");
  // The mask comes up only after the widgets have faded, so until then this flag alone blocks
  // buying, leaving and another re-roll.
  clickable = false;
  StartCoroutine(AdsExchange());
}

Engine::Routine StageShop::AdsExchange() {
  FadeDisplays(false);
  co_yield Wait::Sec02;
  Show(adsMask, true);
  auto watched = std::make_shared<bool>(false);
  Engine::Routine video = RewardedVideo(watched);
  co_yield std::move(video);
  if (*watched) {
    // Exchange makes the offers clickable itself, and adsExchange stays false, so the visit has no
    // second re-roll.
    Engine::Routine offers = Exchange();
    co_yield std::move(offers);
    Show(adsMask, false);
    DimAds();
    // Offers rolled here, when the server made none, cannot be re-rolled.
    if (!couldAds)
      if (FadeElement* reroll = fadeExchange.Get()) reroll->gameObject()->SetActive(false);
    co_return;
  }
  // No new offers: the old ones come back and may be bought.
  adsExchange = true;
  Show(adsMask, false);
  FadeDisplays(true);
  clickable = true;
}

void StageShop::DimAds() {
  Engine::Image* dim = dimAds.Get();
  if (!dim) return;
  dim->gameObject()->SetActive(true);
  Handle<Engine::Image> image(dim);
  // Black goes from clear to 0.45 opacity, so halfway it stands at 0.225. The handle is looked up
  // at each step because the image may go away during the tween.
  auto tween = std::make_shared<FrameRoutine>(0.3f, [image](float t) {
    if (Engine::Image* i = image.Get()) i->color = Engine::Color::Lerp(Engine::Color::Clear(), {0, 0, 0, 0.45f}, t);
  });
  StartCoroutine(tween);
}

void StageShop::PlayButton() {
  if (Sfx* player = sfx.Get())
    if (audioButton) player->Play(audioButton);
}

}  // namespace Game::Menu
