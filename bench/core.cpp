// Cost of the engine core per frame: component updates and routine resumes, each beside the same
// work done by a plain loop, and the heap allocations made per frame in the steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <new>
#include <vector>

#include "bench/RunBenchmarks.h"
#include "engine/core/Core.h"

namespace {
std::atomic<long> allocations{0};
}

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

struct Plain {
  float angle = 0;
  std::function<void(Plain&)> step;
};

void Prepare() {
  Engine::Application::Reset();
  Engine::Debug::SetEcho(false);
}

void BM_ComponentUpdates(benchmark::State& state) {
  Prepare();
  for (int i = 0; i < kCount; ++i) Engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
  Engine::Application::Step();
  long before = allocations.load();
  int frames = 0;
  for (auto _ : state) {
    Engine::Application::Step();
    ++frames;
  }
  state.counters["ns_per_update"] =
      benchmark::Counter(double(frames) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = double(allocations.load() - before) / frames;
  Engine::Application::Reset();
}
BENCHMARK(BM_ComponentUpdates)->Unit(benchmark::kMicrosecond);

void BM_PlainUpdates(benchmark::State& state) {
  std::vector<Plain> items(kCount);
  float dt = 1 / 60.f;
  for (auto& p : items) p.step = [dt](Plain& self) { self.angle += dt; };
  int frames = 0;
  for (auto _ : state) {
    for (auto& p : items) p.step(p);
    benchmark::ClobberMemory();
    ++frames;
  }
  state.counters["ns_per_update"] =
      benchmark::Counter(double(frames) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainUpdates)->Unit(benchmark::kMicrosecond);

void BM_RoutineResumes(benchmark::State& state) {
  Prepare();
  auto* host = Engine::GameObject::Create("Host")->AddComponent<Idle>();
  std::vector<float> counters(kCount);
  for (int i = 0; i < kCount; ++i) host->StartCoroutine(Tick(&counters[static_cast<size_t>(i)]));
  Engine::Application::Step();
  long before = allocations.load();
  int frames = 0;
  for (auto _ : state) {
    Engine::Application::Step();
    ++frames;
  }
  state.counters["ns_per_resume"] =
      benchmark::Counter(double(frames) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = double(allocations.load() - before) / frames;
  Engine::Application::Reset();
}
BENCHMARK(BM_RoutineResumes)->Unit(benchmark::kMicrosecond);

void BM_PlainResumes(benchmark::State& state) {
  // The same work as a hand-written state machine per item: check a wait, step, store.
  struct Machine {
    int state = 0;
    float* counter;
  };
  std::vector<float> counters(kCount);
  std::vector<Machine> items;
  for (auto& c : counters) items.push_back({0, &c});
  std::vector<std::function<void(Machine&)>> steps(kCount, [](Machine& m) { *m.counter += 1; });
  int frames = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < items.size(); ++i) steps[i](items[i]);
    benchmark::ClobberMemory();
    ++frames;
  }
  state.counters["ns_per_resume"] =
      benchmark::Counter(double(frames) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainResumes)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then each engine figure against its plain loop.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      for (const char* counter : {"ns_per_update", "ns_per_resume"}) {
        auto it = run.counters.find(counter);
        if (it != run.counters.end()) figures_[run.benchmark_name()] = it->second.value * 1e9;  // seconds each
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("component update", "BM_ComponentUpdates", "BM_PlainUpdates");
    Ratio("routine resume", "BM_RoutineResumes", "BM_PlainResumes");
  }

 private:
  void Ratio(const char* what, const std::string& engine, const std::string& plain) {
    if (!figures_.count(engine) || !figures_.count(plain) || figures_[plain] <= 0) return;
    std::printf("%s: %.1f ns, plain loop %.1f ns, ratio %.1f\n", what, figures_[engine], figures_[plain],
                figures_[engine] / figures_[plain]);
  }
  std::map<std::string, double> figures_;
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  return RunBenchmarks(argc, argv, &reporter);
}
