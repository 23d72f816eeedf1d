#include "engine/platform/Settings.h"

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

GameSettings MakeDefaults() {
  GameSettings s;
  s.server.baseUrl = "http://127.0.0.1:8080/";
  s.server.localUrl = "http://127.0.0.1:8080/";
  // Placeholder codes for a local development server; a real deployment ships its own file.
  for (std::string_view key : Settings::kEndpoints) s.server.codes.emplace(key, "dev-" + std::string(key));
  s.server.userCreateSecret = "Qm9zc1J1c2hDcmVhdGU=";
  s.server.userLoginSecret = "Qm9zc1J1c2hMb2dpbiE=";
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

GameSettings& Current() {
  static GameSettings current = Settings::Defaults();
  return current;
}

// ---- field rules: one line per settings field ----

// Reads one JSON value into the settings; returns an empty text, or what is wrong with the value.
using Apply = std::function<std::string(const Json::Value&, GameSettings&)>;

struct FieldRule {
  std::string path;  // dotted: "ads.headless.delaySeconds"
  Apply apply;
};

using Check = std::string (*)(const std::string&);

bool IsHttpAddress(const std::string& text) {
  return (text.rfind("http://", 0) == 0 && text.size() > 7) || (text.rfind("https://", 0) == 0 && text.size() > 8);
}

std::string CheckBaseUrl(const std::string& text) {
  if (!IsHttpAddress(text) || text.back() != '/') return "must be an http:// or https:// address ending in '/'";
  return {};
}

std::string CheckAddress(const std::string& text) {
  if (!IsHttpAddress(text)) return "must be an http:// or https:// address";
  return {};
}

std::string CheckCode(const std::string& text) {
  // Codes go into the request address as they are, so they must not need escaping.
  for (char c : text) {
    bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '_' || c == '.' || c == '~';
    if (!safe) return "may only hold letters, digits and - _ . ~";
  }
  return {};
}

template <size_t Bytes>
std::string CheckBase64Bytes(const std::string& text) {
  auto bytes = Crypto::Base64Decode(text);
  if (!bytes || bytes->size() != Bytes) return "must be Base64 of exactly " + std::to_string(Bytes) + " bytes";
  return {};
}

std::string CheckAdResult(const std::string& text) {
  if (text != "Finished" && text != "Skipped" && text != "Failed") return "must be \"Finished\", \"Skipped\" or \"Failed\"";
  return {};
}

template <class Access>
FieldRule Text(std::string path, Access access, Check check = nullptr) {
  return {std::move(path), [access, check](const Json::Value& v, GameSettings& s) -> std::string {
            if (!v.is_string()) return "must be a text";
            const auto& text = v.get_ref<const std::string&>();
            if (check)
              if (auto problem = check(text); !problem.empty()) return problem;
            access(s) = text;
            return {};
          }};
}

template <class Access>
FieldRule Flag(std::string path, Access access) {
  return {std::move(path), [access](const Json::Value& v, GameSettings& s) -> std::string {
            if (!v.is_boolean()) return "must be true or false";
            access(s) = v.get<bool>();
            return {};
          }};
}

template <class Access>
FieldRule Seconds(std::string path, Access access) {
  return {std::move(path), [access](const Json::Value& v, GameSettings& s) -> std::string {
            // An hour is far beyond any delay the game means; past it a wait would in practice never end.
            if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 3600)
              return "must be a number of seconds from 0 to 3600";
            access(s) = v.get<float>();
            return {};
          }};
}

FieldRule Reachability(std::string path) {
  return {std::move(path), [](const Json::Value& v, GameSettings& s) -> std::string {
            std::string text = v.is_string() ? v.get<std::string>() : std::string();
            for (auto mode : {ReachabilityMode::Auto, ReachabilityMode::None, ReachabilityMode::Reachable})
              if (text == Settings::ReachabilityModeName(mode)) {
                s.reachability = mode;
                return {};
              }
            return "must be \"auto\", \"none\" or \"reachable\"";
          }};
}

void AddUnit(std::vector<FieldRule>& rules, const std::string& prefix, AdUnitSettings AdsSettings::*unit) {
  auto field = [unit](std::string AdUnitSettings::*member) {
    return [unit, member](GameSettings& s) -> std::string& { return (s.ads.*unit).*member; };
  };
  rules.push_back(Text(prefix + ".gameId", field(&AdUnitSettings::gameId)));
  rules.push_back(Text(prefix + ".bannerId", field(&AdUnitSettings::bannerId)));
  rules.push_back(Text(prefix + ".videoId", field(&AdUnitSettings::videoId)));
  rules.push_back(Text(prefix + ".rewardId", field(&AdUnitSettings::rewardId)));
  rules.push_back(Text(prefix + ".middleId", field(&AdUnitSettings::middleId)));
}

void AddGoogleUnit(std::vector<FieldRule>& rules, const std::string& prefix, GoogleUnitSettings AdsSettings::*unit) {
  rules.push_back(Text(prefix + ".appId", [unit](GameSettings& s) -> std::string& { return (s.ads.*unit).appId; }));
  rules.push_back(Text(prefix + ".menuId", [unit](GameSettings& s) -> std::string& { return (s.ads.*unit).menuId; }));
}

