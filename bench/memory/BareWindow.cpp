// The bare window that bench_memory measures the game against: SDL alone (no library of the
// game's), a window and a renderer made as the game makes them, clearing and presenting frames.
//
//   bench_memory_window WIDTH HEIGHT LOGICAL_WIDTH LOGICAL_HEIGHT SECONDS
//
// Prints "driver <video driver> renderer <renderer> vmhwm_kib <peak>" on its last frame.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

long VmHwmKiB() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
  std::fclose(status);
  return kib;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: bench_memory_window WIDTH HEIGHT LOGICAL_WIDTH LOGICAL_HEIGHT SECONDS\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  const int logicalWidth = std::atoi(argv[3]), logicalHeight = std::atoi(argv[4]);
  const double seconds = std::atof(argv[5]);
  // As the game's window: the same hint, flags and renderer choice (accelerated with vsync, else
  // software), at the game's logical size.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (int frame = 0; Clock::now() < end; ++frame) {
    const auto next = Clock::now() + period;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(frame % 256), 40, 80, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::this_thread::sleep_until(next);
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("driver %s renderer %s vmhwm_kib %ld\n", SDL_GetCurrentVideoDriver(), info.name, VmHwmKiB());
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
