#pragma once
// The common ground of battle tests: a headless world with the shipped settings, no server calls,
// a fresh data folder, every log message kept, a seeded random source, the time-scale owner reset
// and the session's GameData with no extra life.
//
//   class MyTest : public test::BattleSession {
//     void SetUp() override { StartSession("my-test", 7); ... }
//   };

#include <filesystem>
#include <string>
#include <vector>

#include "battle/TimeScale.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "services/net/InstallServerCalls.h"
#include "services/settings/GameSettings.h"
#include "services/state/GameData.h"
#include "services/state/ServerCalls.h"
#include "support/World.h"

namespace test {

class BattleSession : public HeadlessTest {
 protected:
  /// The first step of SetUp: `dataPrefix` names the data folder, `seed` the random source.
  void StartSession(const std::string& dataPrefix, int seed) {
    HeadlessTest::SetUp();
    Game::Settings::Reset();
    Game::ServerCalls::Current() = {};
    dataDir = FreshDataDir(dataPrefix);
    logId = Engine::Debug::Subscribe([this](const Engine::LogEntry& e) { logs.push_back(e.message); });
    Engine::Random::InitState(seed);
    Game::TimeScale::Reset();
    data = Engine::GameObject::Create("GameData")->AddComponent<Game::GameData>();
    data->reviveSkill = false;
  }

  void TearDown() override {
    Engine::Debug::Unsubscribe(logId);
    Game::APIs::InstallServerCalls();
    HeadlessTest::TearDown();
    Game::TimeScale::Reset();
    Engine::Files::SetDataDir({});
    std::filesystem::remove_all(dataDir);
  }

  std::filesystem::path dataDir;
  std::vector<std::string> logs;
  Game::GameData* data = nullptr;

 private:
  int logId = 0;
};

}  // namespace test
