#pragma once
// The boot tests' world: a headless engine per test, a fresh data folder, the shipped settings, a
// pinned network state, a reset advert service and every engine log message recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/core/Application.h"
#include "engine/net/Network.h"
#include "engine/platform/Files.h"
#include "engine_platform/TestHelpers.h"
#include "services/settings/GameSettings.h"
#include "support/World.h"

namespace BootTests {

class BootFixture : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Game::Settings::Reset();
    Engine::AdService::Reset();
    Engine::Network::Force(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Engine::Files::SetDataDir(dir.Path());
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    Engine::Files::SetDataDir({});
    Engine::Network::Force(std::nullopt);
    Engine::AdService::Reset();
    Game::Settings::Reset();
  }

  static void Offline() { Engine::Network::Force(Engine::NetworkReachability::NotReachable); }
  static void Online() { Engine::Network::Force(Engine::NetworkReachability::ReachableViaLocalAreaNetwork); }

  /// Whether a plain log message equals `text`.
  bool Logged(const std::string& text) const {
    for (const auto& e : logs.entries)
      if (e.message == text) return true;
    return false;
  }

  TestSupport::TempDir dir;
  TestSupport::LogCapture logs;
};

}  // namespace BootTests
