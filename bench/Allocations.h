#pragma once
// Counts the program's heap allocations, for the benchmarks' allocations-per-frame figures and
// the tests that hold a steady frame to none. Include it in exactly one file of a program: it
// replaces the global operator new.

#include <array>
#include <atomic>
#include <malloc.h>

#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> allocations{0};
/// The allocations of the calling thread alone (a frame's, without a file writer's beside it).
inline thread_local long threadAllocations = 0;
/// Blocks and bytes (as the allocator sizes them) that `new` has handed out and not had back.
inline std::atomic<long> liveBlocks{0}, liveBytes{0};

/// Allocations per frame, gathered without allocating: frames with more than 254 count as 255.
struct AllocationHistogram {
  std::array<long, 256> frames{};
  long total = 0, count = 0;

  void Add(long n) {
    ++frames[static_cast<size_t>(n < 0 ? 0 : n > 255 ? 255 : n)];
    total += n;
    ++count;
  }
  long Median() const {
    long seen = 0;
    for (size_t i = 0; i < frames.size(); ++i)
      if ((seen += frames[i]) * 2 > count) return static_cast<long>(i);
    return 0;
  }
  double Mean() const { return count ? double(total) / double(count) : 0; }
  /// Share of the frames that allocated nothing.
  double Zero() const { return count ? double(frames[0]) / double(count) : 0; }
};
}  // namespace bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  ++bench::threadAllocations;
  if (void* p = std::malloc(n ? n : 1)) {
    bench::liveBlocks.fetch_add(1, std::memory_order_relaxed);
    bench::liveBytes.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p) {
    bench::liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    bench::liveBytes.fetch_sub(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
  }
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
// The library frees what it asked of these with the plain delete above: they must come from the
// same allocator (a sanitizer tells the two apart).
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
#pragma GCC diagnostic pop
