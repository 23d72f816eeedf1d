#include "engine/platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

struct FilesState {
  std::optional<fs::path> dataDir;  // computed on first use so the environment of the run applies
  Files::BeforeReplaceHook beforeReplace;
};

FilesState& State() {
  static FilesState state;
  return state;
}

void Fail(std::string_view what, const fs::path& path, int error) {
  std::string message(what);
  message.append(" '").append(path.string()).append("': ").append(std::strerror(error));
  Debug::LogError(message);
}

void Fail(std::string_view what, const fs::path& path, const std::error_code& ec) {
  std::string message(what);
  message.append(" '").append(path.string()).append("': ").append(ec.message());
  Debug::LogError(message);
}

// Writes all of `bytes`, riding out short writes and signals.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

bool EnsureParent(const fs::path& path) {
  fs::path parent = path.parent_path();
  if (parent.empty()) return true;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) {
    Fail("Cannot create the folder", parent, ec);
    return false;
  }
  return true;
}

unsigned DefaultMode(const fs::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(0);  // the only way to read the umask; put it straight back
  ::umask(mask);
  return 0666u & ~unsigned(mask);
}

// WriteBytes' temporary files for `target` are named ".{name}.tmp-" and six random characters,
// in the target's folder.
std::string TemporaryPrefix(const fs::path& target) { return "." + target.filename().string() + ".tmp-"; }

// Renames `from` to `to`. Unless `overwrite` is set, a `to` that exists (even one made at the
// same moment by another game on the folder) is kept and the call fails with EEXIST. Answers 0,
// or -1 with errno set.
int PlaceOnce(const fs::path& from, const fs::path& to, bool overwrite) {
  if (overwrite) return ::rename(from.c_str(), to.c_str());
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the exclusive rename: a new name that fails when taken, then the old
  // name goes.
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

void SyncFolder(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself is already atomic
  ::close(fd);
}

}  // namespace

// ---- the data folder ----

static std::string& AppFolderName() {
  static std::string name = "Game";
  return name;
}

void Files::SetAppFolder(std::string name) { AppFolderName() = std::move(name); }

const std::string& Files::AppFolder() { return AppFolderName(); }

fs::path Files::DefaultDataDir() {
  const std::string& folder = AppFolder();
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return fs::path(xdg) / folder;  // relative values are invalid per XDG
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (home && home[0]) return fs::path(home) / ".local" / "share" / folder;
  return fs::current_path() / folder;
}

const fs::path& Files::DataDir() {
  auto& s = State();
  if (!s.dataDir) s.dataDir = DefaultDataDir();
  return *s.dataDir;
}

void Files::SetDataDir(const fs::path& dir) {
  if (dir.empty()) {
    State().dataDir.reset();
    return;
  }
  std::error_code ec;
  fs::path absolute = fs::absolute(dir, ec);
  State().dataDir = ec ? dir : absolute;
}

fs::path Files::DataPath(std::string_view name) { return DataDir() / fs::path(name); }

fs::path Files::Combine(const fs::path& folder, std::string_view name) { return folder / fs::path(name); }

// ---- reading and writing ----

bool Files::Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::optional<std::string> Files::ReadBytes(const fs::path& path) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    Fail("Cannot read", path, errno);
    return std::nullopt;
  }
  // Only regular files hold what the game wrote: a folder, a FIFO, a device or a socket under
  // the name is unreadable.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    Debug::LogError("Cannot read '" + path.string() + "': " + (folder ? "it is a folder" : "not a regular file"));
    return std::nullopt;
  }
  std::string out;
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      Fail("Cannot read", path, error);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buffer, size_t(n));
  }
  ::close(fd);
  return out;
}

std::optional<std::string> Files::ReadText(const fs::path& path) {
  auto bytes = ReadBytes(path);
  if (bytes && bytes->rfind("\xEF\xBB\xBF", 0) == 0) bytes->erase(0, 3);
  return bytes;
}

bool Files::WriteBytes(const fs::path& path, std::string_view bytes, const FileWriteOptions& options) {
  if (path.filename().empty()) {
    Fail("Cannot write", path, EISDIR);
    return false;
  }
  if (!EnsureParent(path)) return false;
  unsigned mode = options.mode ? *options.mode : DefaultMode(path);

  // The temporary name lives beside the target so the final rename never crosses file systems.
  // It stays locked from its making until it has replaced the target: a lock that only a running
  // writer holds tells every game on this folder that the file is not stale.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = (path.parent_path() / (TemporaryPrefix(path) + "XXXXXX")).string();
    fd = ::mkstemp(temp.data());
    if (fd < 0) {
      Fail("Cannot create a temporary file for", path, errno);
      return false;
    }
    struct stat st {};
    // Between the making and the lock another game may have taken the file for stale and
    // removed it; then it has no name left, and a new one is made.
    bool locked = ::flock(fd, LOCK_EX) == 0;
    if (locked && ::fstat(fd, &st) == 0 && st.st_nlink > 0) break;
    int error = errno;
    if (!locked) ::unlink(temp.c_str());
    ::close(fd);
    fd = -1;
    if (attempt >= 3) {
      Fail("Cannot lock a temporary file for", path, error ? error : EAGAIN);
      return false;
    }
  }
  // The lock lives on this duplicate until the rename is done (closing `fd` alone keeps it).
  int lock = ::dup(fd);
  auto abandon = [&](int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    if (lock >= 0) ::close(lock);
    Fail("Cannot write", path, error);
    return false;
  };
  if (lock < 0) return abandon(errno);
  if (::fchmod(fd, mode_t(mode)) != 0) return abandon(errno);
  if (!WriteAll(fd, bytes)) return abandon(errno);
  if (::fsync(fd) != 0) return abandon(errno);
  int closeResult = ::close(fd);
  fd = -1;
  if (closeResult != 0) return abandon(errno);

  if (auto& hook = State().beforeReplace; hook && !hook(path)) return abandon(EIO);

  if (PlaceOnce(temp, path, !options.keepExisting) != 0) {
    if (!options.keepExisting || errno != EEXIST) return abandon(errno);
    // Someone else wrote the file first: theirs stays, and the caller hears it was not written.
    ::unlink(temp.c_str());
    ::close(lock);
    return false;
  }
  ::close(lock);
  SyncFolder(path.parent_path());
  return true;
}

