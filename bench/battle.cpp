// Battle figures: one frame of a battle (hero, test boss, 20 soul pickups, physics), headless,
// and a whole minute of battle simulated frame by frame, with the peak memory of the process.
//
//   bench_battle     targets: at most 100 us per frame; 60 s of battle in under 1 s; under 64 MB
//
// The battle is the battle scene's hub and hero template against the test boss, played by the
// same scripted player as the battle tests: strike while the boss rests, teleport away from its
// attacks. A battle that ends is rebuilt outside the timing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "battle/Control.h"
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

constexpr int kPickups = 20;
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

/// The scripted player, every fifth frame; and the pickups topped up to kPickups.
void Drive(Battle& b) {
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
  int live = LivePickups();
  if (live < kPickups) b.hub->GetSouls(kPickups - live <= 1 ? 1 : 10 * (kPickups - live), b.boss->transform()->position());
}

void BM_BattleFrame(benchmark::State& state) {
  Debug::SetEcho(false);
  Battle b = Build();
  for (auto _ : state) {
    Drive(b);
    Application::Step(kFrame);
    if (!b.Running()) {
      state.PauseTiming();
      b = Build();
      state.ResumeTiming();
    }
  }
  state.counters["pickups"] = LivePickups();
  Application::Reset();
}
BENCHMARK(BM_BattleFrame);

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

/// The three figures in one line each: a minute of battle timed as a whole, and per frame.
void PrintFigures() {
  Battle b = Build();
  int rebuilt = 0;
  auto start = std::chrono::steady_clock::now();
  double paused = 0;
  for (int i = 0; i < 3600; ++i) {
    Drive(b);
    Application::Step(kFrame);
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
  std::printf("peak memory: %.1f MB (target under 64 MB)\n", PeakMegabytes());
  Application::Reset();
}

}  // namespace

int main(int argc, char** argv) {
  int status = RunBenchmarks(argc, argv);
  if (status == 0) PrintFigures();
  return status;
}
