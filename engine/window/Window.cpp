#include "engine/window/Window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/ImageEffect.h"
#include "engine/window/Png.h"
#include "engine/window/SdlAudio.h"
#include "engine/window/SdlSurface.h"
#include "engine/window/WindowDraw.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The desktop libraries under SDL keep a few allocations for the life of the process: the D-Bus
// connection made at start-up, and the X11 shared-memory framebuffer that the software renderer
// makes at its first present. The leak checker of sanitizer builds is not to count them.
class DesktopLibraryAllocations {
 public:
  DesktopLibraryAllocations() {
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();
#endif
  }
  ~DesktopLibraryAllocations() {
#ifdef __SANITIZE_ADDRESS__
    __lsan_enable();
#endif
  }
  DesktopLibraryAllocations(const DesktopLibraryAllocations&) = delete;
  DesktopLibraryAllocations& operator=(const DesktopLibraryAllocations&) = delete;
};

}  // namespace

namespace Engine {
namespace {

class WindowSystem final : public EngineSystem {
 public:
  void OnDraw() override { Window::Present(); }
  void OnSceneChanged() override;
};

struct WindowState {
  bool open = false;
  bool closing = false;
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool softwareRenderer = false;  // SDL's own, on the CPU
  bool audioInit = false;
  std::unordered_map<SDL_FingerID, int> fingers;
  // Presses that landed in the bars beside the game's picture, with all that follows them.
  std::unordered_set<SDL_FingerID> fingersOffPicture;
  bool buttonsOffPicture[3] = {false, false, false};
  WindowSystem system;
  FrameDrawer drawer;
  std::chrono::steady_clock::time_point start;
  // Minimised or hidden: the game stands still, as an app in a phone's background does.
  bool suspended = false;
  bool resumed = false;  // shown again since the last frame
  std::chrono::steady_clock::time_point suspendedAt;
  std::chrono::steady_clock::duration timeSuspended{};  // in all, since the window opened
};

WindowState& W() {
  static WindowState w;
  return w;
}

// The texts and pictures the window holds were drawn by the scene that is gone: they go at the
// change, before the new scene draws its own, rather than a few seconds into it.
void WindowSystem::OnSceneChanged() { SdlSurface::DropAll(); }

// Window pixels to the game's screen, origin bottom left.
Vec2 ToGame(float logicalX, float logicalY) {
  auto& o = W().options;
  float x = std::clamp(logicalX, 0.f, static_cast<float>(o.logicalWidth - 1));
  float y = std::clamp(logicalY, 0.f, static_cast<float>(o.logicalHeight - 1));
  return {x, static_cast<float>(o.logicalHeight) - y};
}

// A touch on the game's screen. The renderer has already made the touch's 0..1 place relative
// to the game's picture (and clamped it there).
Vec2 FingerToGame(float nx, float ny) {
  auto& o = W().options;
  return ToGame(nx * static_cast<float>(o.logicalWidth), ny * static_cast<float>(o.logicalHeight));
}

int Button(Uint8 sdl) { return sdl == SDL_BUTTON_LEFT ? 0 : sdl == SDL_BUTTON_RIGHT ? 1 : sdl == SDL_BUTTON_MIDDLE ? 2 : -1; }

// Whether a point of the window lies on the game's picture rather than in the bars that a
// resized window shows beside or above it.
bool OnPicture(int windowX, int windowY) {
  auto& w = W();
  float lx = 0, ly = 0;
  SDL_RenderWindowToLogical(w.renderer, windowX, windowY, &lx, &ly);
  return lx >= 0 && ly >= 0 && lx < static_cast<float>(w.options.logicalWidth) &&
         ly < static_cast<float>(w.options.logicalHeight);
}

// Sees every event before the renderer rescales it (and clamps touches to the picture): a press
// in the bars is dropped, and so are the moves and the release that belong to it, so a click
// beside the picture taps nothing instead of the screen's edge.
int SDLCALL DropPressesOffPicture(void*, SDL_Event* e) {
  auto& w = W();
  if (!w.renderer) return 1;
  switch (e->type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = Button(e->button.button);
      if (e->button.which == SDL_TOUCH_MOUSEID || b < 0) return 1;
      bool& off = w.buttonsOffPicture[b];
      if (e->type == SDL_MOUSEBUTTONDOWN) off = !OnPicture(e->button.x, e->button.y);
      bool drop = off;
      if (e->type == SDL_MOUSEBUTTONUP) off = false;
      return drop ? 0 : 1;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      SDL_FingerID id = e->tfinger.fingerId;
      if (e->type == SDL_FINGERDOWN) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w.window, &ww, &wh);
        if (!OnPicture(static_cast<int>(e->tfinger.x * static_cast<float>(ww)),
                       static_cast<int>(e->tfinger.y * static_cast<float>(wh))))
          w.fingersOffPicture.insert(id);
      }
      if (!w.fingersOffPicture.count(id)) return 1;
      if (e->type == SDL_FINGERUP) w.fingersOffPicture.erase(id);
      return 0;
    }
    default: return 1;
  }
}

