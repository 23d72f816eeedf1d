#pragma once
// The between-stage shop: after a won stage the loading scene opens it before the next battle.
// It shows one offer in each of three categories, A (healing and maxima), B (a change of skill
// with one more charge) and C (perks for the rest of the run). Online the server makes the offers
// ("BattleShop") and decides each purchase ("BattleBuy"); offline, or when the server made no
// offer that can be shown, the shop rolls them itself and applies the bought one directly. One
// purchase per visit, one more for a rewarded video, and once per visit a rewarded video re-rolls
// the offers; the panel's leave button ends a visit whenever no purchase is under way. The shop
// ends its part by hiding its own object.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "services/net/BattleShop.h"

class FadeElement;
class Sfx;

namespace Engine {
class Image;
}

namespace Game::UI {
class Blur;
class SoulCountor;
}  // namespace Game::UI

namespace Game::Menu {

class ShopItem;

class StageShop : public Engine::Component {
  ENGINE_COMPONENT(StageShop)

  using Offer = APIs::BattleShop::Item;

  /// Both advert options are available again for this visit.
  void Start() override;
  /// The leave button is on show exactly while the offers may be bought.
  void Update() override;

  /// Routine: fills the three offers. Online it asks the server and waits; offline, and when the
  /// server's answer brings no offer that can be shown, it rolls them itself. Offers are clickable
  /// at its end.
  Engine::Routine Exchange();

  // ---- buttons ----
  /// An offer widget's buy button, with its category letter ("A", "b", ...). Only while the
  /// offers are clickable and the category's offer is available.
  void OnClick_Buy(const std::string& cat);
  /// The re-roll: a rewarded video, then new offers; once per visit, while the offers are shown.
  void OnClick_AdsExchange();
  /// The next pop-up's extra purchase: a rewarded video, then back to the offers.
  void OnClick_AdsExtra();
  /// The next pop-up's leave button.
  void NoWait();
  /// The panel's own leave button: ends the visit whenever no purchase is under way, so that a
  /// purchase the server refused or that failed never keeps the player in the shop.
  void OnClick_Leave();

  // ---- fields ----
  Engine::Handle<Engine::GameObject> transSouls;  ///< the panel's soul display (not updated here)
  Engine::Handle<UI::SoulCountor> souls;
  Engine::Handle<FadeElement> fadeExchange;  ///< the re-roll element
  Engine::Handle<FadeElement> fadePop;       ///< the next pop-up
  Engine::Handle<FadeElement> blackCover;    ///< full-screen black cover when leaving
  std::vector<Engine::Handle<ShopItem>> ItemsA, ItemsB, ItemsC;  ///< offer widgets, in key order
  std::optional<Offer> shopA, shopB, shopC;                      ///< the current offers
  Engine::Handle<ShopItem> dispA, dispB, dispC;                  ///< the widgets showing them
  Engine::Handle<ShopItem> clickItem;  ///< the widget being bought
  bool isWaiting = false;    ///< the next pop-up waits for a decision
  bool clickable = false;    ///< offers may be bought
  bool couldAds = false;     ///< the server allows the advert options in this visit
  bool adsExchange = true;   ///< the re-roll advert is still available
  bool adsExtra = true;      ///< the extra-purchase advert is still available
  Engine::Handle<Engine::Image> dimAds;       ///< darkens the advert buttons once used
  Engine::Handle<Engine::GameObject> adsMask;  ///< shown while an advert runs
  Engine::Handle<Engine::GameObject> popNext;  ///< the next pop-up
  Engine::Handle<Engine::GameObject> leave;    ///< the panel's leave button
  Engine::Handle<UI::Blur> blur;               ///< behind the pop-up
  bool extraUsed = false;  ///< the extra purchase was granted
  bool goNext = false;     ///< the player chose to leave
  Engine::Handle<Sfx> sfx;
  Engine::AudioClipPtr audioButton;

 private:
  // The offers in force were rolled here, not made by the server: they are bought without
  // asking it, as offline.
  bool rolledHere_ = false;

  void Roll();
  void ShowOffers(const std::optional<Offer>& a, const std::optional<Offer>& b, const std::optional<Offer>& c);
  /// The widget that would show `offer`, or null when its key has none.
  static ShopItem* Showable(const std::vector<Engine::Handle<ShopItem>>& items, const std::optional<Offer>& offer);
  /// Shows `offer` in its category's widgets; the widget showing it, or none.
  static Engine::Handle<ShopItem> ShowOffer(const std::vector<Engine::Handle<ShopItem>>& items,
                                            const std::optional<Offer>& offer);
  void FadeDisplays(bool in);
  void PlayButton();
  void DimAds();
  bool AdsRunning() const;
  Engine::Routine Buy(Offer offer);
  /// The black cover, then the panel hides itself and the loading scene goes on.
  Engine::Routine Leave();
  Engine::Routine AdsExtra();
  Engine::Routine AdsExchange();
};

}  // namespace Game::Menu
