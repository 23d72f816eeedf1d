#pragma once
// Shared set-up of the session-state tests: a fresh headless world, a scratch data folder, the
// engine log captured, and a scripted stand-in for the three server calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Core.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "services/net/InstallServerCalls.h"
#include "services/settings/GameSettings.h"
#include "services/state/GameData.h"
#include "services/state/SaveData.h"
#include "services/state/ServerCalls.h"
#include "support/World.h"

namespace StateTest {

/// A request that ends at its first poll: an accepted reply runs the callback, then the wait is
/// released; without a reply it is released and nothing is called, as with a failed request.
class FakeRequest : public Wait {
 public:
  explicit FakeRequest(std::function<void()> answer) : answer_(std::move(answer)) {}
  bool KeepWaiting() override {
    if (waitFlag) {
      if (answer_) answer_();
      waitFlag = false;
    }
    return waitFlag;
  }

 private:
  std::function<void()> answer_;
};

/// The scripted server: each call answers the reply set for it, or fails when there is none.
struct FakeServer {
  std::optional<Game::GameConfigReply> config;
  std::optional<Game::BattleEnterReply> enter;
  std::optional<Game::ServerCalls::UserLoadAnswer> load;

  int configPosts = 0;
  int loadPosts = 0;
  std::vector<Game::BattleStage> enterPosts;

  void Install() {
    auto& calls = Game::ServerCalls::Current();
    calls.GameConfig = [this](std::function<void(const Game::GameConfigReply&)> callback) {
      ++configPosts;
      auto reply = config;
      return std::make_shared<FakeRequest>(reply ? std::function<void()>([callback, reply] { callback(*reply); })
                                                 : std::function<void()>());
    };
    calls.BattleEnter = [this](Game::BattleStage stage, std::function<void(const Game::BattleEnterReply&)> callback) {
      enterPosts.push_back(stage);
      auto reply = enter;
      return std::make_shared<FakeRequest>(reply ? std::function<void()>([callback, reply] { callback(*reply); })
                                                 : std::function<void()>());
    };
    calls.UserLoad = [this](std::function<void(const Game::ServerCalls::UserLoadAnswer&)> callback) {
      ++loadPosts;
      auto reply = load;
      return std::make_shared<FakeRequest>(reply ? std::function<void()>([callback, reply] { callback(*reply); })
                                                 : std::function<void()>());
    };
  }
};

/// A component to run routines on.
class Runner : public Engine::Component {
  ENGINE_COMPONENT(Runner)
};

class StateFixture : public test::HeadlessTest {
 protected:
  void SetUp() override {
    test::HeadlessTest::SetUp();
    Game::Settings::Reset();
    Game::ServerCalls::Current() = {};  // nothing reaches a server unless a test installs its fakes
    dataDir = test::FreshDataDir("state-test");
    logId = Engine::Debug::Subscribe([this](const Engine::LogEntry& e) {
      if (e.type == Engine::LogType::Log) logs.push_back(e.message);
    });
  }

  void TearDown() override {
    Engine::Debug::Unsubscribe(logId);
    Game::APIs::InstallServerCalls();
    test::HeadlessTest::TearDown();
    Engine::Files::SetDataDir({});
    std::filesystem::remove_all(dataDir);
  }

  /// A GameData made as the boot scene makes it; `configure` runs before its creation step.
  static Game::GameData* MakeGameData(const std::function<void(Game::GameData&)>& configure = {}) {
    auto* go = Engine::GameObject::Create("GameData");
    go->SetActive(false);
    auto* data = go->AddComponent<Game::GameData>();
    if (configure) configure(*data);
    go->SetActive(true);
    return data;
  }

  /// Runs a routine to its end (at most `frames` frames); false when it did not end.
  static bool RunToEnd(Engine::Routine routine, int frames = 600) {
    auto* runner = Engine::GameObject::Create("Runner")->AddComponent<Runner>();
    Engine::RoutineHandle handle = runner->StartCoroutine(std::move(routine));
    return Engine::Application::RunUntil([&] { return !handle.IsRunning(); }, frames);
  }

  /// A JSON text parsed into a reply record.
  template <class T>
  static T Parse(const std::string& text) {
    auto json = Engine::Json::Parse(text);
    EXPECT_TRUE(json.has_value()) << text;
    T out;
    if (json) FromJson(*json, out);
    return out;
  }

  std::filesystem::path dataDir;
  std::vector<std::string> logs;
  FakeServer server;

 private:
  int logId = 0;
};

}  // namespace StateTest
