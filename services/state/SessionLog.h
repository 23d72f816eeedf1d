#pragma once
// The session's log file "Log.txt": set up once per process, at the first creation of GameData
// (moving the previous session's log aside, the header lines, the hook that feeds the engine's
// log into the file). The set-up itself belongs to the device-files code, which installs it here
// as the opener; until one is installed the game runs without a log file.

#include <functional>
#include <memory>

#include "foundation/logging/Writer.h"

namespace Game {

class SessionLog {
 public:
  using Writer = Dunek::Tavro::Logging::Writer;
  using Opener = std::function<std::shared_ptr<Writer>()>;

  /// The session's writer. The first call in the process runs the opener; every later call
  /// answers the same writer without setting anything up again.
  static std::shared_ptr<Writer> Open();
  /// Whether Open has run in this process.
  static bool IsOpen();
  /// Installs the set-up that the first Open runs. Has no effect once the log is open.
  static void SetOpener(Opener opener);
};

}  // namespace Game
