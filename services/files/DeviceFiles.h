#pragma once
// The device files' part of a start: once per process, before the session logs or writes
// anything, the session log is set up in the data folder and whatever a killed earlier session
// left half-written beside "user.dat" and "game.dat" is cleared away.

#include <memory>

#include "foundation/logging/Writer.h"

namespace Game {

class DeviceFiles {
 public:
  /// Opens the session log in the data folder (LogFile::OpenInDataFolder), then removes the
  /// temporary files that interrupted writes of the account file and the save cache left (each
  /// removal is logged). The boot scene installs it as the session log's set-up.
  static std::shared_ptr<Dunek::Tavro::Logging::Writer> Start();
};

}  // namespace Game
