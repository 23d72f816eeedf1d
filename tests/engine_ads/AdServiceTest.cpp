#include <gtest/gtest.h>

#include <functional>

#include "engine/ads/AdService.h"
#include "engine_platform/TestHelpers.h"

using Engine::AdListener;
using Engine::AdService;
using Engine::AdStandIn;
using Engine::ShowResult;

namespace {

// Writes each notification down as "Kind:detail".
class Recorder : public AdListener {
 public:
  // Registration happens on construction, but no destructor here undoes it, so a Recorder that
  // dies early relies on its base class or the service to drop it.
  Recorder() { AdService::AddListener(this); }
  void OnReady(const std::string& placement) override { Note("Ready:" + placement); }
  // The message is dropped, so expectations don't depend on its wording.
  void OnError(const std::string&) override { Note("Error"); }
  void OnStart(const std::string& placement) override { Note("Start:" + placement); }
  void OnFinish(const std::string& placement, ShowResult result) override {
    Note("Finish:" + placement + ":" + Engine::ShowResultName(result));
    // Runs after the Finish is noted, so anything the callback triggers is recorded later. The
    // check matters because calling an empty std::function throws.
    if (onFinish) onFinish();
  }
  // Moves the events out and leaves an empty list, so the next expectation sees just what arrived
  // since. Reading events directly checks without draining.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
  std::function<void()> onFinish;

 private:
  void Note(std::string e) { events.push_back(std::move(e)); }
};

class AdServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = AdService::StandIn();
    Headless(ShowResult::Finished, 1.0f);
    AdService::Reset();
    // The recorder already registered in its constructor, but Reset comes after that, so it is
    // added again. Tests that call Reset midway do the same before reading events.
    AdService::AddListener(&recorder);
  }
  void TearDown() override {
    AdService::Reset();
    AdService::SetStandIn(saved);
  }

  // The values are matched to AdStandIn by position. The three placements are all strings, so a
  // swapped pair would still compile.
  void Headless(ShowResult result, float delay) {
    AdService::SetStandIn({banner, video, reward, result, delay});
  }

  // Initialises as the game's adapter does and swallows the ready notices.
  void Initialised() {
    AdService::Initialize("1000001", false);
    AdService::Poll(0.016f);
    recorder.Take();
  }

  const std::string reward = "rewardedVideo";
  const std::string video = "video";
  const std::string banner = "banner";
  AdStandIn saved;
  TestSupport::LogCapture log;
  Recorder recorder;
};

TEST_F(AdServiceTest, InitialisesAtTheNextPollWithItsPlacements) {
  EXPECT_TRUE(AdService::IsSupported());
  AdService::Initialize("1000001", false);
  EXPECT_FALSE(AdService::IsInitialized());
  EXPECT_FALSE(AdService::IsReady(reward));
  EXPECT_TRUE(recorder.events.empty());

  AdService::Poll(0.016f);
  EXPECT_TRUE(AdService::IsInitialized());
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Ready:" + banner, "Ready:" + video, "Ready:" + reward}));
  EXPECT_TRUE(AdService::IsReady(reward));
  EXPECT_TRUE(AdService::IsReady(video));
  EXPECT_FALSE(AdService::IsReady("nonsense"));

  AdService::Initialize("other", true);  // only the first initialisation counts
  AdService::Poll(0.016f);
  EXPECT_TRUE(recorder.events.empty());
}

TEST_F(AdServiceTest, HeadlessOutcomeComesFromTheStandInAfterTheDelay) {
  for (auto [setting, expected] : {std::pair{ShowResult::Finished, "Finished"}, {ShowResult::Skipped, "Skipped"},
                                   {ShowResult::Failed, "Failed"}}) {
    AdService::Reset();
    AdService::AddListener(&recorder);
    Headless(setting, 1.0f);
    Initialised();

    AdService::Show(reward);
    EXPECT_TRUE(recorder.events.empty()) << "notifications wait for Poll";
    // The poll that delivers Start also counts towards the delay: 0.25, 0.5 and 0.75 leave the
    // video playing, and the fourth poll reaches 1.0 and finishes it. Quarters add up exactly in
    // floating point, so no tolerance is needed.
    AdService::Poll(0.25f);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Start:" + reward});
    AdService::Poll(0.25f);
    AdService::Poll(0.25f);
    EXPECT_TRUE(recorder.events.empty()) << expected;
    EXPECT_TRUE(AdService::Video().has_value());
    AdService::Poll(0.25f);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Finish:" + reward + ":" + expected}) << expected;
    EXPECT_FALSE(AdService::Video().has_value());
    AdService::Poll(5.0f);
    EXPECT_TRUE(recorder.events.empty()) << "exactly one finish";
  }
}

