/*
 * Turns the cache file back into a player record in stages (file text, decryption, JSON, record)
 * and gives up at the first stage that fails.
 */
#include "services/files/SaveCache.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

namespace Game {

using Engine::Json;

std::filesystem::path SaveCache::Path() { return Engine::Files::DataPath(PlayerData::kCacheFile); }

std::optional<std::string> SaveCache::ReadText(const std::filesystem::path& path) {
  // A missing file ends here without a log line; the failures below each log a warning with their
  // reason.
  if (!Engine::Files::Exists(path)) return std::nullopt;
  auto unusable = [&path](const char* why) -> std::optional<std::string> {
    Engine::Debug::LogWarning("The save cache '" + path.string() + "' " + why +
                              "; starting without it (it is kept until the next player record replaces it)");
    return std::nullopt;
  };
  auto cipher = Engine::Files::ReadText(path);
  if (!cipher) return unusable("cannot be read");
  auto plain = PlayerData::Decrypt(*cipher);
  if (!plain) return unusable("cannot be decrypted");
  auto json = Json::Parse(*plain);
  if (!json || !json->is_object()) return unusable("does not hold a JSON object");
  const Json::Value* save = Json::Find(*json, "Save");
  if (!save || !save->is_object()) return unusable("holds no player record");
  return plain;
}

bool SaveCache::Load(PlayerData& player) {
  auto text = ReadText(Path());
  if (!text) return false;
  UserLoadReply reply;
  // Parsing again cannot come back empty: ReadText returns only text that has already parsed as an
  // object with a `Save` object.
  FromJson(*Json::Parse(*text), reply);
  if (!player.Read(reply)) return false;
  // Logged only once the player has accepted the record.
  Engine::Debug::Log(*text);
  return true;
}

}  // namespace Game
