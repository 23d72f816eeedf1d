#pragma once
// Test helpers for a window that the player sends away (minimises or hides) and brings back. SDL's
// offscreen video driver gives a real window and event queue without a display; the desktop's
// minimise and restore are put into the queue as the desktop would send them, and SDL's dummy
// audio driver gives a real device.

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace test {

/// How long a test may wait on the wall clock before it calls itself hung: far above any run
/// however slow the machine (each wait ends by what the game does long before).
inline constexpr auto kWindowHung = std::chrono::minutes(4);

/// The id of the one window that is open.
inline Uint32 WindowId() {
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_GetWindowFromID(id)) return id;
  return 0;
}

inline void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = WindowId();
  SDL_PushEvent(&e);
}

/// The audio device the window opened (0 when none).
inline SDL_AudioDeviceID OpenDevice() {
  for (SDL_AudioDeviceID id = 1; id < 64; ++id)
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
  return 0;
}

/// Made just after the event that sends the window away was put into the queue: brings the window
/// back from another thread `away` after the window is known to have taken that event in (the time
/// the player was gone). A mark put into the queue behind that event tells when it was taken in,
/// as the window takes its events in order; if a frame began by then, or the sound still plays, the
/// game did not stand still: the window comes back at once, and Quiet() says false. `gone`, when
/// given, is called on that thread as soon as the window is known to be away: what the world
/// outside does meanwhile, such as a server's answer. The time it takes is part of the away, so it
/// may wait to do something partway into it; the window comes back once `gone` has returned and
/// `away` has passed.
class Restorer {
 public:
  using Clock = std::chrono::steady_clock;

  Restorer(SDL_AudioDeviceID device, Uint8 show, std::chrono::milliseconds away, const std::atomic<int>& frames,
           std::function<void()> gone = {})
      : thread_([this, device, show, away, &frames, from = frames.load(), gone = std::move(gone)] {
          SDL_Event mark{};
          mark.type = SDL_USEREVENT;
          SDL_PushEvent(&mark);
          auto marked = [] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT) > 0; };
          const auto hung = Clock::now() + kWindowHung;
          while (marked() && frames.load() == from && Clock::now() < hung)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          stood_ = !marked() && frames.load() == from;
          quiet_ = stood_ && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_PAUSED;
          if (quiet_) {
            const auto goneAt = Clock::now();
            if (gone) gone();
            std::this_thread::sleep_until(goneAt + away);
          }
          shownAt_ = Clock::now();
          PushWindowEvent(show);
        }) {}
  ~Restorer() { Join(); }
  Restorer(const Restorer&) = delete;
  Restorer& operator=(const Restorer&) = delete;

  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  /// After Join: whether no frame ran once the window had gone, whether its sound was paused
  /// too, and when the window was shown again.
  bool StoodStill() const { return stood_; }
  bool Quiet() const { return quiet_; }
  Clock::time_point ShownAt() const { return shownAt_; }

 private:
  std::atomic<bool> stood_{false}, quiet_{false};
  Clock::time_point shownAt_;
  std::thread thread_;
};

}  // namespace test
