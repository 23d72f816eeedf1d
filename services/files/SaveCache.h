#pragma once
// Reading the save cache "game.dat" when the game starts without a server session. The cache is
// the whole last accepted "UserLoad" reply as JSON, AES-encrypted and Base64-wrapped; it is
// written by PlayerData::Ask after every accepted reply.

#include <filesystem>
#include <optional>
#include <string>

#include "services/state/PlayerData.h"
#include "services/state/ReplyRecords.h"

namespace Game {

class SaveCache {
 public:
  /// The file in the data folder.
  static std::filesystem::path Path();

  /// The decrypted JSON text of the cache at `path`, when it is a readable player record: the
  /// file exists, is Base64, decrypts under the configured key, and holds a JSON object with a
  /// `Save` record. Anything else is absent, with a log line; the file itself is left alone, so
  /// only a good reply replaces it.
  static std::optional<std::string> ReadText(const std::filesystem::path& path);

  /// The offline start: reads the cache into `player` and logs its text. False when there is no
  /// usable cache; `player` then keeps what it had.
  static bool Load(PlayerData& player);
};

}  // namespace Game
