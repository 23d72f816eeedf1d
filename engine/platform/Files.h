#pragma once
// Files in the game's data folder: the account file, the cached player record, the logs. Every
// operation reports failure as a return value plus one log line naming the path; none throws.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// How a whole-file write is done.
struct FileWriteOptions {
  /// Permission bits of the new file (e.g. 0600 for credentials). When absent an existing file
  /// keeps its mode and a new one gets the usual 0666 minus the process umask.
  std::optional<unsigned> mode;
  /// Write the file only if nothing is at its path yet: a file found there, even one that
  /// another game on the folder made a moment before, is left as it is, and the write answers
  /// false without a log line (the caller decides what the file found means).
  bool keepExisting = false;
};

class Files {
 public:
  // ---- the data folder ----

  /// Names the game's folder inside the user's data home; the executable does, at start, before
  /// the data folder is first used. Until then it is "Game".
  static void SetAppFolder(std::string name);
  static const std::string& AppFolder();

  /// The folder the game keeps its files in: the one set by SetDataDir, else
  /// $XDG_DATA_HOME/<AppFolder> (when that variable holds an absolute path), else
  /// ~/.local/share/<AppFolder>. It is not created here; writes create missing folders.
  static const std::filesystem::path& DataDir();
  /// The default data folder, ignoring any SetDataDir.
  static std::filesystem::path DefaultDataDir();
  /// Uses `dir` as the data folder (the `--data-dir` option, tests); an empty path restores the default.
  static void SetDataDir(const std::filesystem::path& dir);
  /// DataDir() / name.
  static std::filesystem::path DataPath(std::string_view name);
  /// folder / name (a `name` that is an absolute path replaces `folder`, as paths do).
  static std::filesystem::path Combine(const std::filesystem::path& folder, std::string_view name);

  // ---- reading and writing ----

  /// True when something (file or folder) exists at `path`. Never logs.
  static bool Exists(const std::filesystem::path& path);
  /// The whole file as bytes, or empty + error log. Only regular files are read: a folder, a
  /// FIFO or a device of that name is an error at once (it never waits for a writer).
  static std::optional<std::string> ReadBytes(const std::filesystem::path& path);
  /// The whole file as UTF-8 text, without a leading byte-order mark; empty + error log on failure.
  static std::optional<std::string> ReadText(const std::filesystem::path& path);
  /// Replaces the file atomically: the bytes go to a temporary file in the same folder, are synced
  /// to disk and only then renamed over the target, so a reader sees the old file or the new one,
  /// never a torn one. Missing parent folders are created. False + error log on failure, in which
  /// case the old file is untouched.
  static bool WriteBytes(const std::filesystem::path& path, std::string_view bytes, const FileWriteOptions& options = {});
  /// WriteBytes of UTF-8 text, no byte-order mark.
  static bool WriteText(const std::filesystem::path& path, std::string_view text, const FileWriteOptions& options = {});
  /// Appends to the end of the file, creating it and its folders when missing (the log writer's way).
  static bool AppendText(const std::filesystem::path& path, std::string_view text);

  /// Removes what interrupted writes of `target` left beside it: the temporary files of
  /// WriteBytes that a killed process never renamed. A write holds a lock on its temporary file
  /// until the file has replaced its target, so one still being written (by this process or by
  /// another game on the same folder) is left alone. Answers how many were removed; each one is
  /// logged.
  static int RemoveStaleTemporaries(const std::filesystem::path& target);

  // ---- managing files ----

  /// Renames `from` to `to` (copying across file systems); a link is moved as itself, never
  /// followed. Refuses when something is at `to` (a link included, and one made meanwhile by
  /// another game on the folder) unless `overwrite` is set. False + error log on failure.
  static bool Move(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite = false);
  /// Removes a file or an empty folder. A path that does not exist counts as removed. False +
  /// warning when it could not be removed.
  static bool Delete(const std::filesystem::path& path);
  /// Creates the folder and any missing parents. False + error log on failure.
  static bool CreateDirectories(const std::filesystem::path& dir);
  /// The entries of `dir` whose names begin with `prefix` (case-sensitive), sorted by name. A
  /// missing folder is an empty list.
  static std::vector<std::filesystem::path> List(const std::filesystem::path& dir, std::string_view prefix = {});
  /// When the file was created: its birth time where the file system records one, else its last
  /// status change. Empty + warning when the file cannot be examined.
  static std::optional<std::chrono::system_clock::time_point> CreationTime(const std::filesystem::path& path);

  // ---- test seams ----

  /// Called by WriteBytes/WriteText after the temporary file is complete and synced and before it
  /// replaces the target; returning false makes the write fail there, as a crash would. Pass an
  /// empty function to remove the hook.
  using BeforeReplaceHook = std::function<bool(const std::filesystem::path& target)>;
  static void SetBeforeReplaceHook(BeforeReplaceHook hook);
};

}  // namespace Engine
