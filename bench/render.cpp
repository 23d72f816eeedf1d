// Drawing figures for a busy battle: 2,000 sprites in the world each frame.
//
//   bench_render                               headless cases only; the window case reports an error
//   xvfb-run -a bench_render                   also the SDL software renderer in a window
//
// "SortAndCull" is the cost of choosing and ordering what a camera shows (a third of the sprites
// lie outside the view); "BuildDrawList" adds making the shapes; "SoftwareWindow" is a whole frame
// drawn by SDL's software renderer into a 540 x 960 window and shown; "SoftwareWindowDistortion"
// the same frame with the full-screen distortion read back, bent on the CPU and drawn again.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/RunBenchmarks.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawing.h"
#include "engine/window/Window.h"
#include "foundation/Demo.h"

using namespace Engine;

namespace {

constexpr int kSprites = 2000;
const Rect kView{-2.8125f, -5, 5.625f, 10};  // a 5-unit camera on a portrait screen

// Sprites over an area larger than the view, in four layers, some under sorting groups, with
// labels on every tenth.
void BuildScene() {
  SortingLayer::Define({"Background", "Default", "Roles", "Effects"});
  const char* layers[] = {"Background", "Default", "Roles", "Effects"};
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
  };
  auto box = Sprite::Box("box", {0.6f, 0.6f}, {0.9f, 0.5f, 0.2f, 1});
  auto ball = Sprite::Circle("ball", 0.5f, {0.3f, 0.7f, 0.9f, 1});
  auto labelled = Sprite::Box("tag", {0.8f, 0.5f}, {0.9f, 0.9f, 0.9f, 1}, "HP");
  std::vector<Transform*> groups;
  for (int g = 0; g < 50; ++g) {
    auto* go = GameObject::Create("group");
    go->AddComponent<SortingGroup>()->sortingOrder = g % 7;
    go->transform()->SetPosition({next() * 7 - 3.5f, next() * 12 - 6, 0});
    groups.push_back(go->transform());
  }
  for (int i = 0; i < kSprites; ++i) {
    Transform* parent = i % 4 == 0 ? groups[static_cast<size_t>(i / 4) % groups.size()] : nullptr;
    auto* go = GameObject::Create("sprite", parent);
    go->transform()->SetPosition({next() * 8.5f - 4.25f, next() * 15 - 7.5f, next() * 2});
    go->transform()->SetLocalRotation(next() * 360);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = i % 10 == 0 ? labelled : (i % 2 ? ball : box);
    r->SetSortingLayerName(layers[i % 4]);
    r->sortingOrder = static_cast<int>(next() * 20);
  }
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->orthographicSize = 5;
}

void BM_SortAndCull2000(benchmark::State& state) {
  BuildScene();
  std::vector<const Renderer*> visible;
  for (auto _ : state) {
    RenderSystem::CollectVisible(kView, visible);
    benchmark::DoNotOptimize(visible.data());
  }
  state.counters["visible"] = static_cast<double>(visible.size());
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Application::Reset();
}

void BM_BuildDrawList2000(benchmark::State& state) {
  BuildScene();
  DrawList list;
  for (auto _ : state) {
    RenderSystem::BuildDrawList(kView, {}, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["triangles"] = static_cast<double>(list.triangleCount());
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Application::Reset();
}

void WindowFrames(benchmark::State& state, bool distortion) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display: run under xvfb-run -a");
    return;
  }
  WindowOptions options;
  options.softwareRenderer = true;
  options.audio = false;
  if (!Window::Open(options)) {
    state.SkipWithError("the window did not open");
    return;
  }
  BuildScene();
  if (distortion) {
    GameObject::Create("Distortion")->AddComponent<Demo>();
    Application::Step(1.f / 60);  // its start
  }
  for (auto _ : state) Window::Present();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(Window::rendererName());
  Application::Reset();
  Window::Close();
}

void BM_SoftwareWindow2000(benchmark::State& state) { WindowFrames(state, false); }
void BM_SoftwareWindowDistortion2000(benchmark::State& state) { WindowFrames(state, true); }

BENCHMARK(BM_SortAndCull2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildDrawList2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftwareWindow2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareWindowDistortion2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
