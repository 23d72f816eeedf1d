#pragma once
// The game's configuration: what a designer would set once for the whole game (server address and
// endpoint codes, identification texts, the save cache's key, advert units, ...). The shipped
// values live in content/settings.json and, identically, in code; `--config FILE` overrides any of
// them. A broken file never stops the game: it is reported (file and field) and defaults are used.
// The parts the engine needs (how reachability is decided, the advert stand-in's placements and
// headless outcome) are handed to it whenever the settings in force change.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/Network.h"

namespace Game {

/// The game's server (settings "server").
struct ServerSettings {
  std::string baseUrl;   ///< "baseUrl": every request address is baseUrl + endpoint key; ends in '/'
  std::string localUrl;  ///< "localUrl": a second address kept for tools; the game does not use it
  /// "codes": endpoint key ("UserLoad") -> its code, sent as the query parameter `code`.
  std::map<std::string, std::string, std::less<>> codes;
  std::string userCreateSecret;  ///< "identification.UserCreate": sent as `Secret` when creating an account
  std::string userLoginSecret;   ///< "identification.UserLogin": sent as `Secret` when logging in
  std::string prizeWatched;      ///< "bonusMarkers.watched": "BattlePrize" `Bonus` after a watched advert
  std::string prizeNotWatched;   ///< "bonusMarkers.notWatched": "BattlePrize" `Bonus` otherwise

  /// The code of an endpoint, or an empty text for an unknown key.
  const std::string& Code(std::string_view key) const;
  bool operator==(const ServerSettings&) const = default;
};

/// The key of the cached player record (settings "saveCache"), both Base64.
struct SaveCacheSettings {
  std::string key;  ///< "key": 44 Base64 characters, 32 bytes
  std::string iv;   ///< "iv": 24 Base64 characters, 16 bytes
  bool operator==(const SaveCacheSettings&) const = default;
};

/// One video-advert account for one device family (settings "ads.android", "ads.ios").
struct AdUnitSettings {
  std::string gameId;    ///< the game's id at the advert service
  std::string bannerId;  ///< banner placement (main menu)
  std::string videoId;   ///< skippable-video placement
  std::string rewardId;  ///< rewarded-video placement
  std::string middleId;  ///< a further placement the game does not use
  bool operator==(const AdUnitSettings&) const = default;
};

/// The second advert network's unit (settings "ads.google.android", "ads.google.ios"); only logged.
struct GoogleUnitSettings {
  std::string appId;
  std::string menuId;
  bool operator==(const GoogleUnitSettings&) const = default;
};

/// Adverts (settings "ads").
struct AdsSettings {
  bool testMode = false;  ///< "testMode": initialise the advert service in test mode
  AdUnitSettings android;
  AdUnitSettings ios;
  GoogleUnitSettings googleAndroid;
  GoogleUnitSettings googleIos;
  /// "headless.result": how a video ends without a window: "Finished", "Skipped" or "Failed".
  std::string headlessResult = "Finished";
  /// "headless.delaySeconds": unscaled seconds from showing a video to its end without a window.
  float headlessDelaySeconds = 1.0f;
  bool operator==(const AdsSettings&) const = default;
};

/// All settings. A default-constructed value is mostly empty; Settings::Defaults() holds the
/// shipped values.
struct GameSettings {
  ServerSettings server;
  SaveCacheSettings saveCache;
  AdsSettings ads;
  std::string socialUrl;  ///< "socialUrl": the game's social-media page, opened from the settings pop-up
  /// "reachability": "auto" | "none" | "reachable"
  Engine::ReachabilityMode reachability = Engine::ReachabilityMode::Auto;
  bool debugMenu = false;  ///< "debugMenu": show the debug buttons of the menu
  bool operator==(const GameSettings&) const = default;
};

class Settings {
 public:
  /// The sixteen server endpoints, in the order the settings file lists their codes.
  static constexpr std::array<std::string_view, 16> kEndpoints = {
      "UserCreate",  "UserLogin",   "UserLog",        "UserLoad",    "UserConfig", "UserLevelUp",
      "UserSkillSelect", "GameConfig", "GameGift",    "BattleEnter", "BattleWin",  "BattleLose",
      "BattleContinue", "BattlePrize", "BattleShop", "BattleBuy"};

  /// The settings in force. Valid until the next Load/Set/Reset.
  static const GameSettings& Get();

  /// The shipped values as compiled into the game (the same as content/settings.json).
  static const GameSettings& Defaults();

  /// Start-up: resets to the compiled defaults, loads the shipped file (every field required),
  /// then `overrideFile` when given. Returns false when either file had a problem; the problems
  /// were logged as errors and the game goes on with defaults for what was wrong.
  static bool Initialize(const std::optional<std::filesystem::path>& overrideFile);

  /// Applies an override file on top of the settings in force: it may give any subset of fields.
  /// A missing or malformed file changes nothing; a field of the wrong type or value is reported
  /// and skipped while the other fields apply; unknown fields are warned about. False on any error.
  static bool Load(const std::filesystem::path& file);

  /// Like Load, but the file must give every field: a missing one is reported as an error (and
  /// keeps its compiled default). Used for content/settings.json.
  static bool LoadShipped(const std::filesystem::path& file);

  /// content/settings.json of this build.
  static std::filesystem::path ShippedPath();

  /// Replaces the settings in force (tests, tools).
  static void Set(GameSettings settings);
  /// Back to the compiled defaults.
  static void Reset();

  /// Text of a reachability mode as the file spells it ("auto", "none", "reachable").
  static const char* ReachabilityModeName(Engine::ReachabilityMode mode);
};

}  // namespace Game
