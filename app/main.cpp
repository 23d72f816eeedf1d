// The game's executable: options, then the boot scene, headless or in a window.
//
//   bossrush [--headless] [--data-dir DIR] [--config FILE] [--seed N] [--frames N | --seconds S]
//            [--input FILE] [--screenshot FILE]
//
// Exit codes: 0 done (also when SIGTERM or SIGINT ended the run, once its saves are written), 1 the
// window or the screenshot failed, 2 a bad option or input script.

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "battle/Layers.h"
#include "content/Content.h"
#include "content/boot/BootScene.h"
#include "engine/core/Application.h"
#include "engine/core/HeadlessClock.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"
#include "engine/window/InputScript.h"
#include "engine/window/Window.h"
#include "services/settings/GameSettings.h"

namespace {

constexpr const char* kUsage =
    "usage: bossrush [options]\n"
    "  --headless         run without a window (fixed 1/60 s frames, nothing drawn or heard)\n"
    "  --data-dir DIR     keep the game's files in DIR instead of $XDG_DATA_HOME/BossRush\n"
    "  --config FILE      settings that override the shipped ones (content/settings.json)\n"
    "  --seed N           seed of the game's random numbers (default 0)\n"
    "  --frames N         stop after N frames (at most a day of them: 5184000)\n"
    "  --seconds S        stop after S seconds, at most 86400 (simulated when headless, real in a window)\n"
    "  --input FILE       a timed script of taps and button presses, lines like \"1.5 tap 540 960\"\n"
    "                     or \"2.0 button Start\" (seconds, screen pixels from the bottom left)\n"
    "  --screenshot FILE  write a PNG of the window at the end (not with --headless)\n";

// The longest run the options accept: a day, of seconds or of headless frames. Beyond it a run
// would in practice never end (and 1e300 seconds no longer counts as frames at all).
constexpr double kMaxSeconds = 24 * 60 * 60;
constexpr int kMaxFrames = static_cast<int>(kMaxSeconds) * 60;

struct Options {
  bool headless = false;
  std::string dataDir, config, input, screenshot;
  std::uint64_t seed = 0;
  int frames = -1;
  double seconds = -1;
};

int Usage(const std::string& problem) {
  std::cerr << "bossrush: " << problem << "\n" << kUsage;
  return 2;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      out = static_cast<T>(std::stod(std::string(text), &used));
      return used == text.size() && std::isfinite(out) && out >= 0;
    } catch (...) {
      return false;
    }
  } else {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
  }
}

// Reads the options; the exit code in `exit` when they are wrong or help was asked for.
std::optional<Options> Parse(int argc, char** argv, int& exit) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      exit = 0;
      return std::nullopt;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--data-dir" || arg == "--config" || arg == "--input" || arg == "--screenshot") {
      if (!value(v) || v.empty()) return exit = Usage(std::string(arg) + " needs a path"), std::nullopt;
      (arg == "--data-dir" ? o.dataDir : arg == "--config" ? o.config : arg == "--input" ? o.input : o.screenshot) = v;
    } else if (arg == "--seed") {
      if (!value(v) || !ParseNumber(v, o.seed)) return exit = Usage("--seed needs a whole number"), std::nullopt;
    } else if (arg == "--frames") {
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0 || o.frames > kMaxFrames)
        return exit = Usage("--frames needs a whole number of frames from 0 to " + std::to_string(kMaxFrames)),
               std::nullopt;
    } else if (arg == "--seconds") {
      if (!value(v) || !ParseNumber(v, o.seconds) || o.seconds > kMaxSeconds)
        return exit = Usage("--seconds needs a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds))),
               std::nullopt;
    } else {
      return exit = Usage("unknown option \"" + std::string(arg) + "\""), std::nullopt;
    }
  }
  if (o.frames >= 0 && o.seconds >= 0) return exit = Usage("give --frames or --seconds, not both"), std::nullopt;
  if (o.headless && !o.screenshot.empty())
    return exit = Usage("--screenshot needs the window; leave out --headless (xvfb-run gives a display without a screen)"),
           std::nullopt;
  return o;
}

// Headless, SIGTERM and SIGINT end the run as closing the window does: the frame loop stops and
// the exit waits for the pending saves. (In a window the window's own handling turns them into
// a quit.)
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

void QuitOnStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  int exit = 0;
  std::optional<Options> options = Parse(argc, argv, exit);
  if (!options) return exit;
  const Options& o = *options;

  std::optional<Engine::InputScript> script;
  if (!o.input.empty()) {
    std::string error;
    script = Engine::InputScript::Load(o.input, error);
    if (!script) {
      std::cerr << "bossrush: " << error << "\n";
      return 2;
    }
  }

  if (o.headless) QuitOnStopSignals();

  Engine::AppOptions app;
  app.headless = o.headless;
  app.seed = o.seed;
  Engine::Application::Init(app);
  // The game names itself and its object layers to the engine.
  Engine::Files::SetAppFolder("BossRush");
  Engine::Http::SetUserAgent("BossRush");
  Game::DefineLayers();
  if (!o.dataDir.empty()) Engine::Files::SetDataDir(o.dataDir);
  // Before anything can log: the settings, the scenes and the window all may.
  Content::OpenSessionLog();
  Game::Settings::Initialize(o.config.empty() ? std::nullopt : std::optional<std::filesystem::path>(o.config));

  Content::RegisterAll();
  Engine::SceneManager::SubscribeActiveSceneChanged([](Engine::Scene*, Engine::Scene* next) {
    std::cerr << "scene: " << (next ? next->path() : std::string("(none)")) << std::endl;
  });
  Engine::SceneManager::LoadScene(Content::BootScenePath());

  int code = 0;
  if (o.headless) {
    float step = app.fixedFrameStep;
    long frames = o.frames >= 0 ? o.frames : o.seconds >= 0 ? std::lround(o.seconds / step) : -1;
    // Simulated frames run far faster than a server answers or a disk syncs: while a request or
    // a file write is on its way, frames follow the real clock, so waits for a reply or a saved
    // file and time-outs last what they do in a window.
    Engine::HeadlessClock clock(step);
    for (long f = 0; (frames < 0 || f < frames) && !Engine::Application::quitRequested() && !stopSignal; ++f) {
      if (script) script->Advance(static_cast<double>(f) * step);
      Engine::Application::Step();
      clock.AfterFrame(Engine::Http::ActiveCount() > 0 || !Engine::FileWriter::Idle());
    }
  } else {
    Engine::WindowOptions window;
    window.title = "Boss Rush";
    if (!Engine::Window::Open(window)) {
      Engine::Application::Reset();
      return 1;
    }
    Engine::WindowRunOptions run;
    run.frames = o.frames;
    run.seconds = static_cast<float>(o.seconds);
    run.screenshot = o.screenshot;
    if (script) run.beforeFrame = [&](double seconds) { script->Advance(seconds); };
    code = Engine::Window::Run(run);
    Engine::Application::Reset();
    Engine::Window::Close();
    return code;
  }
  Engine::Application::Reset();
  return code;
}
