#include "services/files/DeviceFiles.h"

#include "engine/platform/Files.h"
#include "services/files/LogFile.h"
#include "services/files/SaveCache.h"
#include "services/files/UserFile.h"

namespace Game {

std::shared_ptr<Dunek::Tavro::Logging::Writer> DeviceFiles::Start() {
  auto log = LogFile::OpenInDataFolder();
  // Nothing of this session writes either file yet, so every temporary beside them is stale.
  Engine::Files::RemoveStaleTemporaries(UserFile::Path());
  Engine::Files::RemoveStaleTemporaries(SaveCache::Path());
  return log;
}

}  // namespace Game
