#pragma once
// The session log "Log.txt" and the older logs "Upload_{0}.txt" that wait to be sent to the
// server: the set-up at start (moving the previous log aside, the header lines, the hook that
// feeds the engine's log into the file) and the upload of old logs once logged in.

#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "foundation/Wait.h"
#include "foundation/logging/Writer.h"

namespace Game {

class LogFile {
 public:
  using Writer = Dunek::Tavro::Logging::Writer;

  static constexpr const char* kName = "Log.txt";
  /// Older logs are named "Upload_1.txt", "Upload_2.txt", ...; every regular file whose name has
  /// this beginning is sent by the upload.
  static constexpr const char* kUploadPrefix = "Upload";

  /// The session's log set-up, run once per process before anything else is logged (GameData's
  /// creation step, through SessionLog): moves an existing "Log.txt" in `folder` to the first
  /// free upload name, makes the writer, hooks it to the engine's log and writes the header.
  /// Every old log stays until the server has accepted it. The hook lives as long as the
  /// returned writer.
  static std::shared_ptr<Writer> Open(const std::filesystem::path& folder);
  /// Open in the data folder.
  static std::shared_ptr<Writer> OpenInDataFolder();

  /// Moves `folder`/"Log.txt" to the first "Upload_{n}.txt" (n = 1, 2, ...) that does not exist;
  /// answers the new path, or an empty one when there was nothing to move or the move failed. A
  /// link named "Log.txt" is moved as itself, never followed, and a name taken by anything (a
  /// link too, or a file another game made at the same moment) is never replaced.
  static std::filesystem::path MoveAside(const std::filesystem::path& folder);

  /// What the engine-log hook writes for one message: errors and exceptions framed by the
  /// banner "{40 '='}> Error <{40 '='}" before and after the message and its stack trace, plain
  /// messages alone, warnings and assertions nothing.
  static void Hook(Writer& writer, const Engine::LogEntry& entry);

  /// Routine of the login: sends every old log of the data folder through "UserLog", one at a
  /// time, and deletes each one the server accepted. Needs a session token; without one it
  /// sends nothing. A log the server refuses stays for the next start and the next log goes; the
  /// first upload that gets no usable reply (a server error, a time-out) ends the upload: that
  /// log and the ones after it stay for the next start. The whole step lasts at most one
  /// request's time-out of the game's real clock: then no further log goes, and the upload under
  /// way is no longer waited for (its log goes once the server accepts it, and stays otherwise).
  /// Only regular files are sent: a link is never followed.
  static Engine::Routine UploadOld();

 private:
  // The uploads under way, by file: one that a login stopped waiting for is not sent again while
  // it is still on its way.
  static std::map<std::filesystem::path, std::weak_ptr<Wait>>& Uploading();
};

}  // namespace Game
