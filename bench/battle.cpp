// Battle figures: one frame of a battle (hero, test boss, soul pickups, physics), headless, with
// 20, 200 and 2000 pickups in flight; a whole minute of battle simulated frame by frame; the heap
// allocations of a frame; and the peak memory of the process.
//
//   bench_battle     targets: at most 100 us per frame with 20 pickups, the cost per pickup the
//                    same at 20, 200 and 2000; 60 s of battle in under 1 s; a steady frame
//                    allocates nothing (median 0); under 64 MB
//
// The battle is the battle scene's hub and hero template against the test boss, played by the
// same scripted player as the battle tests: strike while the boss rests, teleport away from its
// attacks. A battle that ends is rebuilt outside the timing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "battle/Control.h"
#include "bench/Allocations.h"
#include "bench/RunBenchmarks.h"
#include "battle/Hero.h"
#include "battle/ui/StageUI.h"
#include "battle/TimeScale.h"
#include "content/battle/BattleScene.h"
#include "content/battle_ui/BattleHud.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "services/state/GameData.h"
#include "support/TestBoss.h"

namespace {

using namespace Engine;

constexpr int kPickups = 20;  // the usual number in flight
constexpr float kFrame = 1.f / 60.f;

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

/// Peak resident memory of the process so far, in megabytes (Linux).
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

/// Median frame time (us) with `pickups` in flight over `frames` frames, after a warm-up.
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
    auto start = std::chrono::steady_clock::now();
    Application::Step(kFrame);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (!b.Running()) b = Build();
  }
  std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
  Application::Reset();
  return times[static_cast<size_t>(frames / 2)];
}

/// The figures in one line each: the frame with more and more pickups, a minute of battle timed
/// as a whole and per frame, the allocations of its frames, the peak memory.
void PrintFigures() {
  // Three rounds over the counts in turn, so that a busy spell of the machine spoils one round of
  // each rather than all of one count; the best round stands, the range beside it.
  constexpr int kCounts[] = {20, 200, 2000};
  double best[3], worst[3];
  for (int round = 0; round < 3; ++round)
    for (int k = 0; k < 3; ++k) {
      double us = MedianFrame(kCounts[k], 600);
      best[k] = round == 0 ? us : std::min(best[k], us);
      worst[k] = round == 0 ? us : std::max(worst[k], us);
    }
  for (int k = 0; k < 3; ++k)
    std::printf("battle frame with %4d pickups: %8.1f us median, %.3f us per pickup (worst round %.3f)\n",
                kCounts[k], best[k], best[k] / kCounts[k], worst[k] / kCounts[k]);
  Battle b = Build();
  int rebuilt = 0;
  bench::AllocationHistogram allocs;
  auto start = std::chrono::steady_clock::now();
  double paused = 0;
  for (int i = 0; i < 3600; ++i) {
    Drive(b);
    CountedStep(allocs);
    if (!b.Running()) {
      auto p = std::chrono::steady_clock::now();
      b = Build();
      ++rebuilt;
      paused += std::chrono::duration<double>(std::chrono::steady_clock::now() - p).count();
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() - paused;
  std::printf("battle frame: %.1f us (target at most 100 us)\n", seconds / 3600 * 1e6);
  std::printf("60 s of battle: %.0f ms (target under 1000 ms; %d battles ended and were rebuilt)\n", seconds * 1e3,
              rebuilt);
  std::printf("allocations per frame: median %ld (target 0), mean %.2f, %.0f%% of frames none\n", allocs.Median(),
              allocs.Mean(), allocs.Zero() * 100);
  std::printf("peak memory: %.1f MB (target under 64 MB)\n", PeakMegabytes());
  Application::Reset();
}

}  // namespace

int main(int argc, char** argv) {
  int status = RunBenchmarks(argc, argv);
  if (status == 0) PrintFigures();
  return status;
}