bool Files::WriteText(const fs::path& path, std::string_view text, const FileWriteOptions& options) {
  return WriteBytes(path, text, options);
}

bool Files::AppendText(const fs::path& path, std::string_view text) {
  if (!EnsureParent(path)) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    Fail("Cannot append to", path, errno);
    return false;
  }
  bool ok = WriteAll(fd, text);
  int error = errno;
  ::close(fd);
  if (!ok) Fail("Cannot append to", path, error);
  return ok;
}

int Files::RemoveStaleTemporaries(const fs::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  int removed = 0;
  for (const fs::path& file : List(target.parent_path().empty() ? fs::path(".") : target.parent_path(), prefix)) {
    std::error_code ec;
    if (file.filename().string().size() != prefix.size() + 6 || !fs::is_regular_file(fs::symlink_status(file, ec)))
      continue;
    // A write in flight (of this game or of another one on the same folder) holds the lock of its
    // temporary file; only one whose writer is gone can be taken.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, named {};
    bool stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_nlink > 0 &&
                 ::lstat(file.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
    bool gone = stale && ::unlink(file.c_str()) == 0;
    int error = errno;
    ::close(fd);
    if (!stale) continue;
    if (!gone) {
      Debug::LogWarning("Cannot delete '" + file.string() + "': " + std::strerror(error));
      continue;
    }
    Debug::Log("Removed '" + file.string() + "', left by an interrupted write");
    ++removed;
  }
  return removed;
}

// ---- managing files ----

bool Files::Move(const fs::path& from, const fs::path& to, bool overwrite) {
  // A link is moved as itself: rename never follows one, so neither do these checks.
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(from, ec))) {
    Fail("Cannot move", from, ENOENT);
    return false;
  }
  auto taken = [&] {
    Fail("Cannot move '" + from.string() + "' onto an existing file", to, EEXIST);
    return false;
  };
  if (!overwrite && fs::exists(fs::symlink_status(to, ec))) return taken();
  if (!EnsureParent(to)) return false;
  if (PlaceOnce(from, to, overwrite) == 0) return true;
  if (errno == EEXIST) return taken();  // made by someone else since the check
  if (errno != EXDEV) {
    Fail("Cannot move '" + from.string() + "' to", to, errno);
    return false;
  }
  // Another file system: copy, then remove the original.
  const auto existing = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
  if (fs::is_symlink(fs::symlink_status(from, ec)))
    fs::copy(from, to, existing | fs::copy_options::copy_symlinks, ec);
  else
    fs::copy_file(from, to, existing, ec);
  if (ec) {
    Fail("Cannot copy '" + from.string() + "' to", to, ec);
    return false;
  }
  fs::remove(from, ec);
  if (ec) Fail("Copied but cannot remove", from, ec);
  return true;
}

bool Files::Delete(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (!ec) return true;
  Debug::LogWarning("Cannot delete '" + path.string() + "': " + ec.message());
  return false;
}

bool Files::CreateDirectories(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    Fail("Cannot create the folder", dir, ec);
    return false;
  }
  return true;
}

std::vector<fs::path> Files::List(const fs::path& dir, std::string_view prefix) {
  std::vector<fs::path> out;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return out;
  for (const auto& entry : it) {
    std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  return out;
}

std::optional<std::chrono::system_clock::time_point> Files::CreationTime(const fs::path& path) {
  struct statx sx {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_CTIME, &sx) != 0) {
    Debug::LogWarning("Cannot read the dates of '" + path.string() + "': " + std::strerror(errno));
    return std::nullopt;
  }
  // Not every file system keeps a birth time (tmpfs, older ext4 mounts); the status change is the
  // nearest stand-in and equals the creation time for a file written once.
  const statx_timestamp& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime;
  auto since = std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

// ---- test seams ----

void Files::SetBeforeReplaceHook(BeforeReplaceHook hook) { State().beforeReplace = std::move(hook); }

}  // namespace Engine