// A minimised or hidden window suspends the game and silences it; shown again, it goes on where
// it stood: the time away counts for no clock of the game, only for the device's own. Focus alone
// changes nothing.
void Suspend(bool suspended) {
  auto& w = W();
  if (suspended == w.suspended) return;
  w.suspended = suspended;
  auto now = std::chrono::steady_clock::now();
  if (suspended) {
    w.suspendedAt = now;
  } else {
    w.timeSuspended += now - w.suspendedAt;
    w.resumed = true;
  }
  SdlAudio::Suspend(suspended);
  Debug::Log(suspended ? "Window: hidden, the game is suspended" : "Window: shown, the game goes on");
}

int FingerId(SDL_FingerID id, bool release) {
  auto& f = W().fingers;
  auto it = f.find(id);
  int n;
  if (it != f.end()) {
    n = it->second;
  } else {
    // The smallest id that no finger on the glass holds.
    n = 0;
    for (bool taken = true; taken; ++n) {
      taken = false;
      for (auto& [k, v] : f) taken |= v == n;
      if (!taken) break;
    }
    f[id] = n;
  }
  if (release) f.erase(id);
  return n;
}

}  // namespace

bool Window::Open(const WindowOptions& options) {
  auto& w = W();
  if (w.open) return true;
  w.options = options;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touches arrive as touches; the mouse events SDL would make from them are ignored below.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  int started;
  {
    DesktopLibraryAllocations kept;
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (started != 0) {
    Debug::LogError(std::string("Cannot start the window system: ") + SDL_GetError() +
                    ". Run with --headless, or give the game a display (DISPLAY, or xvfb-run).");
    return false;
  }
  if (options.audio) w.audioInit = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (TTF_Init() != 0) Debug::LogWarning(std::string("SDL_ttf failed to start: ") + TTF_GetError());
  w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    Debug::LogError(std::string("Cannot open the window: ") + SDL_GetError());
    Close();
    return false;
  }
  if (!options.softwareRenderer)
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) {
    Debug::LogError(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_RendererInfo info{};
  w.softwareRenderer = SDL_GetRendererInfo(w.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_RenderSetLogicalSize(w.renderer, options.logicalWidth, options.logicalHeight);
  SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_BLEND);
  SDL_SetEventFilter(&DropPressesOffPicture, nullptr);
  SdlSurface::Open({options.logicalWidth, options.logicalHeight, options.fontPath, w.softwareRenderer});
  Debug::Log("Window: " + std::to_string(options.width) + " x " + std::to_string(options.height) + ", renderer " +
             rendererName() + ", game screen " + std::to_string(options.logicalWidth) + " x " +
             std::to_string(options.logicalHeight));

  w.open = true;
  w.start = std::chrono::steady_clock::now();
  Input::SetScreenSize(options.logicalWidth, options.logicalHeight);
  auto sinceOpen = [] { return std::chrono::steady_clock::now() - W().start; };
  Application::SetRealClock([sinceOpen] { return std::chrono::duration<double>(sinceOpen() - W().timeSuspended).count(); },
                            [sinceOpen] { return std::chrono::duration<double>(sinceOpen()).count(); });
  Application::AddSystem(&w.system);
  AdService::SetWindowed(true);
  ImageEffects::SetSupported(true);
  if (w.audioInit) AudioSystem::SetBackend(SdlAudio::Open());
  return true;
}

void Window::Close() {
  auto& w = W();
  Application::RemoveSystem(&w.system);
  if (w.open) {
    AdService::SetWindowed(false);
    Application::SetRealClock(nullptr);
  }
  AudioSystem::SetBackend(nullptr);
  SDL_SetEventFilter(nullptr, nullptr);
  ImageEffects::SetSupported(false);
  SdlSurface::Close();
  if (w.renderer) SDL_DestroyRenderer(w.renderer);
  if (w.window) SDL_DestroyWindow(w.window);
  w.renderer = nullptr;
  w.window = nullptr;
  if (TTF_WasInit()) TTF_Quit();
  SDL_Quit();
  w.open = false;
  w.closing = false;
  w.audioInit = false;
  w.fingers.clear();
  w.fingersOffPicture.clear();
  for (bool& off : w.buttonsOffPicture) off = false;
  w.suspended = w.resumed = false;
  w.timeSuspended = {};
}

bool Window::isOpen() { return W().open; }

Vec2 Window::logicalSize() {
  return {static_cast<float>(W().options.logicalWidth), static_cast<float>(W().options.logicalHeight)};
}

std::string Window::rendererName() {
  SDL_RendererInfo info{};
  if (!W().renderer || SDL_GetRendererInfo(W().renderer, &info) != 0) return {};
  return info.name;
}

bool Window::PumpEvents() {
  auto& w = W();
  if (!w.open) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        w.closing = true;
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: Suspend(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN: Suspend(false); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = Button(e.button.button);
        if (b < 0) break;
        Vec2 p = ToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (w.drawer.HandleAdvertPointer(p, down)) break;
        if (down) Input::QueuePointerDown(p, b);
        else Input::QueuePointerUp(p, b);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::QueuePointerMove(ToGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        Vec2 p = FingerToGame(e.tfinger.x, e.tfinger.y);
        bool up = e.type == SDL_FINGERUP;
        int id = FingerId(e.tfinger.fingerId, up);
        if (e.type != SDL_FINGERMOTION && w.drawer.HandleAdvertPointer(p, e.type == SDL_FINGERDOWN)) break;
        Input::QueueTouch(id, p, e.type == SDL_FINGERDOWN ? TouchPhase::Began : up ? TouchPhase::Ended : TouchPhase::Moved);
        break;
      }
      default: break;
    }
  }
  return !w.closing;
}

