// Physics figures: the battle's taps and hit tests are ray casts, the arena's roles and
// projectiles are bodies stepped every 1/60 s.
//
//   bench_physics               ray casts against 200 colliders (standing still, or one of them
//                               moved before every cast), a step of 200 bodies
//
// The reported time of each ray-cast case is for a batch of 10,000 casts. A cast after a move
// brings only the moved collider up to date, so it costs about what a cast into a still scene
// does, whatever the number of colliders.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/RunBenchmarks.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace Engine;

namespace {

constexpr int kColliders = 200;
constexpr int kRays = 10000;
constexpr float kArena = 40;  // the colliders lie in a square of this side around the origin

// A fixed little generator, so every run casts the same rays.
struct Lcg {
  std::uint32_t s = 12345;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

void BuildStaticScene(Lcg& rng) {
  // Half boss boxes on "Logic", half floor pieces on "Floor", as the battle puts them.
  int logic = LayerMask::NameToLayer("Logic"), floor = LayerMask::NameToLayer("Floor");
  for (int i = 0; i < kColliders; ++i) {
    auto* go = GameObject::Create("C" + std::to_string(i));
    go->transform()->SetPosition({rng.Range(-kArena / 2, kArena / 2), rng.Range(-kArena / 2, kArena / 2), 0});
    go->SetLayer(i % 2 ? logic : floor);
    if (i % 3 == 0) go->AddComponent<CircleCollider2D>()->SetRadius(rng.Range(0.3f, 1.5f));
    else go->AddComponent<BoxCollider2D>()->SetSize({rng.Range(0.5f, 3), rng.Range(0.5f, 3)});
  }
}

void RayCasts(benchmark::State& state, bool pointTests, bool moveOne = false) {
  Application::Reset();
  Lcg rng;
  BuildStaticScene(rng);
  std::vector<Vec2> origins(kRays), directions(kRays);
  for (int i = 0; i < kRays; ++i) {
    origins[static_cast<size_t>(i)] = {rng.Range(-kArena / 2, kArena / 2), rng.Range(-kArena / 2, kArena / 2)};
    float a = rng.Range(0, 2 * Mathf::PI);
    directions[static_cast<size_t>(i)] = pointTests ? Vec2{} : Vec2{std::cos(a), std::sin(a)};
  }
  int mask = LayerMask::GetMask({"Logic", "Floor"});
  RaycastHit2D hits[8];
  long long found = 0;
  // The one that moves: a pickup-sized circle stepping along a circle of its own.
  Transform* mover = nullptr;
  if (moveOne) {
    auto* go = GameObject::Create("Mover");
    go->SetLayer(LayerMask::NameToLayer("Logic"));
    go->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    mover = go->transform();
  }
  float angle = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRays; ++i) {
      if (mover) {
        angle += 0.01f;
        mover->SetPosition({std::cos(angle) * 5, std::sin(angle) * 5, 0});
      }
      found += Physics2D::Raycast(origins[static_cast<size_t>(i)], directions[static_cast<size_t>(i)], mask, hits, 8, 10);
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRays, benchmark::Counter::kIsRate);
  state.counters["hits/ray"] = static_cast<double>(found) / (static_cast<double>(state.iterations()) * kRays);
  Application::Reset();
}

void BM_Raycast10000Against200(benchmark::State& state) { RayCasts(state, false); }
void BM_PointTest10000Against200(benchmark::State& state) { RayCasts(state, true); }
void BM_Raycast10000Against200MovingOne(benchmark::State& state) { RayCasts(state, false, true); }

void BM_Step200Bodies(benchmark::State& state) {
  Application::Reset();
  Time::setFixedDeltaTime(1.f / 60.f);
  Lcg rng;
  // An arena with four walls and 200 bodies bouncing about in it.
  const float half = 20;
  for (int side = 0; side < 4; ++side) {
    auto* wall = GameObject::Create("Wall");
    bool vertical = side < 2;
    float at = side % 2 ? half : -half;
    wall->transform()->SetPosition(vertical ? Vec3{at, 0, 0} : Vec3{0, at, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize(vertical ? Vec2{1, 2 * half + 1} : Vec2{2 * half + 1, 1});
  }
  for (int i = 0; i < 200; ++i) {
    auto* go = GameObject::Create("Body");
    go->transform()->SetPosition({rng.Range(-half + 2, half - 2), rng.Range(-half + 2, half - 2), 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    if (i % 2) go->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    else go->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    rb->SetVelocity({rng.Range(-5, 5), rng.Range(-5, 5)});
  }
  Application::Step(1.f / 60.f);  // first step builds every fixture
  for (auto _ : state) Application::Step(1.f / 60.f);  // one frame holds exactly one physics step
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Application::Reset();
}

BENCHMARK(BM_Raycast10000Against200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointTest10000Against200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raycast10000Against200MovingOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step200Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
