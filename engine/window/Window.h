#pragma once
// The SDL2 window backend: a resizable window that shows the game's screen, feeds mouse and touch
// into Input, draws the world (sorted renderers through the main camera), the interface and the
// advert placeholders, plays the mixer through SDL audio, and takes screenshots.
//
// The game's screen is `logicalWidth` x `logicalHeight` pixels (portrait 1080 x 1920); the
// window shows it scaled to fit, with bars where the shapes differ. Input arrives in the game's
// screen pixels with the origin at the bottom left, as Input documents; presses in the bars are
// ignored.
//
// Nothing here runs headless: the executable only opens a window without --headless.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

struct WindowOptions {
  /// The window's caption; the game gives its own name.
  std::string title = "Game";
  /// Window size in desktop pixels at start; the player may resize it.
  int width = 540;
  int height = 960;
  /// The game's screen.
  int logicalWidth = 1080;
  int logicalHeight = 1920;
  /// Draw with SDL's software renderer (also the fallback when no accelerated one opens).
  bool softwareRenderer = false;
  /// Open the audio device (the mixer stays on the null backend without one).
  bool audio = true;
  /// Font for every text; DejaVu Sans from fonts-dejavu-core by default.
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

struct WindowRunOptions {
  /// Stop after this many frames (< 0: no limit).
  int frames = -1;
  /// Stop after this many seconds of real time, time suspended included (< 0: no limit).
  float seconds = -1;
  /// Written at the end, after the last frame, when not empty.
  std::filesystem::path screenshot;
  /// Called before each frame's step with the seconds since the run began, less the time
  /// suspended (the input script).
  std::function<void(double)> beforeFrame;
};

class Window {
 public:
  /// Initialises SDL video (and audio), opens the window and its renderer, loads the font, and
  /// hooks the drawing into the frame loop. False, with an error logged, when that fails.
  static bool Open(const WindowOptions& options = {});
  /// Closes the window and shuts SDL down; the mixer goes back to the null backend.
  static void Close();
  static bool isOpen();

  /// Runs frames at the display's rate until the window closes, Application::Quit, or a limit.
  /// Each frame: pending window events into Input, then Application::Step with the clock's delta
  /// (capped by the application's maxDeltaTime); the frame loop's draw step draws. While the
  /// window is minimised or hidden no frame runs: the loop waits for window events and keeps
  /// the systems' work away going (Application::Away), and the first frame back takes one
  /// display period. Returns 0, or 1 when a screenshot could not be written.
  static int Run(const WindowRunOptions& options);

  /// Moves pending window events into Input (and the advert placeholder's buttons). A minimised
  /// or hidden window suspends the game (its sound paused, the real clock stopped; the device's
  /// clock runs on) until it is restored, maximised or shown again; losing the focus changes
  /// nothing. False once the window was asked to close.
  static bool PumpEvents();
  /// Draws the current state and shows it (the frame loop does this in its draw step).
  static void Present();
  /// Draws the current state and writes it as a PNG of the window's pixels.
  static bool SaveScreenshot(const std::filesystem::path& path);

  /// The game's screen size.
  static Vec2 logicalSize();
  /// Name of the SDL renderer in use ("software", "opengl", ...).
  static std::string rendererName();
};

}  // namespace Engine
