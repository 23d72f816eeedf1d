#pragma once
// The main of every benchmark program: a quiet headless engine with the game's layers, then the
// benchmarks chosen on the command line, reported by `reporter` when given.
#include <benchmark/benchmark.h>

#include "battle/Layers.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"

inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr) {
  Engine::Debug::SetEcho(false);
  Engine::Application::Init({});
  Game::DefineLayers();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (reporter) benchmark::RunSpecifiedBenchmarks(reporter);
  else benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
