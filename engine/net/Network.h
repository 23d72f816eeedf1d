#pragma once
// Whether the game can hope to reach its server. The request client checks this before sending and
// the menu's connectivity watcher switches to offline play on it.

#include <optional>

namespace Engine {

/// How the device reaches the network. The numbers are part of the game's vocabulary.
enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class Network {
 public:
  /// The current reachability: a test's Force wins, then the "reachability" setting ("none",
  /// "reachable"), and with "auto" a probe of the network interfaces (see Probe). Cheap enough to
  /// call every frame: the probe's answer is reused for half a second.
  static NetworkReachability Reachability();

  /// Reachability() != NotReachable.
  static bool IsReachable();

  /// The probe behind "auto": ReachableViaLocalAreaNetwork when an interface other than loopback is
  /// up and running with an address, or when the configured server lives on this machine
  /// (127.x.x.x, ::1, localhost); otherwise NotReachable. A desktop cannot tell a carrier network
  /// from a local one, so it never answers ReachableViaCarrierDataNetwork. Not cached.
  static NetworkReachability Probe();

  /// Test seam: pins the answer of Reachability() (empty to go back to the setting and probe).
  static void Force(std::optional<NetworkReachability> reachability);
};

}  // namespace Engine
