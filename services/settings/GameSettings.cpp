/*
 * Holds the game's one current settings object and the ways to replace it: defaults built in code,
 * the shipped file, an override file or a ready-made object. Files are read through Schema(), a
 * list that ties dotted paths to fields, some with a check that answers an error text or an empty
 * string. Each replacement passes through Commit(), which stores the object and tells the network
 * and advert services what they need of it.
 */
#include "services/settings/GameSettings.h"

#include <vector>

#include "engine/ads/AdService.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Settings.h"

namespace fs = std::filesystem;

namespace Game {
namespace {

using Engine::ReachabilityMode;
using Field = Engine::SettingsField<GameSettings>;
namespace Fields = Engine::SettingsFields;

// The values in force until a file or Set() replaces them. The loop makes each endpoint's code
// from its key: "GameGift" would get "dev-GameGift", which passes CheckCode.
GameSettings MakeDefaults() {
  GameSettings s;
  s.server.baseUrl = "http://127.0.0.1:8080/";
  s.server.localUrl = "http://127.0.0.1:8080/";
  // Placeholder codes for a local development server; a real deployment ships its own file.
  for (std::string_view key : Settings::kEndpoints) s.server.codes.emplace(key, "dev-" + std::string(key));
  s.server.userCreateSecret = "Qm8qq2F5d0mYzhByhQE=";
  s.server.userLoginSecret = "Qm9yv5K3r0vSt8miyuZ=";
  s.server.prizeWatched = "Qm9zc1J1c2hQcml6ZUJvbnVz";
  s.server.prizeNotWatched = "Qm9zc1J1c2hQcml6ZVdpdGhvdXRBZHMh";
  s.saveCache.key = "Qm9zc1J1c2ggc2F2ZSBjYWNoZSBrZXkgMzIgYnl0ZXM=";
  s.saveCache.iv = "Qm9zc1J1c2ggc2F2ZSBpdg==";
  s.ads.testMode = false;
  s.ads.android = {"1000001", "banner", "video", "rewardedVideo", "middle"};
  s.ads.ios = {"1000002", "banner", "video", "rewardedVideo", "middle"};
  s.ads.googleAndroid = {"ca-app-pub-0000000000000000~0000000001", "ca-app-pub-0000000000000000/0000000001"};
  s.ads.googleIos = {"ca-app-pub-0000000000000000~0000000002", "ca-app-pub-0000000000000000/0000000002"};
  s.ads.headlessResult = "Finished";
  s.ads.headlessDelaySeconds = 1.0f;
  s.socialUrl = "https://twitter.com/BossRushGame";
  s.reachability = ReachabilityMode::Auto;
  s.debugMenu = false;
  return s;
}

Engine::ShowResult HeadlessOutcome(const std::string& text) {
  if (text == "Skipped") return Engine::ShowResult::Skipped;
  if (text == "Failed") return Engine::ShowResult::Failed;
  return Engine::ShowResult::Finished;
}

// Hands the engine what it reads of the settings. This build stands in for the editor, where the
// Android advert unit applies.
void Announce(const GameSettings& s) {
  Engine::Network::Configure(s.reachability, s.server.baseUrl);
  const AdUnitSettings& unit = s.ads.android;
  Engine::AdService::SetStandIn({unit.bannerId, unit.videoId, unit.rewardId, HeadlessOutcome(s.ads.headlessResult),
                                 s.ads.headlessDelaySeconds});
}

// The first call builds the object from the defaults and announces it, so the engine is configured
// even if nothing is ever loaded. Later changes assign to the same object, so a reference from
// Get() stays valid and shows them.
GameSettings& Current() {
  static GameSettings current = [] {
    GameSettings s = Settings::Defaults();
    Announce(s);
    return s;
  }();
  return current;
}

void Commit(GameSettings next) {
  Current() = std::move(next);
  Announce(Current());
}

// ---- checks of text values ----

bool IsHttpAddress(const std::string& text) {
  return (text.rfind("http://", 0) == 0 && text.size() > 7) || (text.rfind("https://", 0) == 0 && text.size() > 8);
}

std::string CheckBaseUrl(const std::string& text) {
  // An empty text fails the address test first, so back() is not called on it. The closing slash
  // is needed because LightRequest::url() appends the endpoint key directly to the server address.
  if (!IsHttpAddress(text) || text.back() != '/') return "must be an http:// or https:// address ending in '/'";
  return {};
}

// A link the game hands to the desktop's opener: the opener's own check, so that a link the
// settings take is one that opens.
std::string CheckLink(const std::string& text) {
  if (!Engine::Desktop::IsOpenableUrl(text))
    return "must be an http:// or https:// address with a host, without spaces or control characters, of at most " +
           std::to_string(Engine::Desktop::kMaxUrlLength) + " characters";
  return {};
}

// An empty code passes, since the loop has nothing to refuse. Only ASCII letters count: the bytes
// of an accented UTF-8 letter are refused.
std::string CheckCode(const std::string& text) {
  // Codes go into the request address as they are, so they must not need escaping.
  for (char c : text) {
    bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '_' || c == '.' || c == '~';
    if (!safe) return "may only hold letters, digits and - _ . ~";
  }
  return {};
}

// Counts the decoded bytes, not the characters of the text: 32 bytes take 44 Base64 characters
// with padding, 16 bytes take 24.
template <size_t Bytes>
std::string CheckBase64Bytes(const std::string& text) {
  auto bytes = Engine::Crypto::Base64Decode(text);
  if (!bytes || bytes->size() != Bytes) return "must be Base64 of exactly " + std::to_string(Bytes) + " bytes";
  return {};
}

std::string CheckAdResult(const std::string& text) {
  if (text != "Finished" && text != "Skipped" && text != "Failed") return "must be \"Finished\", \"Skipped\" or \"Failed\"";
  return {};
}

// ---- the schema: one line per settings field ----

template <class Access>
Field Text(std::string path, Access access, Engine::SettingsCheck check = nullptr) {
  return Fields::Text<GameSettings>(std::move(path), access, check);
}

// Tries the names ReachabilityModeName() gives, so reading and naming a mode share one table. A
// value that is not text becomes an empty string and matches no name; `s` is written only on a
// match.
Field Reachability(std::string path) {
  return {std::move(path), [](const Engine::Json::Value& v, GameSettings& s) -> std::string {
            std::string text = v.is_string() ? v.get<std::string>() : std::string();
            for (auto mode : {ReachabilityMode::Auto, ReachabilityMode::None, ReachabilityMode::Reachable})
              if (text == Settings::ReachabilityModeName(mode)) {
                s.reachability = mode;
                return {};
              }
            return "must be \"auto\", \"none\" or \"reachable\"";
          }};
}

// `unit` picks the advert unit and `member` the text inside it: the prefix "ads.ios" with
// `&AdsSettings::ios` ties "ads.ios.gameId" to `s.ads.ios.gameId`. The accessors hold no settings
// object, so they work on whichever copy is passed in.
void AddUnit(std::vector<Field>& rules, const std::string& prefix, AdUnitSettings AdsSettings::*unit) {
  auto field = [unit](std::string AdUnitSettings::*member) {
    return [unit, member](GameSettings& s) -> std::string& { return (s.ads.*unit).*member; };
  };
  rules.push_back(Text(prefix + ".gameId", field(&AdUnitSettings::gameId)));
  rules.push_back(Text(prefix + ".bannerId", field(&AdUnitSettings::bannerId)));
  rules.push_back(Text(prefix + ".videoId", field(&AdUnitSettings::videoId)));
  rules.push_back(Text(prefix + ".rewardId", field(&AdUnitSettings::rewardId)));
  rules.push_back(Text(prefix + ".middleId", field(&AdUnitSettings::middleId)));
}

void AddGoogleUnit(std::vector<Field>& rules, const std::string& prefix, GoogleUnitSettings AdsSettings::*unit) {
  rules.push_back(Text(prefix + ".appId", [unit](GameSettings& s) -> std::string& { return (s.ads.*unit).appId; }));
  rules.push_back(Text(prefix + ".menuId", [unit](GameSettings& s) -> std::string& { return (s.ads.*unit).menuId; }));
}

// An hour is far beyond any delay the game means; past it a wait would in practice never end.
constexpr double kMostAdDelaySeconds = 3600;

const std::vector<Field>& Schema() {
  static const std::vector<Field> rules = [] {
    std::vector<Field> r;
    r.push_back(Text("server.baseUrl", [](GameSettings& s) -> auto& { return s.server.baseUrl; }, CheckBaseUrl));
    r.push_back(Text("server.localUrl", [](GameSettings& s) -> auto& { return s.server.localUrl; }));
    for (std::string_view key : Settings::kEndpoints) {
      // The accessor outlives this loop, so it captures a string of its own. Its operator[] adds
      // an empty entry when the code is missing, which gives the rule a text to write to.
      std::string name(key);
      r.push_back(Text("server.codes." + name, [name](GameSettings& s) -> auto& { return s.server.codes[name]; },
                       CheckCode));
    }
    r.push_back(Text("server.identification.UserCreate", [](GameSettings& s) -> auto& { return s.server.userCreateSecret; }));
    r.push_back(Text("server.identification.UserLogin", [](GameSettings& s) -> auto& { return s.server.userLoginSecret; }));
    r.push_back(Text("server.bonusMarkers.watched", [](GameSettings& s) -> auto& { return s.server.prizeWatched; }));
    r.push_back(Text("server.bonusMarkers.notWatched", [](GameSettings& s) -> auto& { return s.server.prizeNotWatched; }));
    r.push_back(Text("saveCache.key", [](GameSettings& s) -> auto& { return s.saveCache.key; }, CheckBase64Bytes<32>));
    r.push_back(Text("saveCache.iv", [](GameSettings& s) -> auto& { return s.saveCache.iv; }, CheckBase64Bytes<16>));
    r.push_back(Fields::Flag<GameSettings>("ads.testMode", [](GameSettings& s) -> auto& { return s.ads.testMode; }));
    AddUnit(r, "ads.android", &AdsSettings::android);
    AddUnit(r, "ads.ios", &AdsSettings::ios);
    AddGoogleUnit(r, "ads.google.android", &AdsSettings::googleAndroid);
    AddGoogleUnit(r, "ads.google.ios", &AdsSettings::googleIos);
    r.push_back(Text("ads.headless.result", [](GameSettings& s) -> auto& { return s.ads.headlessResult; }, CheckAdResult));
    r.push_back(Fields::Seconds<GameSettings>(
        "ads.headless.delaySeconds", [](GameSettings& s) -> auto& { return s.ads.headlessDelaySeconds; },
        kMostAdDelaySeconds));
    r.push_back(Text("socialUrl", [](GameSettings& s) -> auto& { return s.socialUrl; }, CheckLink));
    r.push_back(Reachability("reachability"));
    r.push_back(Fields::Flag<GameSettings>("debugMenu", [](GameSettings& s) -> auto& { return s.debugMenu; }));
    return r;
  }();
  return rules;
}

// Works on a copy of the current settings, so a file is laid over what is already there and the
// engine is not told of a half-read state. The copy is committed whatever Load answers; the result
// only reports.
bool LoadFile(const fs::path& file, Engine::SettingsFile::Kind kind) {
  GameSettings next = Current();
  bool ok = Engine::SettingsFile::Load(file, Schema(), kind, next);
  Commit(std::move(next));
  return ok;
}

}  // namespace

// Uses find() so that an unknown key adds no entry. A reference to a found code lies in the map,
// so copy it if it must outlive a change of the settings.
const std::string& ServerSettings::Code(std::string_view key) const {
  static const std::string none;
  auto it = codes.find(key);
  return it == codes.end() ? none : it->second;
}

const GameSettings& Settings::Get() { return Current(); }

const GameSettings& Settings::Defaults() {
  static const GameSettings defaults = MakeDefaults();
  return defaults;
}

bool Settings::Initialize(const std::optional<fs::path>& overrideFile) {
  Reset();
  bool ok = LoadShipped(ShippedPath());
  // Load() stands left of the && so that the override is read even when the shipped file failed;
  // the other way round it would be skipped.
  if (overrideFile) ok = Load(*overrideFile) && ok;
  return ok;
}

bool Settings::Load(const fs::path& file) { return LoadFile(file, Engine::SettingsFile::Kind::Override); }

bool Settings::LoadShipped(const fs::path& file) { return LoadFile(file, Engine::SettingsFile::Kind::Complete); }

fs::path Settings::ShippedPath() {
#ifdef BOSSRUSH_CONTENT_DIR
  return fs::path(BOSSRUSH_CONTENT_DIR) / "settings.json";
#else
  return fs::path("content") / "settings.json";
#endif
}

// Does not go through the schema, so the caller answers for the values it passes.
void Settings::Set(GameSettings settings) { Commit(std::move(settings)); }

// Commit() takes its argument by value, so the shared defaults are copied, not moved from.
void Settings::Reset() { Commit(Defaults()); }

const char* Settings::ReachabilityModeName(ReachabilityMode mode) {
  switch (mode) {
    case ReachabilityMode::Auto: return "auto";
    case ReachabilityMode::None: return "none";
    case ReachabilityMode::Reachable: return "reachable";
  }
  return "auto";
}

}  // namespace Game
