// The game and its server while the player has the window away: a reply that comes meanwhile is
// taken on the first frame back, as of when it came, a request the server never answers still
// ends at its own time-out, and the server clock keeps counting through the away.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "app/AwayWindow.h"
#include "engine/core/Core.h"
#include "engine/window/Window.h"
#include "engine_platform/TestHelpers.h"
#include "foundation/Wait.h"
#include "services/net/API.h"
#include "services/net/ServerTime.h"
#include "services/net/UserLoad.h"
#include "support/FakeGameServer.h"

namespace {

using namespace std::chrono_literals;

class AwayFromTheServerTest : public TestSupport::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    Engine::WindowOptions options;
    options.softwareRenderer = true;
    ASSERT_TRUE(Engine::Window::Open(options));
    device = test::OpenDevice();
    ASSERT_NE(device, 0u) << "the window plays through a device";
  }
  void TearDown() override {
    Engine::Window::Close();
    GameServerTest::TearDown();
  }

  /// The frames around one time away.
  struct Away {
    int lastBefore = 0;  ///< the frame that ran as the window went
    int firstBack = 0;   ///< the first frame after the window was back
    bool stood = false, quiet = false;
    /// The server clock once the first frame back has run, and the device's Unix time as that
    /// frame began and as the clock was read.
    std::int64_t clock = 0, deviceBack = 0, deviceRead = 0;
  };
  /// Runs the window with `eachFrame` before every frame; as soon as `goAway` answers (asked
  /// after it), the player minimises the window for `away`, and `gone` (when given) is called
  /// once the window is away. The run ends a few frames after the window is back. `seen` is
  /// filled in as the frames go.
  void RunAway(const std::function<void()>& eachFrame, const std::function<bool()>& goAway,
               std::chrono::milliseconds away, std::function<void()> gone = {}) {
    seen = {};
    std::atomic<int> begun{0};
    std::optional<test::Restorer> restorer;
    Engine::WindowRunOptions run;
    run.seconds = std::chrono::duration<double>(test::kWindowHung).count();  // a window that never came back
    run.beforeFrame = [&](double) {
      ++begun;
      const int frame = Engine::Time::frameCount() + 1;  // the frame about to run
      if (restorer) {
        restorer->Join();
        seen.stood = restorer->StoodStill();
        seen.quiet = restorer->Quiet();
        restorer.reset();
        seen.firstBack = frame;
      }
      if (seen.firstBack && frame == seen.firstBack) seen.deviceBack = DeviceSeconds();
      if (seen.firstBack && frame == seen.firstBack + 1) {
        seen.clock = ServerTime::Now();
        seen.deviceRead = DeviceSeconds();
      }
      eachFrame();
      if (!seen.lastBefore && goAway()) {
        seen.lastBefore = frame;
        test::PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        restorer.emplace(device, SDL_WINDOWEVENT_RESTORED, away, begun, gone);
      }
      if (seen.firstBack && frame >= seen.firstBack + 5) Engine::Application::Quit();
    };
    EXPECT_EQ(Engine::Window::Run(run), 0);
    EXPECT_FALSE(restorer) << "the window never came back";
    EXPECT_TRUE(seen.stood) << "a frame ran once the window had gone";
    EXPECT_TRUE(seen.quiet) << "the sound played on while the window was away";
  }

  static std::int64_t DeviceSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
  /// After the time away the server clock reads the server's time, which runs `ahead` of the
  /// device's, as of the first frame back: it counts whole seconds from a whole second, so it may be
  /// up to 2 s under, never over.
  void ExpectTheServersTime(std::chrono::seconds ahead = 0s) const {
    EXPECT_GE(seen.clock, seen.deviceBack + ahead.count() - 2) << "the server clock fell behind the server's time";
    EXPECT_LE(seen.clock, seen.deviceRead + ahead.count()) << "the server clock ran ahead of the server's time";
  }

  /// What became of the request.
  struct Ended {
    int releasedIn = 0;  ///< the frame in which the request's wait was released
    int answeredIn = 0;  ///< the frame in which the accepted reply reached the caller; 0: never
    int souls = 0;       ///< what the reply said
  };
  /// How the server answers the request it holds back.
  struct Answer {
    std::chrono::milliseconds into{0};   ///< how long after the window is known to be away
    std::chrono::seconds clockAhead{0};  ///< how far the server's clock runs ahead of the device's
  };
  /// Posts "UserLoad" with a time-out of `timeoutSeconds`, and sends the window away for `away`
  /// once the server has the request. The server holds its reply back until the window is away,
  /// however slow the machine, and answers `answer->into` after that, with its own time then as the
  /// `UTC`; without an `answer`, never.
  Ended PostAndGoAway(std::optional<Answer> answer, std::chrono::milliseconds away = 5s, float timeoutSeconds = 3) {
    TestSupport::HeldReply held(TestSupport::FakeReply{});
    if (answer) server.SetClockAhead(answer->clockAhead);
    server.On("UserLoad", [this, hold = held.Handler()](const TestSupport::RecordedRequest& request) {
      hold(request);
      return TestSupport::FakeReply::Json(server.Accepted(R"("Save":{"Souls":1234})"));  // its time as it answers
    });
    Ended ended;
    std::shared_ptr<Wait> wait;
    auto eachFrame = [&] {
      if (!wait) {
        wait = Game::APIs::UserLoad::Post([&](const Game::APIs::UserLoad::Response& r) {
          ended.answeredIn = Engine::Time::frameCount();
          ended.souls = r.Save ? r.Save->Souls : -1;
        });
        // Made just now; it is sent from the next frame on.
        auto* request = Morvanta::APIs::API::Share()->transform()->children().back()->GetComponent<Game::APIs::UserLoad::Request>();
        ASSERT_NE(request, nullptr);
        request->request.options.timeoutSeconds = timeoutSeconds;
      }
      // A wait released in a frame shows before the next one.
      if (!wait->waitFlag && !ended.releasedIn) ended.releasedIn = Engine::Time::frameCount();
    };
    std::function<void()> gone;
    if (answer)
      gone = [&held, into = answer->into] {
        std::this_thread::sleep_for(into);  // part of the away, which goes on after it
        held.Release();
      };
    RunAway(eachFrame, [&] { return server.RequestCount() == 1; }, away, gone);
    return ended;
  }

  TestSupport::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
  TestSupport::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
  SDL_AudioDeviceID device = 0;
  Away seen;
};

}  // namespace