void Window::Present() {
  auto& w = W();
  if (!w.open) return;
  SdlSurface::BeginFrame();
  SdlSurface::Draw(w.drawer, w.renderer, logicalSize());
  // Copies of textures that nothing drew for a few seconds go.
  SdlSurface::DropUnusedTextures();
  DesktopLibraryAllocations kept;
  SDL_RenderPresent(w.renderer);
  SdlSurface::DropStaleTexts();
}

bool Window::SaveScreenshot(const std::filesystem::path& path) {
  auto& w = W();
  if (!w.open) {
    Debug::LogError("A screenshot needs the window; it is not open.");
    return false;
  }
  SdlSurface::Draw(w.drawer, w.renderer, logicalSize());
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(w.renderer, &width, &height);
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Read the whole output, bars included: what the player sees.
  SDL_Rect viewport;
  SDL_RenderGetViewport(w.renderer, &viewport);
  SDL_RenderSetLogicalSize(w.renderer, 0, 0);
  SDL_RenderSetViewport(w.renderer, nullptr);
  int ok = SDL_RenderReadPixels(w.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
  SDL_RenderSetLogicalSize(w.renderer, w.options.logicalWidth, w.options.logicalHeight);
  {
    DesktopLibraryAllocations kept;
    SDL_RenderPresent(w.renderer);
  }
  if (ok != 0) {
    Debug::LogError(std::string("Cannot read the window's pixels: ") + SDL_GetError());
    return false;
  }
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return Png::Write(path, width, height, pixels.data());
}

int Window::Run(const WindowRunOptions& options) {
  auto& w = W();
  if (!w.open) return 1;
  using Clock = std::chrono::steady_clock;
  SDL_DisplayMode mode{};
  int refresh = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(w.window), &mode) == 0 && mode.refresh_rate > 0
                    ? mode.refresh_rate
                    : 60;
  auto period = std::chrono::duration<double>(1.0 / refresh);
  auto begin = Clock::now();
  auto last = begin;
  const auto suspendedBefore = w.timeSuspended;
  int frames = 0;
  while (!Application::quitRequested()) {
    double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    if (options.frames >= 0 && frames >= options.frames) break;
    if (options.seconds >= 0 && elapsed >= options.seconds) break;
    auto frameStart = Clock::now();
    if (!PumpEvents()) break;
    if (w.suspended) {
      // No frame and no sound until the window comes back (or closes); transfers under way go on
      // meanwhile, and what they bring waits for the first frame back.
      SDL_WaitEventTimeout(nullptr, 100);
      Application::Away();
      continue;
    }
    // The input script keeps to the game's time: the time away does not count.
    double awake = elapsed - std::chrono::duration<double>(w.timeSuspended - suspendedBefore).count();
    if (options.beforeFrame) options.beforeFrame(awake);
    // The first frame back takes one display period, as the first frame of the run does.
    double dt = frames == 0 || w.resumed ? period.count() : std::chrono::duration<double>(frameStart - last).count();
    w.resumed = false;
    last = frameStart;
    Application::Step(static_cast<float>(dt));
    ++frames;
    // Vsync paces accelerated renderers; the software renderer is paced here.
    auto next = frameStart + std::chrono::duration_cast<Clock::duration>(period);
    if (Clock::now() < next) std::this_thread::sleep_until(next);
  }
  if (!options.screenshot.empty() && !SaveScreenshot(options.screenshot)) return 1;
  return 0;
}

}  // namespace Engine
