#pragma once
// The player's stored progress as the server last reported it: soul balance, levels, skill levels,
// the equipped skill, the advert marks and the statistics. Held in GameData::player and filled
// only from the server's player record ("UserLoad", or its cached copy "game.dat").

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "services/state/HeroSkill.h"
#include "services/state/ReplyRecords.h"

namespace Game {

class PlayerData {
 public:
  /// Name of the save cache in the data folder.
  static constexpr const char* kCacheFile = "game.dat";

  // ---- the server's records, as last read ----
  std::optional<BattleRecords> world;  ///< the whole world's statistics
  std::optional<PlayerSave> save;      ///< the raw saved state
  std::optional<PlayerRecords> records;  ///< the player's statistics

  // ---- progress; levels are 0-based and index the balance tables ----
  int soul = 0;
  int hp = 0;
  int mp = 0;
  int atk = 0;
  int bonus = 0;
  int skillLevelBullet = 0;
  int skillLevelFreeze = 0;
  int skillLevelIncredible = 0;
  int skillLevelAssault = 0;
  HeroSkill skill = HeroSkill::BulletTime;  ///< the equipped skill
  int skillCount = 0;                       ///< not used

  // ---- marks ----
  std::int64_t ads_Souls = 0;  ///< Unix second (server clock) from which the free-souls advert returns
  int revivePoint = 3;         ///< not read: the extra life heals a fixed 3 hit points
  int cleanTimes = 0;          ///< the server's `CleanTime`; not read
  bool isExpert = false;       ///< expert runs are open to the player
  bool removedAds = false;     ///< advert-free: no banner and no skippable videos

  /// Copies a player record into this record and the settings (SaveData) from its `Config`.
  /// A record without a usable `Save` changes nothing and answers false (it is as good as a
  /// failed reply).
  bool Read(const UserLoadReply& response);

  /// Reloads the player record: posts "UserLoad" and waits; on an accepted reply reads it and
  /// replaces "game.dat" with the encrypted reply. A failed reply leaves both as they were.
  /// Run it to its end (yield it); if this record is destroyed meanwhile the reply is dropped.
  /// `read`, when given, is set to whether the record was read.
  Engine::Routine Ask(std::shared_ptr<bool> read = nullptr);

  /// The cipher of "game.dat": Base64 of AES-256-CBC (PKCS7) of the UTF-8 text under the
  /// configured key and IV. Empty (and an error logged) when the key or the text is unusable.
  static std::optional<std::string> Encrypt(std::string_view text);
  static std::optional<std::string> Decrypt(std::string_view text);

  /// The save cache's text of a whole "UserLoad" reply: `Result`, `UTC`, then the record.
  static std::string CacheText(std::string_view result, std::string_view utc, const UserLoadReply& record);

 private:
  // Lets a running Ask see whether its record still exists; every copy gets a token of its own.
  struct LifeToken {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    LifeToken() = default;
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }
  };
  LifeToken life_;
};

}  // namespace Game
