// Cost of the engine core per frame: component updates and routine resumes, each beside the same
// work done the plainest way C++ offers (a virtual call per item, a bare coroutine resume per
// item), an empty frame after many routines have come and gone, and the heap allocations made
// per frame in the steady state.
//
//   bench_core     targets: a routine resume at most 3 times the same routine resumed by a bare loop
#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/Allocations.h"
#include "bench/RunBenchmarks.h"
#include "engine/core/Core.h"

namespace {

constexpr int kCount = 1000;

class Spinner : public Engine::Component {
  ENGINE_COMPONENT(Spinner)
  float angle = 0;
  void Update() override { angle += Engine::Time::deltaTime(); }
};

class Idle : public Engine::Component {
  ENGINE_COMPONENT(Idle)
};

Engine::Routine Tick(float* counter) {
  for (;;) {
    *counter += 1;
    co_yield nullptr;
  }
}

Engine::Routine Once() { co_yield nullptr; }

void Prepare() {
  Engine::Application::Reset();
  Engine::Debug::SetEcho(false);
}

void BM_ComponentUpdates(benchmark::State& state) {
  Prepare();
  for (int i = 0; i < kCount; ++i) Engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
  Engine::Application::Step();
  long before = bench::allocations.load();
  int frames = 0;
  for (auto _ : state) {
    Engine::Application::Step();
    ++frames;
  }
  state.counters["ns_per_update"] =
      benchmark::Counter(double(frames) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / frames;
  Engine::Application::Reset();
}
BENCHMARK(BM_ComponentUpdates)->Unit(benchmark::kMicrosecond);

// The same update through a virtual call on objects of their own, as a hand-written loop would.
struct Updatable {
  virtual ~Updatable() = default;
  virtual void Update(float dt) = 0;
};
struct PlainSpinner final : Updatable {
  float angle = 0;
  void Update(float dt) override { angle += dt; }
};

void BM_VirtualCallUpdates(benchmark::State& state) {
  std::vector<std::unique_ptr<Updatable>> items;
  for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<PlainSpinner>());
  float dt = 1 / 60.f;
  int frames = 0;
  for (auto _ : state) {
    for (auto& p : items) p->Update(dt);
    benchmark::ClobberMemory();
    ++frames;
  }
  state.counters["ns_per_update"] =
      benchmark::Counter(double(frames) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VirtualCallUpdates)->Unit(benchmark::kMicrosecond);

void BM_RoutineResumes(benchmark::State& state) {
  Prepare();
  auto* host = Engine::GameObject::Create("Host")->AddComponent<Idle>();
  std::vector<float> counters(kCount);
  for (int i = 0; i < kCount; ++i) host->StartCoroutine(Tick(&counters[static_cast<size_t>(i)]));
  Engine::Application::Step();
  long before = bench::allocations.load();
  int frames = 0;
  for (auto _ : state) {
    Engine::Application::Step();
    ++frames;
  }
  state.counters["ns_per_resume"] =
      benchmark::Counter(double(frames) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / frames;
  Engine::Application::Reset();
}
BENCHMARK(BM_RoutineResumes)->Unit(benchmark::kMicrosecond);

// Resumes every coroutine of `items` once a frame by hand, after a first resume to its loop, and
// reports the time a resume takes.
template <class Handle>
void ResumeByHand(benchmark::State& state, const std::vector<Handle>& items) {
  for (auto h : items) h.resume();
  int frames = 0;
  for (auto _ : state) {
    for (auto h : items) h.resume();
    benchmark::ClobberMemory();
    ++frames;
  }
  state.counters["ns_per_resume"] =
      benchmark::Counter(double(frames) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same routines resumed by hand, with no scheduler at all: what the scheduler adds to a
// resume. Both loops resume the same coroutine from the same frame pool, because on some
// machines where code and frames happen to lie moves a bare resume by a factor of two or more.
void BM_BareRoutineResumes(benchmark::State& state) {
  std::vector<float> counters(kCount);
  std::vector<Engine::Routine> routines;
  for (auto& c : counters) routines.push_back(Tick(&c));
  std::vector<Engine::Routine::Handle> items;
  for (auto& r : routines) items.push_back(r.handle());
  ResumeByHand(state, items);
}
BENCHMARK(BM_BareRoutineResumes)->Unit(benchmark::kMicrosecond);

// Coroutines with an empty promise resumed by hand: the floor any resume stands on.
struct Bare {
  struct promise_type {
    Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(std::nullptr_t) noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> h;
};

Bare BareTick(float* counter) {
  for (;;) {
    *counter += 1;
    co_yield nullptr;
  }
}

void BM_BareCoroutineResumes(benchmark::State& state) {
  std::vector<float> counters(kCount);
  std::vector<std::coroutine_handle<Bare::promise_type>> items;
  for (auto& c : counters) items.push_back(BareTick(&c).h);
  ResumeByHand(state, items);
  for (auto h : items) h.destroy();
}
BENCHMARK(BM_BareCoroutineResumes)->Unit(benchmark::kMicrosecond);

// A frame with one routine alive after a thousand others have started and ended.
void BM_FrameAfter1000RoutinesLived(benchmark::State& state) {
  Prepare();
  auto* host = Engine::GameObject::Create("Host")->AddComponent<Idle>();
  std::vector<Engine::RoutineHandle> many;
  for (int i = 0; i < kCount; ++i) many.push_back(host->StartCoroutine(Once()));
  Engine::Application::Step();
  Engine::Application::Step();
  float counter = 0;
  host->StartCoroutine(Tick(&counter));
  for (auto _ : state) Engine::Application::Step();
  Engine::Application::Reset();
}
BENCHMARK(BM_FrameAfter1000RoutinesLived)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then each engine figure against its plain loop.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      // Single runs, or the medians when the runs are repeated.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      for (const char* counter : {"ns_per_update", "ns_per_resume"}) {
        auto it = run.counters.find(counter);
        if (it != run.counters.end()) figures_[run.run_name.function_name] = it->second.value * 1e9;  // seconds each
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("component update", "BM_ComponentUpdates", "BM_VirtualCallUpdates", "a virtual call", 0);
    Ratio("routine resume", "BM_RoutineResumes", "BM_BareRoutineResumes", "the same routine resumed by a bare loop", 3);
    Ratio("routine resume", "BM_RoutineResumes", "BM_BareCoroutineResumes", "a coroutine with an empty promise", 0);
  }

 private:
  void Ratio(const char* what, const std::string& engine, const std::string& plain, const char* plainWhat, double target) {
    if (!figures_.count(engine) || !figures_.count(plain) || figures_[plain] <= 0) return;
    std::printf("%s: %.1f ns, %s %.1f ns, ratio %.1f", what, figures_[engine], plainWhat, figures_[plain],
                figures_[engine] / figures_[plain]);
    if (target > 0) std::printf(" (target at most %.0f)", target);
    std::printf("\n");
  }
  std::map<std::string, double> figures_;
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  return RunBenchmarks(argc, argv, &reporter);
}