TEST_F(AwayFromTheServerTest, AReplyThatCameWhileTheWindowWasAwayIsTakenOnTheFirstFrameBack) {
  // Away longer than the request's time-out: the reply came as soon as the window had gone, and
  // waited.
  const Ended ended = PostAndGoAway(Answer{});
  EXPECT_EQ(server.RequestsFor("UserLoad").size(), 1u) << "the server counted one request";
  EXPECT_EQ(ended.releasedIn, seen.firstBack) << "the request ended on the first frame back, not before";
  EXPECT_EQ(ended.answeredIn, seen.firstBack) << "the reply reached its caller as accepted, not as a time-out";
  EXPECT_EQ(ended.souls, 1234);
}

TEST_F(AwayFromTheServerTest, ARequestTheServerNeverAnswersStillEndsAtItsOwnTimeOutWhileAway) {
  const Ended ended = PostAndGoAway(std::nullopt);
  EXPECT_EQ(server.RequestsFor("UserLoad").size(), 1u);
  EXPECT_EQ(ended.releasedIn, seen.firstBack) << "it gave up while the window was away, and ends on the first frame back";
  EXPECT_EQ(ended.answeredIn, 0) << "a failure reaches no callback";
}

TEST_F(AwayFromTheServerTest, AReplyThatCameWhileTheWindowWasAwaySetsTheServerClockAsOfWhenItCame) {
  // The server, on a clock an hour ahead of the device's, answers 4 s into an away of 12 s; the
  // request would wait far longer. Each side of the reply is well past the clock's 2 s margin: a
  // clock set as of the frame that read the reply falls 8 s behind the server's, one set as of the
  // last frame before the away runs 4 s ahead, and one that never took the reply is an hour out.
  const Ended ended = PostAndGoAway(Answer{4s, 1h}, 12s, std::chrono::duration<float>(TestSupport::kPatience).count());
  ASSERT_EQ(ended.answeredIn, seen.firstBack) << "the reply reached its caller on the first frame back";
  ExpectTheServersTime(1h);
}

TEST_F(AwayFromTheServerTest, TheServerClockCountsTheTimeAwayAsTheDeviceDoes) {
  ServerTime::Share();  // it starts on the device's time
  int frames = 0;
  // Away well past the clock's margin.
  RunAway([&] { ++frames; }, [&] { return frames == 10; }, 6s);
  ExpectTheServersTime();
}
