// Battle figures, all in CPU time of the frame thread: one frame of a battle (hero, test boss,
// soul pickups, physics), headless, with 20, 200 and 2000 pickups in flight; a whole minute of
// battle simulated frame by frame; the heap allocations of a frame; a frame and its allocations
// in the real battle scene of each stage of the stage table; the frames that change the scene into
// the menu and from battle to battle; and the peak memory of the process. Each figure is printed
// beside its goal:
//
//   a battle frame at most 25 us; a steady frame allocates nothing (median 0); the cost per
//   pickup at 2000 no more than 1.3 times the cost at 20; no scene change above 3 ms; 60 s of
//   battle in under 1 s; the benchmark process under 64 MiB at its peak
//
// The battle is the battle scene's hub and hero template against the test boss, played by the
// same scripted player as the battle tests: strike while the boss rests, teleport away from its
// attacks. A battle that ends is rebuilt outside the timing. bench/README.md says what each
// figure means.

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "bench/Allocations.h"
#include "bench/RunBenchmarks.h"
#include "battle/Hero.h"
#include "battle/ui/HeroHp.h"
#include "battle/ui/StageUI.h"
#include "battle/TimeScale.h"
#include "content/battle/BattleScene.h"
#include "content/battle/StageTable.h"
#include "content/battle_scenes/BattleScenes.h"
#include "content/battle_ui/BattleHud.h"
#include "content/menu/MenuScene.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/Network.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "services/settings/GameSettings.h"
#include "services/state/GameData.h"
#include "services/state/ServerCalls.h"
#include "support/TestBoss.h"

namespace {

using namespace Engine;

constexpr int kPickups = 20;  // the usual number in flight
constexpr float kFrame = 1.f / 60.f;

// The goals.
constexpr double kFrameGoalUs = 25;
constexpr double kPickupRatioGoal = 1.3;
constexpr double kSceneChangeGoalMs = 3;

/// CPU seconds of this thread: the one clock of every figure printed here.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

struct Battle {
  Game::Control* hub = nullptr;
  Game::MyHero::Hero* hero = nullptr;
  test::TestBoss* boss = nullptr;
  Game::StageUI* ui = nullptr;
  int frame = 0;

