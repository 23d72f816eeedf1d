// Memory figures: the peak resident memory of the game playing a whole stage A battle in its real
// window, beside a bare SDL window with a renderer of the same size on the same display.
//
//   xvfb-run -a bench_memory        target: the game within 32 MiB of the bare window
//
// Each side runs in a child process of its own, and its peak is the larger of wait4's ru_maxrss
// and the last VmHWM read from /proc while it ran:
//   - the bare window: bench_memory_window (SDL and nothing else linked), opening a window of the
//     game's size with a renderer asked for as the game asks (accelerated with vsync, else
//     software) at the game's logical size, clearing and presenting frames for a few seconds;
//   - the game: the `bossrush` executable offline, with a strong hero's record in a fresh data
//     folder and an input script that starts a run, takes the power strike and presses the attack
//     button until the bull falls; the game is stopped (SIGTERM, which SDL turns into a quit) as
//     soon as it leaves the battle's scene: after the win, when the loading scene with the shop
//     opens (after a loss, when the ended run goes back to the menu).
// Both children get the same SDL video driver; the game's renderer is read from its log and must be
// the bare window's. SDL_RENDER_DRIVER=software in the environment measures both with SDL's
// software renderer.
//
// A round runs the bare window, then the game, and prints both peaks; the figure is the median of
// the rounds' differences (three rounds unless told). One round can differ from the next by
// several MiB, mostly in what Mesa's llvmpipe compiles and which library pages come in with it.
//
// Options: --game PATH (another build of the game), --seconds S (how long the bare window
// presents frames), --rounds N.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/window/Window.h"
#include "services/files/UserFile.h"
#include "services/settings/GameSettings.h"
#include "services/state/PlayerData.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kBudgetMiB = 32;
constexpr double kBattleLimitSeconds = 240;  // the whole run, boot included; a battle takes well under

double MiB(long kib) { return static_cast<double>(kib) / 1024.0; }

// ---- children ----

struct Child {
  pid_t pid = -1;
  int out = -1;  // its standard output and error, line by line
  std::string pending;

  /// The next whole line, waiting until `deadline`; nothing once the child closed its end or the
  /// time is up.
  std::optional<std::string> Line(Clock::time_point deadline) {
    for (;;) {
      if (auto at = pending.find('\n'); at != std::string::npos) {
        std::string line = pending.substr(0, at);
        pending.erase(0, at + 1);
        return line;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return std::nullopt;
      pollfd p{out, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[4096];
      ssize_t n = read(out, buffer, sizeof buffer);
      if (n <= 0) return std::nullopt;
      pending.append(buffer, static_cast<size_t>(n));
    }
  }

  /// Waits for the end; its peak resident memory in KiB, or -1 when it did not exit cleanly.
  long Wait(int* exitStatus = nullptr) {
    if (out >= 0) close(out);
    out = -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    if (exitStatus) *exitStatus = status;
    return usage.ru_maxrss;
  }
};

Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment) {
  Child child;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return child;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
  posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 2);
  posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
  std::vector<std::string> argStore = args;
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore(extraEnvironment);
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const auto& extra : extraEnvironment)
      replaced |= entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
    if (!replaced) envStore.push_back(entry);
  }
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  close(pipeEnds[1]);
  if (rc != 0) {
    std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(rc));
    close(pipeEnds[0]);
    return child;
  }
  child.pid = pid;
  child.out = pipeEnds[0];
  return child;
}

// ---- the game's battle ----

