/*
 * Checks how the network state is decided: a forced value wins over the configured mode, and only
 * Auto with nothing forced falls through to the probe. One test walks a table of settings with a
 * known answer, the other compares two calls where the answer depends on the machine. Both drive
 * static functions of Network, so what one test sets would still hold in the next.
 */
#include <gtest/gtest.h>

#include "engine/net/Network.h"

using Engine::Network;
using Engine::NetworkReachability;
using Engine::ReachabilityMode;

namespace {

class NetworkTest : public ::testing::Test {
 protected:
  // Clears the forced value as well as the mode, since a value left forced would override every
  // later Configure.
  void TearDown() override {
    Network::Force(std::nullopt);
    Network::Configure(ReachabilityMode::Auto, "");
  }
  void Use(ReachabilityMode mode, const char* server) { Network::Configure(mode, server); }
};

TEST_F(NetworkTest, ForceThenSettingThenProbeDecide) {
  struct Case {
    ReachabilityMode mode;
    const char* server;
    std::optional<NetworkReachability> forced;
    NetworkReachability expected;
  } cases[] = {
      {ReachabilityMode::None, "http://127.0.0.1:8080/", std::nullopt, NetworkReachability::NotReachable},
      {ReachabilityMode::Reachable, "https://game.example/", std::nullopt, NetworkReachability::ReachableViaLocalAreaNetwork},
      {ReachabilityMode::Reachable, "https://game.example/", NetworkReachability::NotReachable, NetworkReachability::NotReachable},
      {ReachabilityMode::None, "https://game.example/", NetworkReachability::ReachableViaCarrierDataNetwork,
       NetworkReachability::ReachableViaCarrierDataNetwork},
      // A server on this machine is reachable whatever the interfaces say.
      {ReachabilityMode::Auto, "http://127.0.0.1:8080/", std::nullopt, NetworkReachability::ReachableViaLocalAreaNetwork},
      {ReachabilityMode::Auto, "http://localhost:8080/", std::nullopt, NetworkReachability::ReachableViaLocalAreaNetwork},
      {ReachabilityMode::Auto, "http://[::1]:8080/", std::nullopt, NetworkReachability::ReachableViaLocalAreaNetwork},
  };
  for (const auto& c : cases) {
    Use(c.mode, c.server);
    Network::Force(c.forced);
    // In the other rows the force or the mode gives the answer, so the probe may differ from it.
    if (c.mode == ReachabilityMode::Auto && !c.forced) {
      EXPECT_EQ(Network::Probe(), c.expected) << c.server;
    }
    EXPECT_EQ(Network::Reachability(), c.expected) << static_cast<int>(c.mode) << " " << c.server;
    EXPECT_EQ(Network::IsReachable(), c.expected != NetworkReachability::NotReachable);
  }
}

TEST_F(NetworkTest, AutoOnARemoteServerAsksTheInterfaces) {
  Use(ReachabilityMode::Auto, "https://game.example/");
  auto probed = Network::Probe();
  EXPECT_NE(probed, NetworkReachability::ReachableViaCarrierDataNetwork);  // a desktop cannot tell
  // Compared with the earlier probe, not a constant, so the interfaces must not change in between.
  EXPECT_EQ(Network::Reachability(), probed);
}

}  // namespace