  bool Running() const { return hub && hub->battleState == Game::BattleState::Play; }
};

Battle Build() {
  Application::Reset();
  Random::InitState(7);
  Game::TimeScale::Reset();
  Battle b;
  GameObject::Create("GameData")->AddComponent<Game::GameData>()->reviveSkill = false;
  Content::DefineBattleLayers();
  b.hub = Content::BuildBattleHub();
  Application::Step(kFrame);
  test::MakeTestArena();
  // The battle's own HUD, set up as the stage does it; a boss that outlasts the measurement.
  b.ui = Content::BattleUi::BuildHud().ui;
  b.hub->ui = b.ui;
  b.ui->heroHp->max = 12;
  b.ui->heroMp->max = 5;
  b.ui->bossHp->max = b.ui->bossHp->current = 100000;
  b.ui->Init();
  b.ui->heroHp->Set(12);
  for (GameObject* go : GameObject::AllObjects())
    if (go->name() == "Hero" && !go->activeSelf() && go->transform()->parent()) {
      GameObject* copy = Instantiate(go, nullptr);
      copy->transform()->SetPosition({0, -3, 0});
      copy->SetActive(true);
      b.hero = copy->GetComponent<Game::MyHero::Hero>();
    }
  b.hub->hero = b.hero;
  b.boss = test::MakeTestBoss(nullptr, {0, 3});
  b.hub->boss = b.boss;
  Application::Step(kFrame);
  b.hub->battleStart = true;
  b.hub->battleTimer = Time::time();
  b.hub->battleState = Game::BattleState::Play;
  b.hero->SetEnabled(true);
  return b;
}

int LivePickups() {
  Game::Stage* stage = Game::Control::Stage();
  return stage && stage->effects ? stage->effects->childCount() : 0;
}

/// The scripted player, every fifth frame; and the pickups topped up to `pickups`.
void Drive(Battle& b, int pickups = kPickups) {
  if (b.frame++ % 5 == 0) {
    Camera* cam = Camera::main();
    Game::EnemyAction* a = b.boss->action.Get();
    float distance = Vec2::Distance(b.hero->Position(), b.boss->Position());
    bool threat = a && ((a == b.boss->swipe.Get() && distance < 4) || a == b.boss->dash.Get());
    Vec2 target = b.boss->Position();
    bool tap = !threat;
    if (threat && !b.hero->isAttack && !b.hero->isTeleport && b.ui->heroMp->current >= 2) {
      target = b.boss->Position() * -0.5f;
      if (Vec2::Distance(target, b.boss->Position()) < 4) target = target + Vec2{4, 0};
      tap = true;
    }
    if (tap && cam) {
      Vec3 s = cam->WorldToScreenPoint({target.x, target.y, 0});
      Input::QueuePointerDown({s.x, s.y});
      Input::QueuePointerUp({s.x, s.y});
    }
  }
  // One drop makes at most five pickups: drop until the count is reached.
  for (int live = LivePickups(); live < pickups; live = LivePickups())
    b.hub->GetSouls(pickups - live <= 1 ? 1 : 10 * (pickups - live), b.boss->transform()->position());
}

/// One frame, its heap allocations counted into `histogram`.
void CountedStep(bench::AllocationHistogram& histogram) {
  long before = bench::allocations.load(std::memory_order_relaxed);
  Application::Step(kFrame);
  histogram.Add(bench::allocations.load(std::memory_order_relaxed) - before);
}

// A frame with `range(0)` pickups in flight, after a second and a half of battle to reach them.
void BM_BattleFrame(benchmark::State& state) {
  Debug::SetEcho(false);
  const int pickups = static_cast<int>(state.range(0));
  Battle b = Build();
  for (int i = 0; i < 90; ++i) {
    Drive(b, pickups);
    Application::Step(kFrame);
  }
  bench::AllocationHistogram allocs;
  for (auto _ : state) {
    Drive(b, pickups);
    CountedStep(allocs);
    if (!b.Running()) {
      state.PauseTiming();
      b = Build();
      state.ResumeTiming();
    }
  }
  state.counters["pickups"] = LivePickups();
  state.counters["per_pickup"] = benchmark::Counter(static_cast<double>(state.iterations()) * pickups,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_median"] = static_cast<double>(allocs.Median());
  state.counters["allocs_mean"] = allocs.Mean();
  Application::Reset();
}
BENCHMARK(BM_BattleFrame)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_Battle60Seconds(benchmark::State& state) {
  Debug::SetEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    Battle b = Build();
    state.ResumeTiming();
    for (int i = 0; i < 3600; ++i) {
      Drive(b);
      Application::Step(kFrame);
      if (!b.Running()) {
        state.PauseTiming();
        b = Build();
        state.ResumeTiming();
      }
    }
  }
  Application::Reset();
}
BENCHMARK(BM_Battle60Seconds)->Unit(benchmark::kMillisecond);

/// Peak resident memory of this process so far, in MiB (Linux).
double PeakMebibytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

/// Median frame CPU time (us) with `pickups` in flight over `frames` frames, after a warm-up.
double MedianFrame(int pickups, int frames) {
  Battle b = Build();
  for (int i = 0; i < 90; ++i) {
    Drive(b, pickups);
    Application::Step(kFrame);
  }
  std::vector<double> times;
  times.reserve(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    Drive(b, pickups);
    double start = CpuSeconds();
    Application::Step(kFrame);
    times.push_back((CpuSeconds() - start) * 1e6);
    if (!b.Running()) b = Build();
  }
  Application::Reset();
  return Median(std::move(times));
}

// ---- the real battle scene of each stage ----

/// A fresh world with the session state of a battle: no server calls, a scratch data folder, a
/// hero and a boss that outlast the measurement.
Game::GameData* StartSession(Game::BattleStage stage) {
  Application::Reset();
  Random::InitState(7);
  Game::TimeScale::Reset();
  Game::Settings::Reset();
  Game::ServerCalls::Current() = {};
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("bench-battle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  Files::SetDataDir(dir);
  GameObject* holder = GameObject::Create("GameData");
  DontDestroyOnLoad(holder);
  Game::GameData* data = holder->AddComponent<Game::GameData>();
  data->reviveSkill = false;
  data->nextStage = stage;
  data->maxHp = data->currentHp = 100000;
  data->bossHp = 10000000;
  return data;
}

/// Taps the boss every fifth frame: the hero strikes, the boss fights back.
void TapBoss(int frame) {
  if (frame % 5 != 0) return;
  Game::Boss* boss = Game::Control::Boss();
  Camera* cam = Camera::main();
  if (!boss || !cam) return;
  Vec3 s = cam->WorldToScreenPoint({boss->Position().x, boss->Position().y, 0});
  Input::QueuePointerDown({s.x, s.y});
  Input::QueuePointerUp({s.x, s.y});
}

/// The boss has ended each of its actions at least once.
bool ShownEveryAction() {
  Game::Boss* boss = Game::Control::Boss();
  if (!boss || boss->actions.empty()) return false;
  return std::all_of(boss->actions.begin(), boss->actions.end(), [](const Handle<Game::EnemyAction>& a) {
    return !a.Get() || a.Get()->Runs() > 0;
  });
}

/// The hero's hit points back to full once half are gone (the HUD's pips hold a dozen at most,
/// whatever the session says), so that the hero outlasts the measurement. Between frames.
void KeepHeroUp() {
  Game::MyHero::Hero* hero = Game::Control::Hero();
  Game::UI::HeroHp* hp = hero ? hero->heroHp.Get() : nullptr;
  if (hp && hp->current * 2 <= hp->max) hp->Set(hp->max);
}

struct StageFigure {
  double medianUs = 0;
  bench::AllocationHistogram allocs;
  int frames = 0;
  float warmUp = 0;        // seconds of battle before the measurement
  bool everyAction = false;  // the boss had shown each of its actions by then
};

/// `frames` frames of the stage's battle as the game has it once the boss has shown its whole set
/// (the bats of stage D stay once summoned): from the walk-in's end, until every action of the
/// boss has ended once (three minutes at most), then 5 s more, then the measurement.
StageFigure MeasureStage(Game::BattleStage stage, int frames) {
  StartSession(stage);
  Content::BuildBattleScene();
  Game::Control* hub = Game::Control::Share();
  for (int i = 0; i < 60 * 30 && hub && !hub->battleStart; ++i) Application::Step(kFrame);
  StageFigure out;
  std::vector<double> times;
  times.reserve(static_cast<size_t>(frames));
  int frame = 0, measureFrom = -1;
  for (; hub && hub->battleState == Game::BattleState::Play && static_cast<int>(times.size()) < frames; ++frame) {
    if (measureFrom < 0 && (frame >= 60 * 180 || ShownEveryAction())) {
      out.everyAction = ShownEveryAction();
      measureFrom = frame + 300;
      out.warmUp = static_cast<float>(measureFrom) * kFrame;
    }
    KeepHeroUp();
    TapBoss(frame);
    if (measureFrom < 0 || frame < measureFrom) {
      Application::Step(kFrame);
      continue;
    }
    long before = bench::allocations.load(std::memory_order_relaxed);
    double start = CpuSeconds();
    Application::Step(kFrame);
    times.push_back((CpuSeconds() - start) * 1e6);
    out.allocs.Add(bench::allocations.load(std::memory_order_relaxed) - before);
  }
  out.frames = static_cast<int>(times.size());
  out.medianUs = Median(std::move(times));
  Application::Reset();
  return out;
}

/// The CPU time of a scene change to `path` in ms: the frame that builds the new scene, the two
/// after it, and the worst of the second after those (its sounds are made meanwhile).
struct SceneChange {
  double frame[3];
  double worstAfter = 0;
};
SceneChange ChangeSceneTo(const std::string& path) {
  Engine::SceneManager::LoadScene(path);
  SceneChange out;
  auto timed = [] {
    double start = CpuSeconds();
    Application::Step(kFrame);
    return (CpuSeconds() - start) * 1e3;
  };
  for (double& ms : out.frame) ms = timed();
  for (int i = 0; i < 60; ++i) out.worstAfter = std::max(out.worstAfter, timed());
  for (int i = 0; i < 60; ++i) Application::Step(kFrame);
  return out;
}

/// The frames that change the scene as a game's first minutes do: into the menu (offline), the
/// process's first scene with sounds, then battle to battle (every stage of the table in its order, then the first again). Run before
/// anything else has built a scene.
void PrintSceneChanges() {
  StartSession(Game::BattleStage::A);
  Engine::SceneManager::ClearRegistry();
  Content::RegisterMenuScene();
  Content::RegisterBattleScenes();
  Network::Force(NetworkReachability::NotReachable);
  std::vector<Game::BattleStage> stages;
  for (const Content::StageRow& row : Content::StageTable()) stages.push_back(row.stage);
  stages.push_back(stages.front());
  double worst = 0;
  for (int k = -1; k < static_cast<int>(stages.size()); ++k) {
    const bool again = k + 1 == static_cast<int>(stages.size());
    std::string to = k < 0 ? "the menu" : "battle " + Game::ToString(stages[static_cast<size_t>(k)]) + (again ? " (again)" : "");
    if (k >= 0)
      if (Game::GameData* data = Engine::GameObject::FindObjectOfType<Game::GameData>()) data->nextStage = stages[static_cast<size_t>(k)];
    SceneChange c = ChangeSceneTo(k < 0 ? Content::kMenuScenePath : Content::BattleScenePath(stages[static_cast<size_t>(k)]));
    // The load is asked for before the first frame and done at its end.
    worst = std::max({worst, c.frame[0], c.frame[1]});
    std::printf("scene change to %s: %.2f ms CPU, the next frame %.2f ms, the one after %.2f ms, the worst of the "
                "second after %.2f ms\n",
                to.c_str(), c.frame[0], c.frame[1], c.frame[2], c.worstAfter);
  }
  Network::Force(std::nullopt);
  std::printf("scene change: worst %.2f ms CPU (goal at most %.0f ms)\n", worst, kSceneChangeGoalMs);
  Application::Reset();
}

/// What a pickup holds on the heap: the blocks and bytes that 200 more pickups take, per pickup,
/// `frames` frames after they were dropped (30: mid-hop; 72, 1.2 s: the hop over, the trail out,
/// the flight about to start).
void PrintPickupFootprint(int frames, const char* when) {
  Battle b = Build();
  for (int i = 0; i < 10; ++i) Application::Step(kFrame);
  int live = LivePickups();
  long blocks = bench::liveBlocks.load(), bytes = bench::liveBytes.load();
  for (int i = 0; i < 200; ++i) b.hub->GetSouls(1, b.boss->transform()->position());
  for (int i = 0; i < frames; ++i) Application::Step(kFrame);
  int made = LivePickups() - live;
  if (made > 0)
    std::printf("pickup footprint%s: %.1f heap blocks, %.0f bytes each (%d pickups)\n", when,
                static_cast<double>(bench::liveBlocks.load() - blocks) / made,
                static_cast<double>(bench::liveBytes.load() - bytes) / made, made);
  Application::Reset();
}

/// The figures in one line each, all in CPU time: the frame with more and more pickups, a minute
/// of battle timed as a whole and per frame, the allocations of its frames, each stage's battle,
/// the scene changes, the peak memory.
void PrintFigures() {
  // Three rounds over the counts in turn, so that a busy spell of the machine spoils one round of
  // each rather than all of one count; the best round's median stands, the slowest's beside it.
  constexpr int kCounts[] = {20, 200, 2000};
  double best[3], worst[3];
  for (int round = 0; round < 3; ++round)
    for (int k = 0; k < 3; ++k) {
      double us = MedianFrame(kCounts[k], 600);
      best[k] = round == 0 ? us : std::min(best[k], us);
      worst[k] = round == 0 ? us : std::max(worst[k], us);
    }
  for (int k = 0; k < 3; ++k)
    std::printf("battle frame with %4d pickups: %8.1f us CPU, the best of three rounds' medians; %.3f us per pickup "
                "(the slowest round's %.3f)\n",
                kCounts[k], best[k], best[k] / kCounts[k], worst[k] / kCounts[k]);
  PrintPickupFootprint(72, "");
  PrintPickupFootprint(30, " mid-hop");
  std::printf("pickup ratio: %.2f, the cost per pickup at 2000 over the cost at 20 in the best rounds (goal at most "
              "%.1f); in the slowest rounds %.2f\n",
              (best[2] / 2000) / (best[0] / 20), kPickupRatioGoal, (worst[2] / 2000) / (worst[0] / 20));
  Battle b = Build();
  int rebuilt = 0;
  bench::AllocationHistogram allocs;
  std::vector<double> times;
  times.reserve(3600);
  double total = 0;
  for (int i = 0; i < 3600; ++i) {
    Drive(b);
    double start = CpuSeconds();
    CountedStep(allocs);
    double spent = CpuSeconds() - start;
    times.push_back(spent * 1e6);
    total += spent;
    if (!b.Running()) {
      b = Build();
      ++rebuilt;
    }
  }
  std::printf("battle frame: %.1f us CPU median, %.1f mean (goal at most %.0f us)\n", Median(times), total / 3600 * 1e6,
              kFrameGoalUs);
  std::printf("60 s of battle: %.0f ms CPU (goal under 1000 ms; %d battles ended and were rebuilt)\n", total * 1e3,
              rebuilt);
  std::printf("allocations per frame: median %ld (goal 0), mean %.2f, %.0f%% of frames none\n", allocs.Median(),
              allocs.Mean(), allocs.Zero() * 100);
  Application::Reset();

  for (const Content::StageRow& row : Content::StageTable()) {
    StageFigure f = MeasureStage(row.stage, 1800);
    std::printf("stage %s battle frame: %.1f us CPU median (goal at most %.0f us); allocations median %ld (goal 0), "
                "mean %.2f, %.0f%% of frames none; %d frames after %.0f s of battle (%s)\n",
                Game::ToString(row.stage).c_str(), f.medianUs, kFrameGoalUs, f.allocs.Median(), f.allocs.Mean(),
                f.allocs.Zero() * 100, f.frames, f.warmUp, f.everyAction ? "every action shown" : "not every action shown");
  }
  std::printf("peak memory of the benchmark process: %.1f MiB (goal under 64 MiB)\n", PeakMebibytes());
}

}  // namespace

int main(int argc, char** argv) {
  // The scene changes first, so that every stage's first visit is the process's first, as in a
  // game: its sounds are made then.
  Debug::SetEcho(false);
  Application::Init({});
  PrintSceneChanges();
  int status = RunBenchmarks(argc, argv);
  if (status == 0) PrintFigures();
  return status;
}