/// A fresh data folder holding an account and the cached record of a strong hero, so the
/// scripted player below beats the bull offline; the config and the input script beside it.
bool PrepareGame(const fs::path& dir) {
  fs::create_directories(dir / "data");
  Game::Settings::Reset();  // the save cache's key
  if (!Game::UserFile::Write(dir / "data" / "user.dat", {"u-bench", "a-bench"})) return false;
  const std::string record =
      R"({"Result":"Accepted","UTC":"1700000000","Save":{"Souls":777,"Hp":9,"Mp":9,"Atk":9,"SkillAssault":4,)"
      R"("SkillUsing":4},"Record":null,"Config":null})";
  std::optional<std::string> cipher = Game::PlayerData::Encrypt(record);
  if (!cipher) return false;
  std::ofstream(dir / "data" / "game.dat") << *cipher;
  // The boot waits about 10.5 s for the network offline; every press repeats, landing whenever
  // its button is on screen: the run's start, the chooser's power strike and Go, the attack button,
  // and, should the hero fall, the lose screen's refusal of the continue and the end of the run.
  std::ofstream script(dir / "input.txt");
  char time[32];
  auto at = [&](double t, const char* what) {
    std::snprintf(time, sizeof time, "%.2f", t);
    script << time << " button " << what << "\n";
  };
  for (double t = 1; t < kBattleLimitSeconds; t += 0.5) {
    if (t < 40) at(t, "Start");  // only before the run could be over
    at(t + 0.1, "PowerUp");
    at(t + 0.2, "Go");
    at(t + 0.25, "Attack Button");
    at(t + 0.4, "No Thanks");
    at(t + 0.45, "Game Over");
  }
  return static_cast<bool>(script);
}

long VmHwmKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

struct GameFigures {
  long peakKiB = -1;
  long atBattleKiB = -1;  // the peak when the battle's scene opened
  long lastHwmKiB = -1;   // the peak when the battle's scene closed
  std::string renderer;
  std::string outcome;
  double battleSeconds = 0;
};

GameFigures PlayBattle(const std::string& game, const fs::path& dir, const std::string& driver) {
  GameFigures figures;
  Child child = Spawn({game, "--data-dir", (dir / "data").string(), "--config", BOSSRUSH_CONTENT_DIR "/offline.json",
                       "--input", (dir / "input.txt").string(), "--seconds", std::to_string(kBattleLimitSeconds)},
                      {"SDL_VIDEODRIVER=" + driver});
  if (child.pid < 0) return figures;
  const auto deadline = Clock::now() + std::chrono::duration<double>(kBattleLimitSeconds + 30);
  bool inBattle = false, stopped = false;
  Clock::time_point battleStart;
  std::vector<std::string> last;
  while (auto line = child.Line(std::chrono::time_point_cast<Clock::duration>(deadline))) {
    last.push_back(*line);
    if (last.size() > 20) last.erase(last.begin());
    if (auto at = line->find("renderer "); at != std::string::npos && line->find("Window:") != std::string::npos)
      figures.renderer = line->substr(at + 9, line->find(',', at) - at - 9);
    if (line->find("WalkLose.Run") != std::string::npos) figures.outcome = "lost";
    if (line->rfind("scene: ", 0) != 0) continue;
    if (*line == "scene: All Game/Scene/Battle A") {
      inBattle = true;
      battleStart = Clock::now();
      figures.atBattleKiB = VmHwmKiB(child.pid);
    } else if (inBattle) {
      // The battle is over and the game has moved on: stop it as a closed window would.
      figures.battleSeconds = std::chrono::duration<double>(Clock::now() - battleStart).count();
      figures.lastHwmKiB = VmHwmKiB(child.pid);
      if (figures.outcome.empty() && *line == "scene: All Game/Scene/Loading") figures.outcome = "won";
      kill(child.pid, SIGTERM);
      stopped = true;
      break;
    }
  }
  if (!stopped) {
    kill(child.pid, SIGKILL);
    std::fprintf(stderr, "the game did not finish the stage A battle within %.0f s; its last lines:\n",
                 kBattleLimitSeconds);
    for (const auto& l : last) std::fprintf(stderr, "  %s\n", l.c_str());
  }
  // Read what is left so the game never blocks on a full pipe while it shuts down.
  while (child.Line(Clock::now() + std::chrono::seconds(10))) {
  }
  int status = 0;
  long peak = child.Wait(&status);
  if (stopped && WIFEXITED(status) && WEXITSTATUS(status) == 0)
    figures.peakKiB = std::max({peak, figures.atBattleKiB, figures.lastHwmKiB});
  else if (stopped) std::fprintf(stderr, "the game ended with status %d\n", status);
  return figures;
}

struct BareFigures {
  long peakKiB = -1;
  std::string driver, renderer;
};

