#pragma once
// Whether the game can hope to reach its server. The request client checks this before sending and
// the menu's connectivity watcher switches to offline play on it.

#include <optional>
#include <string>

namespace Engine {

/// How the device reaches the network. The numbers are part of the game's vocabulary.
enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

/// How Reachability() decides when no test forces it.
enum class ReachabilityMode {
  Auto,       ///< probe the device's network interfaces
  None,       ///< always not reachable (offline play)
  Reachable,  ///< always reachable
};

class Network {
 public:
  /// The current reachability: a test's Force wins, then the configured mode (None, Reachable),
  /// and with Auto a probe of the network interfaces (see Probe). Cheap enough to call every
  /// frame: the probe's answer is reused for half a second.
  static NetworkReachability Reachability();

  /// Reachability() != NotReachable.
  static bool IsReachable();

  /// The probe behind "auto": ReachableViaLocalAreaNetwork when an interface other than loopback is
  /// up and running with an address, or when the configured server lives on this machine
  /// (127.x.x.x, ::1, localhost); otherwise NotReachable. A desktop cannot tell a carrier network
  /// from a local one, so it never answers ReachableViaCarrierDataNetwork. Not cached.
  static NetworkReachability Probe();

  /// How reachability is decided, and the address of the game's server (whose host the probe
  /// looks at). The game hands these over from its settings; until then Auto and no server.
  static void Configure(ReachabilityMode mode, std::string serverAddress);

  /// Test seam: pins the answer of Reachability() (empty to go back to the setting and probe).
  static void Force(std::optional<NetworkReachability> reachability);
};

}  // namespace Engine
