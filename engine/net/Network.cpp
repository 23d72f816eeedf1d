/*
 * Answers whether the game's server can be hoped for, judging only from local state and sending
 * nothing over the network. One function-local state holds the forced answer, the configured mode,
 * the server address and the last probe. Reachability goes through them in that order and probes
 * only when the first two leave the question open. The state has no lock, so calls belong on one
 * thread.
 */
#include "engine/net/Network.h"

#include <chrono>
#include <string>
#include <string_view>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>


namespace Engine {
namespace {

struct NetworkState {
  std::optional<NetworkReachability> forced;
  ReachabilityMode mode = ReachabilityMode::Auto;
  std::string server;  // the game's server address, as configured
  std::optional<NetworkReachability> probed;
  std::chrono::steady_clock::time_point probedAt;
  std::string probedFor;  // the server address the cached answer was probed for
};

NetworkState& State() {
  static NetworkState state;
  return state;
}

// At 60 frames a second one probe serves about 30 frames.
constexpr auto kProbeReuse = std::chrono::milliseconds(500);

bool HasRunningInterface() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    // An interface entry may carry no address, so the pointer is checked before the family is
    // read.
    if (!i->ifa_addr) continue;
    int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = i->ifa_flags;
    found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return found;
}

// The host part of "scheme://host[:port]/...", without brackets for IPv6.
std::string_view HostOf(std::string_view url) {
  auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  url.remove_prefix(scheme + 3);
  // The authority is cut off first, so an '@' or ':' in the path or query cannot be taken for part
  // of the host.
  url = url.substr(0, url.find_first_of("/?#"));
  if (auto at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
  // For "[::1]:80" the bracket is found at 4, so three characters from index 1 give "::1".
  if (!url.empty() && url.front() == '[') return url.substr(1, url.find(']') - 1);
  return url.substr(0, url.find(':'));
}

bool IsLoopbackHost(std::string_view host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

NetworkReachability Network::Probe() {
  // A development server on this machine is reachable even on a machine without a network.
  if (IsLoopbackHost(HostOf(State().server))) return NetworkReachability::ReachableViaLocalAreaNetwork;
  return HasRunningInterface() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

NetworkReachability Network::Reachability() {
  auto& s = State();
  if (s.forced) return *s.forced;
  switch (s.mode) {
    case ReachabilityMode::None: return NetworkReachability::NotReachable;
    case ReachabilityMode::Reachable: return NetworkReachability::ReachableViaLocalAreaNetwork;
    case ReachabilityMode::Auto: break;
  }
  auto now = std::chrono::steady_clock::now();
  const std::string& server = s.server;
  // A changed server address forces a new probe even within the reuse time, since a loopback
  // server changes the answer.
  if (!s.probed || now - s.probedAt >= kProbeReuse || s.probedFor != server) {
    s.probed = Probe();
    s.probedAt = now;
    s.probedFor = server;
  }
  return *s.probed;
}

bool Network::IsReachable() { return Reachability() != NetworkReachability::NotReachable; }

void Network::Configure(ReachabilityMode mode, std::string serverAddress) {
  auto& s = State();
  s.mode = mode;
  s.server = std::move(serverAddress);
}

void Network::Force(std::optional<NetworkReachability> reachability) { State().forced = reachability; }

}  // namespace Engine