BareFigures RunBareWindow(double seconds) {
  const Engine::WindowOptions window;  // the game's window and screen
  BareFigures figures;
  Child bare = Spawn({BARE_WINDOW_BIN, std::to_string(window.width), std::to_string(window.height),
                      std::to_string(window.logicalWidth), std::to_string(window.logicalHeight), std::to_string(seconds)},
                     {});
  if (bare.pid < 0) return figures;
  long hwm = -1;
  while (auto line = bare.Line(Clock::now() + std::chrono::seconds(static_cast<int>(seconds) + 30))) {
    char d[64] = {}, r[64] = {};
    if (std::sscanf(line->c_str(), "driver %63s renderer %63s vmhwm_kib %ld", d, r, &hwm) == 3)
      figures.driver = d, figures.renderer = r;
    else
      std::fprintf(stderr, "%s\n", line->c_str());
  }
  int status = 0;
  long peak = std::max(bare.Wait(&status), hwm);
  if (!figures.driver.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0) figures.peakKiB = peak;
  return figures;
}

GameFigures RunGame(const std::string& game, const std::string& driver) {
  std::string pattern = (fs::temp_directory_path() / "bossrush-memory-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  const fs::path dir = pattern;
  GameFigures g = PrepareGame(dir) ? PlayBattle(game, dir, driver) : GameFigures{};
  std::error_code ec;
  fs::remove_all(dir, ec);
  return g;
}

long Median(std::vector<long> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::string game = BOSSRUSH_BIN;
  double seconds = 5;
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--game" && i + 1 < argc) {
      game = argv[++i];
    } else if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: bench_memory [--game PATH] [--seconds S] [--rounds N]   (under a display: xvfb-run -a)\n");
      return 2;
    }
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "bench_memory needs a display: run it under xvfb-run -a\n");
    return 1;
  }

  const Engine::WindowOptions window;
  std::vector<long> bares, games;
  std::string driver, renderer;
  for (int round = 1; round <= rounds; ++round) {
    // The bare window first: its driver and renderer are the ones the game must use.
    BareFigures bare = RunBareWindow(seconds);
    if (bare.peakKiB < 0) {
      std::fprintf(stderr, "the bare window did not run\n");
      return 1;
    }
    if (round == 1) {
      driver = bare.driver, renderer = bare.renderer;
      std::printf("video driver %s, renderer %s, window %d x %d, game screen %d x %d\n", driver.c_str(),
                  renderer.c_str(), window.width, window.height, window.logicalWidth, window.logicalHeight);
    }
    GameFigures g = RunGame(game, driver);
    if (g.peakKiB < 0) return 1;
    if (g.renderer != renderer) {
      std::printf("the game drew with renderer \"%s\", the bare window with \"%s\": the figures do not compare\n",
                  g.renderer.c_str(), renderer.c_str());
      return 1;
    }
    bares.push_back(bare.peakKiB);
    games.push_back(g.peakKiB);
    std::printf("round %d: bare window %.1f MiB (%.0f s of frames), game %.1f MiB (stage A %s in %.0f s; %.1f MiB "
                "when the battle opened), difference %.1f MiB\n",
                round, MiB(bare.peakKiB), seconds, MiB(g.peakKiB), g.outcome.empty() ? "ended" : g.outcome.c_str(),
                g.battleSeconds, MiB(g.atBattleKiB), MiB(g.peakKiB - bare.peakKiB));
    std::fflush(stdout);
  }

  // Both sides of a round meet the same caches, so the figure is the median of the rounds'
  // differences.
  std::vector<long> differences;
  for (size_t i = 0; i < games.size(); ++i) differences.push_back(games[i] - bares[i]);
  std::printf("bare_window_peak_rss_mib   %8.1f   (median of %d rounds)\n", MiB(Median(bares)), rounds);
  std::printf("game_battle_peak_rss_mib   %8.1f   (median of %d rounds)\n", MiB(Median(games)), rounds);
  const double difference = MiB(Median(differences));
  std::printf("difference_mib             %8.1f   median of the rounds' differences; budget %.0f MiB: %s\n",
              difference, kBudgetMiB, difference <= kBudgetMiB ? "within" : "over");
  return 0;
}