TEST_F(AdServiceTest, RefusedShowsStillEndWithAFailedFinish) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::string placement;
  } cases[] = {
      {"not initialised", [] {}, reward},
      {"unsupported", [] { AdService::SetSupported(false); }, reward},
      {"unknown placement", [this] { Initialised(); }, "middle-of-nowhere"},
  };
  for (const auto& c : cases) {
    AdService::Reset();
    AdService::AddListener(&recorder);
    c.setup();
    AdService::Show(c.placement);
    EXPECT_TRUE(recorder.events.empty()) << c.name;
    AdService::Poll(0.016f);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Error", "Finish:" + c.placement + ":Failed"})) << c.name;
  }
  // Unsupported devices ignore initialisation.
  AdService::Reset();
  // The recorder isn't added back after this Reset, since just IsInitialized is checked.
  AdService::SetSupported(false);
  AdService::Initialize("1000001", false);
  AdService::Poll(0.016f);
  EXPECT_FALSE(AdService::IsInitialized());
}

TEST_F(AdServiceTest, ASecondShowWhilePlayingLeavesTheFirstAlone) {
  Headless(ShowResult::Finished, 0.5f);
  Initialised();
  AdService::Show(reward);
  AdService::Show(video);
  AdService::Poll(0.25f);
  // The second show yields an Error without a Failed finish, unlike the refusals above, so a
  // listener can't mistake it for the end of the running video.
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Start:" + reward, "Error"}));
  AdService::Poll(0.25f);
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Finish:" + reward + ":Finished"});
}

TEST_F(AdServiceTest, WindowedVideoWaitsForThePlayer) {
  AdService::SetWindowed(true);
  Headless(ShowResult::Failed, 0.0f);  // ignored in a window
  struct Case {
    std::string placement;
    std::function<void()> player;  // what the player does after one second
    const char* result;
  } cases[] = {
      {video, [] { AdService::Skip(); }, "Skipped"},
      {video, [] { AdService::Close(); }, "Skipped"},
      {reward, [] { AdService::Close(); }, "Failed"},
      {reward, [] { AdService::Poll(AdService::kWindowVideoSeconds); }, "Finished"},
  };
  Initialised();
  for (const auto& c : cases) {
    AdService::Show(c.placement);
    AdService::Poll(0.016f);
    recorder.Take();
    AdService::Poll(1.0f);
    auto showing = AdService::Video();
    // ASSERT rather than EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(showing);
    EXPECT_EQ(showing->placement, c.placement);
    EXPECT_EQ(showing->skippable, c.placement == video);
    // 0.016 + 1.0 = 1.016 seconds have been polled, 0.016 more than the expected value allows for,
    // hence the 0.02 tolerance.
    EXPECT_NEAR(showing->timeLeft, AdService::kWindowVideoSeconds - 1.0f, 0.02f);

    c.player();
    AdService::Poll(0.016f);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Finish:" + c.placement + ":" + c.result}) << c.placement;
    EXPECT_FALSE(AdService::Video().has_value());
  }
  // A rewarded video cannot be skipped.
  AdService::Show(reward);
  AdService::Poll(0.016f);
  AdService::Skip();
  EXPECT_TRUE(AdService::Video().has_value());
}

TEST_F(AdServiceTest, BannerShowsOnlyOnceInitialised) {
  EXPECT_EQ(AdService::GetBannerPosition(), Engine::BannerPosition::BottomCenter);
  AdService::ShowBanner(banner);
  EXPECT_FALSE(AdService::BannerVisible());
  AdService::Poll(0.016f);
  // A refused banner reports an Error but no Finish, which belongs to videos.
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Error"});

  Initialised();
  AdService::ShowBanner(banner);
  EXPECT_TRUE(AdService::BannerVisible());
  EXPECT_EQ(AdService::BannerPlacement(), banner);
  AdService::HideBanner();
  EXPECT_FALSE(AdService::BannerVisible());
}

TEST_F(AdServiceTest, ListenersMayGoAwayOrShowAgainFromANotification) {
  // With no delay, Start and Finish arrive in the same Poll.
  Headless(ShowResult::Finished, 0.0f);
  Initialised();
  {
    Recorder shortLived;
    AdService::Show(reward);
  }  // destroyed before the notifications: must not be called
  AdService::Poll(0.016f);
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Start:" + reward, "Finish:" + reward + ":Finished"}));

  // Showing the next video from inside a finish does not re-enter the listener.
  Recorder second;
  int finishes = 0;
  // The recorder was registered before second, so it hears the finish first and removes second
  // before its turn. The counter stops the chain after one extra video; on the second finish
  // RemoveListener runs again for a listener already gone, which has to be harmless. Locals are
  // captured by reference, so no finish may reach the recorder once the test body returns.
  recorder.onFinish = [&] {
    if (++finishes == 1) AdService::Show(video);
    AdService::RemoveListener(&second);
  };
  AdService::Show(reward);
  AdService::Poll(0.016f);
  // The video shown from inside the callback is absent here; its notices wait for the next Poll.
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Start:" + reward, "Finish:" + reward + ":Finished"}));
  EXPECT_EQ(second.Take(), std::vector<std::string>{"Start:" + reward});  // removed during the finish
  AdService::Poll(0.016f);
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Start:" + video, "Finish:" + video + ":Finished"}));
  EXPECT_TRUE(second.events.empty());
}

}  // namespace
