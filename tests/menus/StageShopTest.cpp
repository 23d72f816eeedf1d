/*
 * Runs the shop between stages against a scripted server. A test sets the replies, builds a panel,
 * lets its offers arrive, then clicks and steps time until the shop settles. The clickable flag
 * ties the parts together: it is set while offers are on sale and cleared while a purchase, a
 * re-roll or the end of the visit is under way. An online purchase leads to a pop-up where the
 * player may leave or watch a video for one more; offers rolled locally are sold without a
 * request, and the visit then ends by itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "menus/MenuFixture.h"

using namespace MenuTests;
using Game::Menu::ShopItem;

namespace {

// Scripts the server's replies and wraps the two waits that most tests need, one for the offers
// and one for a purchase.
class StageShopTest : public MenuTest {
 protected:
  /// A "BattleShop" reply with these offers (a key of 0 leaves the category out).
  std::string Offers(int a, int b, int c, bool couldAds) const {
    std::string members;
    auto item = [&](const char* cat, int key) {
      if (key == 0) return;
      // Each item ends in a comma, so CouldAds has to come last, whichever items are left out, for
      // the JSON to stay valid.
      members += std::string("\"Item") + cat + "\":{\"Cat\":\"" + cat + "\",\"Key\":" + std::to_string(key) +
                 ",\"Price\":100},";
    };
    item("A", a);
    item("B", b);
    item("C", c);
    members += std::string("\"CouldAds\":") + (couldAds ? "true" : "false");
    return server.Accepted(members);
  }
  std::string Bought(const char* id) const {
    // The id stands for what the server sold, which need not be what the shop had on offer.
    return server.Accepted(std::string(R"("Buy":{"ID":")") + id + R"(","Desc":"","Price":100},"OldSoul":500,"NewSoul":400)");
  }

  /// Opens the panel and runs its offers to their end, as the loading scene does.
  bool Open(ShopPanel& panel) {
    panel.root->SetActive(true);
    // The routine runs on an object of its own, not on one of the panel's. Calling this again on
    // the same panel makes a second visit with new offers.
    auto* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    Engine::RoutineHandle offers = runner->StartCoroutine(panel.shop->Exchange());
    return Pump([&] { return !offers.IsRunning(); });
  }
  /// Buys a category and waits until the purchase has shown its outcome.
  bool BuyAndSettle(ShopPanel& panel, const char* cat) {
    panel.shop->OnClick_Buy(cat);
    // A purchase can end in three ways: the pop-up opens, a refusal makes the shop clickable
    // again, or the panel closes. A click that the shop ignores also satisfies this at once,
    // because clickable is still set, so callers check the effect as well.
    return Pump([&] { return panel.PopUp() || panel.shop->clickable || !panel.Open(); });
  }
  // Counts from the last ClearRequests, so a test that loops over cases must clear between them.
  size_t Posts(const char* key) const { return server.RequestsFor(key).size(); }
};

}  // namespace

// ---- offers --------------------------------------------------------------------------------

TEST_F(StageShopTest, OnlineTheServerMakesTheOffersForTheNextStage) {
  GameData* data = Session(true);
  data->nextStage = Game::BattleStage::C;
  server.Reply("BattleShop", Offers(2, 3, 4, true));
  ShopPanel panel = BuildShop();
  ASSERT_TRUE(Open(panel));

  auto shops = server.RequestsFor("BattleShop");
  ASSERT_EQ(shops.size(), 1u);
  // The stage goes out as a number: C is posted as 3.
  EXPECT_EQ(shops[0].Field("Stage"), "3");
  EXPECT_EQ(panel.Shown('A'), std::vector<int>{2});
  EXPECT_EQ(panel.Shown('B'), std::vector<int>{3});
  EXPECT_EQ(panel.Shown('C'), std::vector<int>{4});
  // Keys count from one and widgets from zero, so key 4 is the widget at index 3.
  EXPECT_EQ(panel.shop->dispC.Get(), panel.Items('C')[3]);
  EXPECT_TRUE(panel.shop->dispA->available);
  EXPECT_TRUE(panel.shop->clickable);
  EXPECT_TRUE(panel.shop->couldAds);
}

TEST_F(StageShopTest, AnOfferWhoseKeyHasNoWidgetIsNeitherShownNorSold) {
  // A's offer with each key that has no widget, and a reply without an A offer at all.
  constexpr int kNoOffer = -1000;
  // With three widgets per category, keys 1 to 3 can be shown. These are the values on either
  // side, one far outside, and the marker for a reply that has no A item.
  for (int key : {0, -1, 4, 99, kNoOffer}) {
    SCOPED_TRACE(key);
    Engine::Application::Reset();
    server.ClearRequests();
    Session(true);
    std::string reply = Offers(1, 1, 1, false);
    // Swaps the first "Key":1, seven characters long, which is A's because A is written first.
    // Passing 0 to Offers would leave the item out instead of sending a key of 0.
    if (key != kNoOffer) reply.replace(reply.find(R"("Key":1)"), 7, "\"Key\":" + std::to_string(key));
    else reply = Offers(0, 1, 1, false);
    server.Reply("BattleShop", reply);
    ShopPanel panel = BuildShop(3, 3, 3);
    ASSERT_TRUE(Open(panel));
    EXPECT_TRUE(panel.Shown('A').empty());
    EXPECT_FALSE(panel.shop->dispA);
    EXPECT_EQ(panel.Shown('B'), std::vector<int>{1}) << "the other categories are still on offer";

    // With no offer behind it the click must do nothing at all: no request goes out, and the shop
    // stays open for the other categories.
    panel.shop->OnClick_Buy("A");
    Frames(30);
    EXPECT_EQ(Posts("BattleBuy"), 0u);
    EXPECT_TRUE(panel.shop->clickable);
  }
}

TEST_F(StageShopTest, WithoutOffersFromTheServerTheShopRollsItsOwnAndSellsWithoutAsking) {
  struct Case {
    const char* name;
    int status;
    bool noItems;
  };
  // An error, a refusal and an accepted reply without items must all lead to the local roll. The
  // last one even allows adverts, and couldAds must still come out false.
  for (const Case& c : {Case{"failed", 500, false}, Case{"refused", 403, false}, Case{"no offers", 200, true}}) {
    SCOPED_TRACE(c.name);
    Engine::Application::Reset();
    server.ClearRequests();
    GameData* data = Session(true);
    // Chosen so that either roll gives the same result: from 1 of 4 hit points, A1 makes 1 + 2 = 3
    // and A2 makes 1 + 4 / 2 = 3.
    data->currentHp = 1;
    data->maxHp = 4;
    server.Reply("BattleShop", c.noItems ? server.Accepted(R"("CouldAds":true)") : R"({"Result":"Refused"})",
                 c.status);
    ShopPanel panel = BuildShop();
    ASSERT_TRUE(Open(panel));
    EXPECT_TRUE(panel.shop->clickable);
    EXPECT_FALSE(panel.shop->couldAds) << "no advert options over offers the server did not make";
    ASSERT_EQ(panel.Shown('A').size(), 1u);
    int key = panel.Shown('A')[0];
    EXPECT_TRUE(key == 1 || key == 2);

    panel.shop->OnClick_Buy("A");
    // The session is online, yet the purchase goes the offline way: no request, no pop-up, and the
    // panel closes by itself.
    EXPECT_TRUE(StepUntil([&] { return !panel.Open(); }, 3)) << "the visit ends after the purchase";
    EXPECT_EQ(Posts("BattleBuy"), 0u);
    EXPECT_TRUE(Logged("Buy:A" + std::to_string(key)));
    EXPECT_EQ(data->currentHp, key == 1 ? 3 : 3) << "A1 heals 2, A2 half of 4";
    EXPECT_FALSE(panel.PopUp());
  }
}

TEST_F(StageShopTest, AReplyWithNoOfferThatCanBeShownIsHandledAsAFailedOne) {
  // Keys with no widget behind them in every category.
  for (const char* key : {"null", "0", "-5", "6", "2147483647", "-2147483648"}) {
    SCOPED_TRACE(key);
    Engine::Application::Reset();
    server.ClearRequests();
    Session(true);
    std::string members;
    for (const char* cat : {"A", "B", "C"})
      members += std::string("\"Item") + cat + "\":{\"Cat\":\"" + cat + "\",\"Key\":" + key + ",\"Price\":1},";
    server.Reply("BattleShop", server.Accepted(members + R"("CouldAds":true)"));
    ShopPanel panel = BuildShop(5, 5, 5);
    ASSERT_TRUE(Open(panel));
    EXPECT_TRUE(panel.shop->clickable);
    EXPECT_FALSE(panel.shop->couldAds) << "the offers were rolled here";
    // One offer in each category shows that the whole set was replaced by a local roll.
    for (char cat : {'A', 'B', 'C'}) EXPECT_EQ(panel.Shown(cat).size(), 1u) << cat;

    panel.shop->OnClick_Buy("B");
    EXPECT_TRUE(StepUntil([&] { return !panel.Open(); }, 3)) << "bought as offline, and the visit ends";
    EXPECT_EQ(Posts("BattleBuy"), 0u);
  }
}

TEST_F(StageShopTest, TheOfflineRollLeavesOutPerksAlreadyBought) {
  std::set<int> a, b, c, cBought;
  // The roll is random, so many seeds are tried and the keys collected. Fixed seeds make the run
  // repeatable, and the sets compared at the end demand that each possible key turned up and no
  // other did.
  for (int seed = 0; seed < 60; ++seed) {
    Engine::Application::Reset();
    Engine::Random::InitState(static_cast<std::uint64_t>(seed));
    GameData* data = Session(false);
    ShopPanel panel = BuildShop();
    ASSERT_TRUE(Open(panel));
    EXPECT_TRUE(panel.shop->clickable);
    EXPECT_FALSE(panel.shop->couldAds);
    a.insert(panel.shop->shopA->Key);
    b.insert(panel.shop->shopB->Key);
    c.insert(panel.shop->shopC->Key);
    EXPECT_EQ(panel.shop->shopC->Cat, "C");

    // These flags belong to C2, C3 and C5. With all three bought, C1 is the one key left for the
    // second visit to roll.
    data->buyRevive = data->buyGolden = data->buyFastMp = true;
    ASSERT_TRUE(Open(panel));
    cBought.insert(panel.shop->shopC->Key);
  }
  EXPECT_EQ(a, (std::set<int>{1, 2}));
  EXPECT_EQ(b, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(c, (std::set<int>{1, 2, 3, 5}));
  EXPECT_EQ(cBought, std::set<int>{1});
  EXPECT_EQ(server.RequestCount(), 0u);
}

// ---- buying --------------------------------------------------------------------------------

TEST_F(StageShopTest, OfflineAPurchaseAppliesItsItemAndTheVisitEnds) {
  GameData* data = Session(false);
  data->currentHp = 2;
  ShopPanel panel = BuildShop();
  ASSERT_TRUE(Open(panel));
  // The session is not seeded here, so the test notes which key was rolled and checks that item's
  // effect at the end.
  int key = panel.shop->shopC->Key;
  ShopItem* widget = panel.shop->dispC.Get();

  // The lower-case letter is deliberate: the category is accepted in either case.
  panel.shop->OnClick_Buy("c");
  // Checked before a frame has passed: the click itself must close the shop to further clicks.
  EXPECT_FALSE(panel.shop->clickable);
  Frames(1);
  EXPECT_TRUE(Logged("Buy:C" + std::to_string(key)));
  EXPECT_FALSE(widget->available);
  float bought = Engine::Time::time();
  ASSERT_TRUE(StepUntil([&] { return !panel.Open(); }, 3));
  // The visit takes 1.8 seconds to end after the purchase, the sum of three waits, with a tenth
  // allowed for the length of frames.
  EXPECT_NEAR(Engine::Time::time() - bought, 0.3f + 0.5f + 1.f, 0.1f);
  EXPECT_TRUE(panel.shop->goNext);
  EXPECT_TRUE(panel.shop->blackCover->gameObject()->activeSelf());
  // Hit points started at 2 and C1 adds 12, hence 14.
  switch (key) {
    case 1: EXPECT_EQ(data->currentHp, 14); break;
    case 2: EXPECT_TRUE(data->reviveSkill && data->buyRevive); break;
    case 3: EXPECT_TRUE(data->buyGolden); break;
    case 5: EXPECT_TRUE(data->buyFastMp); break;
    default: ADD_FAILURE() << "offline C offers 1, 2, 3 or 5, not " << key;
  }
}

TEST_F(StageShopTest, OnlineThePurchaseAppliesTheServersEffectAndThePopUpLetsThePlayerLeave) {
  GameData* data = Session(true);
  data->currentHp = data->maxHp = 4;
  server.Reply("BattleShop", Offers(1, 1, 1, true));
  // The offer is A1 but the server sells A4, so the two can be told apart: A1 would heal from 4 to
  // 6 and leave the maximum at 4, while A4 makes both 5.
  server.Reply("BattleBuy", Bought("A4"));
  ShopPanel panel = BuildShop();
  ASSERT_TRUE(Open(panel));
  ShopItem* widget = panel.shop->dispA.Get();

  ASSERT_TRUE(BuyAndSettle(panel, "A"));
  auto buys = server.RequestsFor("BattleBuy");
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_EQ(buys[0].Field("Buy"), "A");
  EXPECT_TRUE(Logged("Buy:A4")) << "the server's id counts, not the offer's";
  EXPECT_EQ(data->maxHp, 5);
  EXPECT_EQ(data->currentHp, 5);
  EXPECT_FALSE(widget->available);
  EXPECT_TRUE(panel.PopUp());
  // The visit is held open here until the player decides, unlike after an offline purchase.
  EXPECT_TRUE(panel.shop->isWaiting);
  EXPECT_FLOAT_EQ(panel.shop->blur->blur, 2);

  panel.shop->OnClick_Buy("B");
  Frames(10);
  EXPECT_EQ(Posts("BattleBuy"), 1u) << "one purchase until the player decides";

  // Ends the wait under the pop-up. The panel then closes after one second.
  panel.shop->NoWait();
  float left = Engine::Time::time();
  ASSERT_TRUE(StepUntil([&] { return !panel.Open(); }, 3));
  EXPECT_NEAR(Engine::Time::time() - left, 1.f, 0.1f);
  EXPECT_TRUE(panel.shop->blackCover->gameObject()->activeSelf());
}

TEST_F(StageShopTest, ARefusedPurchaseBuysNothingWhileTheServerIsReachable) {
  GameData* data = Session(true);
  data->currentHp = 2;
  data->maxHp = 6;
  server.Reply("BattleShop", Offers(2, 1, 1, true));
  // This reply stays set for the whole test, so the second purchase below cannot owe its effect to
  // the server.
  server.Reply("BattleBuy", R"({"Result":"Refused"})", 403);
  ShopPanel panel = BuildShop();
  ASSERT_TRUE(Open(panel));

  ASSERT_TRUE(BuyAndSettle(panel, "A"));
  EXPECT_EQ(data->currentHp, 2);
  EXPECT_TRUE(panel.shop->dispA->available);
  EXPECT_FALSE(panel.PopUp());
  EXPECT_FALSE(panel.shop->clickItem);

  // Without the network the offer's own effect applies.
  Engine::Network::Force(Engine::NetworkReachability::NotReachable);
  // The same click now succeeds: A2 adds half the maximum of 6 to the 2 hit points, making 5. The
  // pop-up shows that the visit goes on as an online one.
  ASSERT_TRUE(BuyAndSettle(panel, "A"));
  EXPECT_TRUE(Logged("Buy:A2"));
  EXPECT_EQ(data->currentHp, 5);
  EXPECT_TRUE(panel.PopUp());
}

TEST_F(StageShopTest, APurchaseRefusedOrFailedLeavesTheOffersOnShowAndAWayOut) {
  struct Case {
    const char* name;
    std::string reply;
    int status;
  };
  // The HTTP status alone does not decide: three of the four arrive with 200. A reply marked as
  // accepted must also carry a Buy with an id before anything is applied.
  const Case cases[] = {
      {"refused", R"({"Result":"Refused"})", 200},
      {"HTTP 500", "Internal Server Error", 500},
      {"accepted without Buy", server.Accepted(R"("OldSoul":500,"NewSoul":400)"), 200},
      {"accepted with an empty ID", server.Accepted(R"("Buy":{"ID":"","Desc":"","Price":100})"), 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Application::Reset();
    server.ClearRequests();
    GameData* data = Session(true);
    data->currentHp = 2;
    server.Reply("BattleShop", Offers(1, 1, 1, true));
    server.Reply("BattleBuy", c.reply, c.status);
    ShopPanel panel = BuildShop();
    ASSERT_TRUE(Open(panel));
    // The way out is looked at one frame after each change, here and after the click and the
    // refusal below.
    Frames(1);
    EXPECT_TRUE(panel.LeaveShown()) << "a visit may end without a purchase";

    panel.shop->OnClick_Buy("A");
    Frames(1);
    EXPECT_FALSE(panel.LeaveShown()) << "not while a purchase is under way";
    // Waits for clickable alone, since a failed purchase must bring the shop back instead of
    // opening the pop-up or closing the panel.
    ASSERT_TRUE(Pump([&] { return panel.shop->clickable; }));
    Frames(1);
    EXPECT_EQ(Posts("BattleBuy"), 1u);
    EXPECT_EQ(data->currentHp, 2) << "nothing was bought";
    EXPECT_FALSE(panel.PopUp());
    EXPECT_EQ(panel.Shown('A'), std::vector<int>{1}) << "the offers stay on show";
    EXPECT_TRUE(panel.shop->dispA->available);
    EXPECT_TRUE(panel.LeaveShown());

    // Leaving ends the visit as a purchase does, with goNext and the black cover, but sends no
    // further request.
    panel.shop->OnClick_Leave();
    EXPECT_FALSE(panel.shop->clickable);
    ASSERT_TRUE(StepUntil([&] { return !panel.Open(); }, 2)) << "the visit ends";
    EXPECT_TRUE(panel.shop->goNext);
    EXPECT_TRUE(panel.shop->blackCover->gameObject()->activeSelf());
    EXPECT_EQ(Posts("BattleBuy"), 1u);
  }
}

// ---- adverts -------------------------------------------------------------------------------

TEST_F(StageShopTest, AWatchedExtraVideoGivesOneMorePurchaseThatEndsTheVisit) {
  GameData* data = Session(true);
  server.Reply("BattleShop", Offers(1, 3, 1, true));
  server.Reply("BattleBuy", Bought("A1"));
  ShopPanel panel = BuildShop();
  ASSERT_TRUE(Open(panel));
  ASSERT_TRUE(BuyAndSettle(panel, "A"));
  ASSERT_TRUE(panel.PopUp());

  panel.shop->OnClick_AdsExtra();
  EXPECT_TRUE(panel.shop->adsMask->activeSelf());
  // The mask stays up while the video plays. When it has been watched, the extra purchase is
  // marked as used, the advert option is dimmed, and the pop-up then gives way to a clickable
  // shop.
  ASSERT_TRUE(StepUntil([&] { return panel.shop->extraUsed; }, 2));
  EXPECT_FALSE(panel.shop->adsMask->activeSelf());
  EXPECT_TRUE(panel.shop->dimAds->gameObject()->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return !panel.PopUp(); }, 1));
  EXPECT_TRUE(panel.shop->clickable);

  // Replaces the earlier reply, so the second purchase gets a different item, whose effect can be
  // seen in the skill.
  server.Reply("BattleBuy", Bought("B3"));
  panel.shop->OnClick_Buy("B");
  // Waits for the panel to close, not merely to settle, because this purchase must end the visit
  // without asking the player again.
  ASSERT_TRUE(Pump([&] { return !panel.Open(); }));
  EXPECT_EQ(Posts("BattleBuy"), 2u);
  EXPECT_EQ(data->usingSkill, Game::HeroSkill::Incredible);
  EXPECT_FALSE(panel.PopUp()) << "no second pop-up";
}

TEST_F(StageShopTest, AnExtraVideoNotWatchedGrantsNothingAndMayBeTriedAgain) {
  Session(true);
  server.Reply("BattleShop", Offers(1, 1, 1, true));
  server.Reply("BattleBuy", Bought("A1"));
  ShopPanel panel = BuildShop();
  ASSERT_TRUE(Open(panel));
  ASSERT_TRUE(BuyAndSettle(panel, "A"));

  // Decides how the videos played from here on turn out.
  SetVideo("Skipped");
  panel.shop->OnClick_AdsExtra();
  // The log count at the end proves that this click started no second video.
  panel.shop->OnClick_AdsExtra();  // while the first plays
  StepFor(0.5f);
  EXPECT_FALSE(panel.shop->extraUsed);
  // The option is still there for another try, and the pop-up goes on waiting for the player.
  EXPECT_TRUE(panel.shop->adsExtra);
  EXPECT_TRUE(panel.shop->isWaiting);
  EXPECT_FALSE(panel.shop->adsMask->activeSelf());
  EXPECT_EQ(LoggedCount("Ads: Play Reward video"), 1);
}

TEST_F(StageShopTest, AWatchedReRollAsksForNewOffersOncePerVisit) {
  Session(true);
  server.Reply("BattleShop", Offers(1, 1, 1, true));
  ShopPanel panel = BuildShop();
  ASSERT_TRUE(Open(panel));

  // Set before the click, so the request made after the video gets keys that differ from the first
  // offers in every category.
  server.Reply("BattleShop", Offers(2, 4, 6, true));
  panel.shop->OnClick_AdsExchange();
  EXPECT_TRUE(Logged("AdsExchange"));
  // Sent straight after the re-roll click, with no frame between them: the old offers must already
  // be off sale.
  panel.shop->OnClick_Buy("A");  // the offers are on their way out
  // Both conditions are needed: the second request alone would not show that the new offers had
  // finished coming in.
  ASSERT_TRUE(Pump([&] { return Posts("BattleShop") == 2 && panel.shop->clickable; }));
  Frames(30);
  EXPECT_EQ(Posts("BattleBuy"), 0u);
  EXPECT_EQ(panel.Shown('A'), std::vector<int>{2});
  EXPECT_EQ(panel.Shown('B'), std::vector<int>{4});
  EXPECT_EQ(panel.Shown('C'), std::vector<int>{6});
  EXPECT_FALSE(panel.shop->adsExchange);
  EXPECT_FALSE(panel.shop->adsMask->activeSelf());
  EXPECT_TRUE(panel.shop->dimAds->gameObject()->activeSelf());

  // The re-roll has been used up, so this click must neither write a log line nor ask the server a
  // third time.
  panel.shop->OnClick_AdsExchange();
  Frames(60);
  EXPECT_EQ(Posts("BattleShop"), 2u);
  EXPECT_EQ(LoggedCount("AdsExchange"), 1);
}

TEST_F(StageShopTest, AReRollNotWatchedBringsTheOldOffersBackOnSale) {
  GameData* data = Session(true);
  data->currentHp = 1;
  server.Reply("BattleShop", Offers(1, 1, 1, true));
  server.Reply("BattleBuy", Bought("A1"));
  ShopPanel panel = BuildShop();
  ASSERT_TRUE(Open(panel));

  SetVideo("Failed");
  panel.shop->OnClick_AdsExchange();
  // Long enough for the re-roll to be under way but not over, so the purchase below meets hidden
  // offers.
  StepFor(0.25f);
  EXPECT_TRUE(panel.shop->adsMask->activeSelf());
  panel.shop->OnClick_Buy("A");
  EXPECT_EQ(Posts("BattleBuy"), 0u) << "hidden offers are not for sale";
  ASSERT_TRUE(StepUntil([&] { return panel.shop->clickable; }, 2));
  EXPECT_TRUE(panel.shop->adsExchange);
  EXPECT_FALSE(panel.shop->adsMask->activeSelf());
  // Still the request from the opening: a video that failed earns no new one.
  EXPECT_EQ(Posts("BattleShop"), 1u);
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(panel.shop->dispA->alpha->alpha, 1) << "faded back in";

  // The old A1 still works after the failed re-roll: hit points go from 1 to 3.
  ASSERT_TRUE(BuyAndSettle(panel, "A"));
  EXPECT_EQ(data->currentHp, 3);
}

TEST_F(StageShopTest, NoReRollDuringAPurchaseNorWithoutTheServersLeave) {
  Session(true);
  server.Reply("BattleShop", Offers(1, 1, 1, true));
  server.Reply("BattleBuy", Bought("A1"));
  ShopPanel panel = BuildShop();
  ASSERT_TRUE(Open(panel));
  // Both clicks come without a frame between them, so the purchase must shut out the re-roll at
  // once.
  panel.shop->OnClick_Buy("A");
  panel.shop->OnClick_AdsExchange();
  ASSERT_TRUE(Pump([&] { return panel.PopUp(); }));
  // The pop-up also blocks a re-roll, though the purchase itself is through. The right to one is
  // not used up by the attempts.
  panel.shop->OnClick_AdsExchange();
  Frames(30);
  EXPECT_FALSE(Logged("AdsExchange"));
  EXPECT_EQ(Posts("BattleShop"), 1u);
  EXPECT_TRUE(panel.shop->adsExchange);

  // The second half starts afresh with a server that does not allow adverts. No purchase is under
  // way this time, so that alone must stop the re-roll.
  Engine::Application::Reset();
  server.ClearRequests();
  Session(true);
  server.Reply("BattleShop", Offers(1, 1, 1, false));
  // The old panel belongs to the application that was just reset, so a new one replaces it.
  panel = BuildShop();
  ASSERT_TRUE(Open(panel));
  panel.shop->OnClick_AdsExchange();
  Frames(30);
  EXPECT_FALSE(Logged("AdsExchange"));
  EXPECT_FALSE(panel.shop->adsMask->activeSelf());
}

TEST_F(StageShopTest, AReRollWhoseRequestFailsRollsTheOffersHere) {
  Session(true);
  // C4 is picked because the local roll cannot produce it. Its absence at the end shows that the
  // offers were really replaced.
  server.Reply("BattleShop", Offers(1, 1, 4, true));
  ShopPanel panel = BuildShop();
  ASSERT_TRUE(Open(panel));

  // Shown by hand, so that finding it hidden later proves that the shop switched it off.
  panel.shop->fadeExchange->gameObject()->SetActive(true);  // as the loading scene shows it
  server.Reply("BattleShop", R"({"Result":"Refused"})", 500);
  panel.shop->OnClick_AdsExchange();
  // The failed reply counts as a post too. The shop becomes clickable again once the local offers
  // are in place.
  ASSERT_TRUE(Pump([&] { return Posts("BattleShop") == 2 && panel.shop->clickable; }));
  EXPECT_FALSE(panel.shop->couldAds);
  EXPECT_FALSE(panel.shop->fadeExchange->gameObject()->activeSelf()) << "the rolled offers cannot be re-rolled";
  ASSERT_EQ(panel.Shown('C').size(), 1u);
  EXPECT_NE(panel.Shown('C')[0], 4) << "the local roll never offers C4";
  EXPECT_FALSE(panel.shop->adsMask->activeSelf());
}
