#pragma once
// The engine's file writer: whole-file replacements done on a thread of its own, so a frame that
// saves never waits for the disk.
//
// Each write is done as Files::WriteBytes does it (a temporary file beside the target, synced,
// then renamed over it, with the asked or kept mode), so a reader sees the old file or the new
// one. Writes land in the order they were asked; a write of a file that has not started yet is
// replaced by a later write of the same file, so the last write of a file always wins. Failures
// are logged (on the main thread, at its next frame or flush) and leave the old file as it was.
// Application::Reset, which the game runs before it exits and tests between cases, waits for
// every pending write.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/Files.h"

namespace Engine {

class FileWriter {
 public:
  /// Told on the main thread (at a frame's poll or a flush) whether the file now holds the
  /// write, or a later write of it that replaced this one before it started.
  using Done = std::function<void(bool written)>;

  /// Queues the replacement of `path` by `bytes` and returns at once.
  static void Write(const std::filesystem::path& path, std::string bytes, const FileWriteOptions& options = {},
                    Done done = {});
  /// Waits until every write asked for so far has landed or failed, then delivers its log lines.
  static void Flush();
  /// True when no write is queued or under way.
  static bool Idle();

  // ---- test seam ----

  /// While held, the writer starts no new write (queued ones wait); Flush lets go of the hold.
  static void Hold(bool held);
};

}  // namespace Engine