const std::vector<FieldRule>& Rules() {
  static const std::vector<FieldRule> rules = [] {
    std::vector<FieldRule> r;
    r.push_back(Text("server.baseUrl", [](GameSettings& s) -> auto& { return s.server.baseUrl; }, CheckBaseUrl));
    r.push_back(Text("server.localUrl", [](GameSettings& s) -> auto& { return s.server.localUrl; }));
    for (std::string_view key : Settings::kEndpoints) {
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
    r.push_back(Flag("ads.testMode", [](GameSettings& s) -> auto& { return s.ads.testMode; }));
    AddUnit(r, "ads.android", &AdsSettings::android);
    AddUnit(r, "ads.ios", &AdsSettings::ios);
    AddGoogleUnit(r, "ads.google.android", &AdsSettings::googleAndroid);
    AddGoogleUnit(r, "ads.google.ios", &AdsSettings::googleIos);
    r.push_back(Text("ads.headless.result", [](GameSettings& s) -> auto& { return s.ads.headlessResult; }, CheckAdResult));
    r.push_back(Seconds("ads.headless.delaySeconds", [](GameSettings& s) -> auto& { return s.ads.headlessDelaySeconds; }));
    r.push_back(Text("socialUrl", [](GameSettings& s) -> auto& { return s.socialUrl; }, CheckAddress));
    r.push_back(Reachability("reachability"));
    r.push_back(Flag("debugMenu", [](GameSettings& s) -> auto& { return s.debugMenu; }));
    return r;
  }();
  return rules;
}

// Every object path that holds fields ("server", "server.codes", ...).
const std::set<std::string, std::less<>>& Sections() {
  static const std::set<std::string, std::less<>> sections = [] {
    std::set<std::string, std::less<>> out;
    for (const auto& rule : Rules())
      for (size_t dot = rule.path.find('.'); dot != std::string::npos; dot = rule.path.find('.', dot + 1))
        out.insert(rule.path.substr(0, dot));
    return out;
  }();
  return sections;
}

bool IsField(std::string_view path) {
  for (const auto& rule : Rules())
    if (rule.path == path) return true;
  return false;
}

// The value at a dotted path, or null; `absentAt` receives the shortest missing prefix.
const Json::Value* Lookup(const Json::Value& root, const std::string& path, std::string* absentAt) {
  const Json::Value* at = &root;
  size_t start = 0;
  for (;;) {
    size_t dot = path.find('.', start);
    std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!at->is_object()) return nullptr;  // a section of the wrong type; reported by CheckSections
    auto it = at->find(key);
    if (it == at->end()) {
      if (absentAt) *absentAt = path.substr(0, dot);
      return nullptr;
    }
    at = &*it;
    if (dot == std::string::npos) return at;
    start = dot + 1;
  }
}

class Loader {
 public:
  Loader(const fs::path& file, bool shipped) : file_(file), shipped_(shipped) {}

  bool Run() {
    if (!Files::Exists(file_)) return FileProblem("cannot be read (there is no such file)");
    auto text = Files::ReadText(file_);
    if (!text) return FileProblem("cannot be read");
    std::string parseError;
    auto doc = Json::Parse(*text, &parseError);
    if (!doc) return FileProblem("is not valid JSON (" + parseError + ")");
    if (!doc->is_object()) return FileProblem("must hold one JSON object");

    GameSettings next = Current();
    std::set<std::string> reportedAbsent;
    for (const auto& rule : Rules()) {
      std::string absentAt;
      const Json::Value* value = Lookup(*doc, rule.path, &absentAt);
      if (!value) {
        if (shipped_ && !absentAt.empty() && reportedAbsent.insert(absentAt).second)
          FieldProblem(absentAt, "is missing");
        continue;
      }
      if (auto problem = rule.apply(*value, next); !problem.empty()) FieldProblem(rule.path, problem);
    }
    CheckSections(*doc, "");
    Current() = std::move(next);
    return ok_;
  }

 private:
  bool FileProblem(const std::string& what) {
    Debug::LogError("Settings file '" + file_.string() + "' " + what + "; " +
                    (shipped_ ? "the built-in defaults are used" : "the shipped settings are used"));
    return false;
  }

  void FieldProblem(const std::string& path, const std::string& what) {
    Debug::LogError("Settings file '" + file_.string() + "': field '" + path + "' " + what + "; " +
                    (shipped_ ? "the built-in default is used" : "the value in force is kept"));
    ok_ = false;
  }

  // Sections must be objects; names that are neither fields nor sections are probably typos.
  void CheckSections(const Json::Value& object, const std::string& prefix) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
      if (IsField(path)) continue;
      if (Sections().count(path)) {
        if (it->is_object())
          CheckSections(*it, path);
        else
          FieldProblem(path, "must be an object");
        continue;
      }
      Debug::LogWarning("Settings file '" + file_.string() + "': unknown field '" + path + "' is ignored");
    }
  }

  fs::path file_;
  bool shipped_;
  bool ok_ = true;
};

}  // namespace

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
  if (overrideFile) ok = Load(*overrideFile) && ok;
  return ok;
}

bool Settings::Load(const fs::path& file) { return Loader(file, false).Run(); }

bool Settings::LoadShipped(const fs::path& file) { return Loader(file, true).Run(); }

fs::path Settings::ShippedPath() {
#ifdef BOSSRUSH_CONTENT_DIR
  return fs::path(BOSSRUSH_CONTENT_DIR) / "settings.json";
#else
  return fs::path("content") / "settings.json";
#endif
}

void Settings::Set(GameSettings settings) { Current() = std::move(settings); }

void Settings::Reset() { Current() = Defaults(); }

const char* Settings::ReachabilityModeName(ReachabilityMode mode) {
  switch (mode) {
    case ReachabilityMode::Auto: return "auto";
    case ReachabilityMode::None: return "none";
    case ReachabilityMode::Reachable: return "reachable";
  }
  return "auto";
}

}  // namespace Engine
