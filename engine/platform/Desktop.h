#pragma once
// Hand-offs to the desktop: opening a web address in the user's browser.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Desktop {
 public:
  /// The longest address OpenUrl hands on: 8192 bytes, far beyond any page's address and far
  /// below what one argument of a new process may hold (128 KiB).
  static constexpr size_t kMaxUrlLength = 8192;

  /// Opens an http:// or https:// address with the desktop's opener (xdg-open), started directly
  /// with an argument vector, never through a shell. Any other scheme, an address with spaces or
  /// control characters, or one longer than kMaxUrlLength, is refused with an error log. Returns
  /// whether the opener was started; it runs on its own and the game does not wait for it.
  static bool OpenUrl(std::string_view url);

  /// True for the addresses OpenUrl accepts: "http://" or "https://" in any case, then a host,
  /// no byte at or below the space, no DEL, at most kMaxUrlLength bytes. The one check of an
  /// address to be opened; the game's settings use it for their link.
  static bool IsOpenableUrl(std::string_view url);

  /// Reaps openers that have exited. Called once per frame by the frame loop; cheap when idle.
  static void Poll();

  /// Test seam: when set, OpenUrl passes the argument vector here instead of starting a process;
  /// the hook's result is OpenUrl's. An empty function restores real spawning.
  using SpawnHook = std::function<bool(const std::vector<std::string>& argv)>;
  static void SetSpawnHook(SpawnHook hook);
};

}  // namespace Engine
