/*
 * Plays adverts through the shared facade against a headless advert service and checks three
 * things: the answer the caller gets, the log lines and the state of the banner. The fixture makes
 * a game record and a component to run routines on, and the callback of a video writes into
 * `watched` and `calls`. Settings and time steps decide how a video ends, so a test arranges these
 * first, starts the video or banner, runs some seconds and then reads the result. The loops over
 * cases clear the shared answer between rounds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "boot/BootFixture.h"
#include "engine/core/Core.h"
#include "services/ads/Ads.h"
#include "services/state/GameData.h"

using Morvanta::Advertise::Ads;
using Morvanta::Advertise::Tavro::TavroAds;
using namespace Engine;
using Game::GameSettings;
using Game::Settings;

namespace {

// Has no behaviour of its own; it gives the video routines an object to run on that is not the
// facade.
class Caller : public Component {
  ENGINE_COMPONENT(Caller)
};

// Game data and caller are made anew for each test, and tests that reset the application have to
// make both again.
class AdsTest : public BootTests::BootFixture {
 protected:
  void SetUp() override {
    // The base goes first, so both objects are made after the settings and the advert service were
    // reset.
    BootFixture::SetUp();
    data = GameObject::Create("GameData")->AddComponent<Game::GameData>();
    caller = GameObject::Create("Caller")->AddComponent<Caller>();
  }

  // Changes a copy of the settings and puts the whole copy back. The fixture's teardown resets the
  // settings, so the forced result ends with the test.
  void SetHeadlessResult(const char* result, float delay = 0.5f) {
    GameSettings s = Settings::Get();
    s.ads.headlessResult = result;
    s.ads.headlessDelaySeconds = delay;
    Settings::Set(s);
  }

  /// Starts a video routine; the answer lands in `watched` (absent while nobody called back).
  RoutineHandle Play(bool skippable) {
    // Counting the calls shows a second callback even when it brings the same answer as the first.
    auto done = [this](bool w) {
      watched = w;
      ++calls;
    };
    Ads* ads = Ads::Share();
    return caller->StartCoroutine(skippable ? ads->PlaySkipable(done) : ads->PlayReward(done));
  }

  Game::GameData* data = nullptr;
  Caller* caller = nullptr;
  // Empty means no answer yet, which differs from an answer of false: comparing an empty value
  // with false fails.
  std::optional<bool> watched;
  int calls = 0;
};

}  // namespace

TEST_F(AdsTest, FacadeLivesUnderTheHostWithItsAdapter) {
  Ads* ads = Ads::Share();
  EXPECT_EQ(ads->gameObject()->name(), "Ads");
  EXPECT_EQ(ads->transform()->parent()->gameObject()->name(), "Morvanta");
  ASSERT_TRUE(ads->tavro);
  EXPECT_EQ(ads->tavro->gameObject(), ads->gameObject());
  EXPECT_EQ(ads->tavro->Unit()->gameId, Settings::Get().ads.android.gameId);
  EXPECT_EQ(Ads::Share(), ads);
}

TEST_F(AdsTest, RewardedVideoWatchedToTheEndReportsTrueOnce) {
  RoutineHandle h = Play(false);  // in the frame the facade is made
  test::HeadlessTest::RunFor(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(watched, true);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Logged("Ads: Play Reward video"));
  EXPECT_TRUE(Logged("AdsStart:rewardedVideo"));
  EXPECT_TRUE(Logged("OnTavroAdsDidFinish:rewardedVideo - Finished")) << logs.Dump();
  EXPECT_TRUE(Ads::Share()->tavro->hasInit);
  EXPECT_FALSE(Ads::Share()->tavro->isPlayVideo);
}

TEST_F(AdsTest, OnlyAVideoWatchedToTheEndCounts) {
  struct Case {
    const char* result;
    bool skippable;
    bool watched;
    const char* finishLine;
  };
  // Both kinds of video log under their own placement, and "Finished" is the sole result that
  // yields true.
  const Case cases[] = {
      {"Skipped", true, false, "OnTavroAdsDidFinish:video - Skipped"},
      {"Failed", true, false, "OnTavroAdsDidFinish:video - Failed"},
      {"Finished", true, true, "OnTavroAdsDidFinish:video - Finished"},
      {"Skipped", false, false, "OnTavroAdsDidFinish:rewardedVideo - Skipped"},
      {"Failed", false, false, "OnTavroAdsDidFinish:rewardedVideo - Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.result) + (c.skippable ? " skippable" : " rewarded"));
    SetHeadlessResult(c.result);
    // Without this the answer of the previous row could pass for this one. The log is kept, but
    // the finish lines of the rows all differ.
    watched.reset();
    calls = 0;
    Play(c.skippable);
    test::HeadlessTest::RunFor(2);
    EXPECT_EQ(watched, c.watched);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Logged(c.finishLine)) << logs.Dump();
  }
}

TEST_F(AdsTest, AdvertFreeAccountSeesNoBannerNorSkippableVideoButRewardedOnesPlay) {
  data->player.removedAds = true;
  Ads::Share()->MenuShow();
  Play(true);
  test::HeadlessTest::RunFor(2);
  EXPECT_FALSE(AdService::BannerVisible());
  // The count also shows that `watched` and `calls` are still untouched for the rewarded video
  // below.
  EXPECT_EQ(calls, 0) << "nothing is called back";
  EXPECT_FALSE(Logged("Ads: Menu Show"));
  EXPECT_FALSE(Ads::Share()->tavro->hasInit) << "the service was never asked";

  Play(false);
  test::HeadlessTest::RunFor(2);
  EXPECT_EQ(watched, true);
}

TEST_F(AdsTest, BannerShowsAtTheBottomOnceTheServiceIsUp) {
  Ads::Share()->MenuShow();
  EXPECT_FALSE(AdService::BannerVisible()) << "not before the service is initialised";
  test::HeadlessTest::RunFor(0.5f);
  EXPECT_TRUE(AdService::BannerVisible());
  EXPECT_EQ(AdService::BannerPlacement(), "banner");
  EXPECT_EQ(AdService::GetBannerPosition(), BannerPosition::BottomCenter);
  EXPECT_TRUE(Logged("Ads: Menu Show"));

  Ads::Share()->MenuHide();
  EXPECT_FALSE(AdService::BannerVisible());
  EXPECT_TRUE(Logged("Ads: Menu Hide"));
}

TEST_F(AdsTest, HideBeforeTheServiceIsUpCancelsThePendingBanner) {
  // Both calls come before any frame is stepped, so the request is withdrawn while the service is
  // still starting. The check that it did start proves the banner was cancelled and not merely
  // late.
  Ads::Share()->MenuShow();
  Ads::Share()->MenuHide();
  test::HeadlessTest::RunFor(1);
  EXPECT_TRUE(AdService::IsInitialized());
  EXPECT_FALSE(AdService::BannerVisible());
}

TEST_F(AdsTest, WithoutServiceOrUnitVideosReportNotWatchedAtOnceAndBannersDoNothing) {
  struct Case {
    const char* name;
    void (*arrange)(TavroAds&);
  };
  const Case cases[] = {
      {"unsupported", [](TavroAds&) { AdService::SetSupported(false); }},
      {"no unit", [](TavroAds& t) { t.android = nullptr; }},
      {"unit without game id", [](TavroAds& t) { t.android->gameId.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a facade that has not started yet. Resetting the service also undoes the
    // "unsupported" switch of the first case.
    Application::Reset();
    AdService::Reset();
    data = GameObject::Create("GameData")->AddComponent<Game::GameData>();
    caller = GameObject::Create("Caller")->AddComponent<Caller>();
    c.arrange(*Ads::Share()->tavro);
    watched.reset();
    calls = 0;

    // No frame is stepped before the checks, so the answer has to come from within the start of
    // the routine itself.
    RoutineHandle rewarded = Play(false);
    EXPECT_EQ(watched, false) << "answered before the first frame";
    EXPECT_FALSE(rewarded.IsRunning());
    watched.reset();
    Play(true);
    EXPECT_EQ(watched, false);

    Ads::Share()->MenuShow();
    test::HeadlessTest::RunFor(1);
    EXPECT_FALSE(AdService::BannerVisible());
    EXPECT_FALSE(AdService::IsInitialized());
    EXPECT_FALSE(Ads::Share()->tavro->shouldShow);
  }
}

TEST_F(AdsTest, AVideoThatNeverEndsCountsAsNotWatchedAfterTheBound) {
  SetHeadlessResult("Finished", 1000);
  Ads::Share()->tavro->finishTimeout = 3;
  RoutineHandle h = Play(false);
  test::HeadlessTest::RunFor(2.5f);
  EXPECT_TRUE(h.IsRunning());
  EXPECT_FALSE(watched.has_value());
  // In total 3.5 s have now passed: more than the bound of 3 s, far less than the 1000 s the video
  // would take.
  test::HeadlessTest::RunFor(1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(watched, false);
  EXPECT_FALSE(Ads::Share()->tavro->isPlayVideo);
}

TEST_F(AdsTest, TheBoundRunsOnRealTimeSoAPausedGameStillGetsItsAnswer) {
  Time::setTimeScale(0);
  Play(false);
  test::HeadlessTest::RunFor(2);
  EXPECT_EQ(watched, true);
  // The check above does not leave the test when it fails, so the time scale is put back either
  // way.
  Time::setTimeScale(1);
}

TEST_F(AdsTest, TesterButtonPlaysARewardedVideo) {
  auto* tester = GameObject::Create("Tester")->AddComponent<Morvanta::Advertise::Tester>();
  tester->OnClick();
  test::HeadlessTest::RunFor(2);
  // The tester button does not report to the fixture, so the log is what shows the result.
  EXPECT_TRUE(Logged("OnTavroAdsDidFinish:rewardedVideo - Finished"));
}
