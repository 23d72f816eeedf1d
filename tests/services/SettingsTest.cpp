/*
 * Checks how settings are loaded, validated and put into force: files go through Settings::Load,
 * LoadShipped or Initialize, and the outcome is read back from Settings::Get and from the captured
 * engine log. Most tests write a JSON file into a temporary directory, load it and compare the
 * result with Settings::Defaults. The settings in force are shared static state, so they are reset
 * around each test, and some loops reset them between cases too. The last test follows the values
 * on into the engine's network and ad services.
 */
#include <gtest/gtest.h>

#include "engine/ads/AdService.h"
#include "engine/net/Network.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine_platform/TestHelpers.h"
#include "services/settings/GameSettings.h"

namespace fs = std::filesystem;
using Engine::Files;
using Engine::Json;
using Engine::LogType;
using Engine::ReachabilityMode;
using Game::Settings;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // The settings in force outlive a test, so they are reset on both sides: a test starts from
  // known values and leaves none of its own behind for others in the same process.
  void SetUp() override { Settings::Reset(); }
  void TearDown() override { Settings::Reset(); }

  // Dereferences both results unchecked, so the shipped file has to exist and parse. Each call
  // reads the file again, so a test may alter the document it gets.
  Json::Value Shipped() { return *Json::Parse(*Files::ReadText(Settings::ShippedPath())); }

  fs::path Write(std::string_view name, std::string_view text) {
    auto path = dir / name;
    Files::WriteText(path, text);
    return path;
  }
  fs::path WriteJson(std::string_view name, const Json::Value& value) { return Write(name, Json::Dump(value, 2)); }

  TestSupport::TempDir dir;
  TestSupport::LogCapture log;
};

TEST_F(SettingsTest, ShippedFileIsCompleteAndMatchesTheBuiltInDefaults) {
  // Puts a default-constructed object in force first, so that the comparison below looks at what
  // LoadShipped put in its place.
  Settings::Set({});
  EXPECT_TRUE(Settings::LoadShipped(Settings::ShippedPath())) << log.Dump();
  EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0) << log.Dump();
  EXPECT_TRUE(Settings::Get() == Settings::Defaults());

  const auto& s = Settings::Defaults();
  for (auto key : Settings::kEndpoints) EXPECT_FALSE(s.server.Code(key).empty()) << key;
  EXPECT_EQ(s.server.Code("NoSuchEndpoint"), "");
  // The sizes are those of the decoded bytes, not of the Base64 text: 32 bytes take 44 characters
  // and 16 bytes take 24.
  EXPECT_EQ(Engine::Crypto::Base64Decode(s.saveCache.key)->size(), 32u);
  EXPECT_EQ(Engine::Crypto::Base64Decode(s.saveCache.iv)->size(), 16u);
  EXPECT_EQ(s.server.userCreateSecret.size(), 20u);
  EXPECT_EQ(s.server.userLoginSecret.size(), 20u);
  EXPECT_EQ(s.server.prizeWatched.size(), 24u);
  EXPECT_EQ(s.server.prizeNotWatched.size(), 32u);
  EXPECT_EQ(s.reachability, ReachabilityMode::Auto);
  EXPECT_FALSE(s.debugMenu);
}

TEST_F(SettingsTest, UnusableFilesFallBackToTheShippedValuesWithAMessage) {
  struct Case {
    const char* name;
    const char* text;  // null: no file at all
    const char* says;
  } cases[] = {
      {"broken.json", R"({"server": {"baseUrl": "http://x/",})", "not valid JSON"},
      {"list.json", R"(["server"])", "one JSON object"},
      {"empty.json", "", "not valid JSON"},
      {"deep.json", nullptr, "not valid JSON"},  // nested far too deeply: written below
      {"absent.json", nullptr, "no such file"},
  };
  for (const auto& c : cases) {
    log.entries.clear();
    auto path = c.text ? Write(c.name, c.text) : dir / c.name;
    // The brackets are balanced and form valid JSON, so only the depth of 100000 can be the reason
    // for the refusal.
    if (std::string_view(c.name) == "deep.json") path = Write(c.name, std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_FALSE(Settings::Load(path)) << c.name;
    EXPECT_TRUE(log.Has(LogType::Error, {c.name, c.says})) << log.Dump();
    EXPECT_TRUE(Settings::Get() == Settings::Defaults()) << c.name;
  }
  // Start-up with a broken override still has the shipped settings.
  EXPECT_FALSE(Settings::Initialize(dir / "broken.json"));
  EXPECT_TRUE(Settings::Get() == Settings::Defaults());
}

TEST_F(SettingsTest, ShippedFileMissingFieldsNamesThemAndKeepsBuiltInDefaults) {
  auto doc = Shipped();
  doc["server"]["codes"].erase("BattleBuy");
  doc.erase("ads");  // a whole section: named once, not field by field
  doc["server"]["baseUrl"] = "https://game.example/api/";
  auto path = WriteJson("settings.json", doc);

  // False because fields are missing, yet what the file does give is applied: the changed baseUrl
  // is in force below.
  EXPECT_FALSE(Settings::LoadShipped(path));
  EXPECT_TRUE(log.Has(LogType::Error, {"settings.json", "'server.codes.BattleBuy'", "missing"})) << log.Dump();
  EXPECT_TRUE(log.Has(LogType::Error, {"settings.json", "'ads'", "missing"})) << log.Dump();
  EXPECT_EQ(log.Count(LogType::Error), 2) << log.Dump();

  const auto& s = Settings::Get();
  EXPECT_EQ(s.server.Code("BattleBuy"), Settings::Defaults().server.Code("BattleBuy"));
  EXPECT_TRUE(s.ads == Settings::Defaults().ads);
  EXPECT_EQ(s.server.baseUrl, "https://game.example/api/");
}

TEST_F(SettingsTest, OverrideGivesOnlySomeFields) {
  // An override is laid over the shipped values field by field, also inside nested objects: giving
  // one code leaves the other codes alone, and giving ads.headless leaves ads.android alone.
  auto path = Write("local.json", R"({
    "server": {"baseUrl": "http://10.0.0.5:9000/", "codes": {"UserLoad": "abc123"}},
    "ads": {"headless": {"result": "Skipped", "delaySeconds": 0.25}},
    "reachability": "none",
    "debugMenu": true
  })");
  EXPECT_TRUE(Settings::Initialize(path)) << log.Dump();
  EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();

  const auto& s = Settings::Get();
  EXPECT_EQ(s.server.baseUrl, "http://10.0.0.5:9000/");
  EXPECT_EQ(s.server.Code("UserLoad"), "abc123");
  EXPECT_EQ(s.server.Code("UserLogin"), Settings::Defaults().server.Code("UserLogin"));
  EXPECT_EQ(s.ads.headlessResult, "Skipped");
  EXPECT_FLOAT_EQ(s.ads.headlessDelaySeconds, 0.25f);
  EXPECT_EQ(s.ads.android, Settings::Defaults().ads.android);
  EXPECT_EQ(s.reachability, ReachabilityMode::None);
  EXPECT_TRUE(s.debugMenu);
  EXPECT_EQ(s.saveCache, Settings::Defaults().saveCache);
}

TEST_F(SettingsTest, BadFieldIsReportedAndSkippedWhileTheRestApplies) {
  // Each file has one bad field and one good one ("debugMenu", or "socialUrl" where debugMenu is the bad one).
  const char* withDebug = R"({"debugMenu": true, )";
  const char* withSocial = R"({"socialUrl": "https://social.example/page", )";
  // Covers wrong types, ill-formed values and numbers out of range. The delay is refused at -1 and
  // at 3601, while 0.25 passes in the test above, so it has a lower and an upper limit. A section
  // that is not an object is reported once, under the section's own name.
  struct Case {
    const char* field;  // as the message names it
    const char* bad;
    const char* file = nullptr;  // the good part; withDebug when null
  } cases[] = {
      {"server.baseUrl", R"("server": {"baseUrl": "http://no-slash.example"})"},
      {"server.baseUrl", R"("server": {"baseUrl": "ftp://files.example/"})"},
      {"server.codes.UserLoad", R"("server": {"codes": {"UserLoad": "a&b"}})"},
      {"server.codes.UserLoad", R"("server": {"codes": {"UserLoad": 12}})"},
      {"saveCache.key", R"("saveCache": {"key": "c2hvcnQ="})"},
      {"saveCache.iv", R"("saveCache": {"iv": "not base64!"})"},
      {"ads.headless.result", R"("ads": {"headless": {"result": "Watched"}})"},
      {"ads.headless.delaySeconds", R"("ads": {"headless": {"delaySeconds": -1}})"},
      // A video that would never end is no more usable than one that ends before it starts.
      {"ads.headless.delaySeconds", R"("ads": {"headless": {"delaySeconds": 1e300}})"},
      {"ads.headless.delaySeconds", R"("ads": {"headless": {"delaySeconds": 3601}})"},
      {"reachability", R"("reachability": "sometimes")"},
      {"socialUrl", R"j("socialUrl": "javascript:alert(1)")j"},
      {"server", R"("server": 5)"},
      {"debugMenu", R"("debugMenu": "yes")", withSocial},
  };
  for (const auto& c : cases) {
    Settings::Reset();
    log.entries.clear();
    // Joins the good part, which ends in a comma, the bad part and the closing brace, for example
    // {"debugMenu": true, "server": 5}.
    std::string text = std::string(c.file ? c.file : withDebug) + c.bad + "}";
    // Load returns false although the good field is applied, so false means that something was
    // reported, not that nothing changed.
    EXPECT_FALSE(Settings::Load(Write("override.json", text))) << text;
    EXPECT_TRUE(log.Has(LogType::Error, {"override.json", "'" + std::string(c.field) + "'"})) << text << "\n" << log.Dump();
    EXPECT_EQ(log.Count(LogType::Error), 1) << log.Dump();

    auto expected = Settings::Defaults();
    // Compares pointers, not text: c.file is either null or the very pointer withSocial.
    if (c.file == withSocial)
      expected.socialUrl = "https://social.example/page";
    else
      expected.debugMenu = true;
    // Comparing the whole object shows that the bad field kept its default and that nothing else
    // moved.
    EXPECT_TRUE(Settings::Get() == expected) << text;
  }
}

TEST_F(SettingsTest, TheSocialLinkIsTakenExactlyWhenTheOpenerWouldOpenIt) {
  std::vector<std::string> opened;
  // Records the last argument of the command, which is the link, and reports success. The lambda
  // holds the local vector by reference, so the hook has to be removed before the test returns.
  Engine::Desktop::SetSpawnHook([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  // Fills a link up to exactly kMaxUrlLength: the prefix has 20 characters, so the path gets
  // kMaxUrlLength - 20. The case with one more 'p' is the shortest link that is too long.
  const std::string longPath(Engine::Desktop::kMaxUrlLength - std::string("https://example.com/").size(), 'p');
  const struct Case {
    std::string link;
    bool opens;
  } cases[] = {
      {"https://example.com/x", true},
      {"HTTPS://EXAMPLE.COM/x", true},
      {"Http://example.com", true},
      {"https://example.com/" + longPath, true},
      {"https://example.com/" + longPath + "p", false},
      {"https://example.com/" + std::string(200 * 1024, 'p'), false},
      {"https://example.com/a page", false},
      {"https://example.com/\nx", false},
      {"https://example.com/\tx", false},
      {"https://example.com/\x7F", false},
      {"https:///no-host", false},
      {"https://", false},
      {"ftp://example.com/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link.substr(0, 60) + " (" + std::to_string(c.link.size()) + " bytes)");
    Settings::Reset();
    log.entries.clear();
    opened.clear();
    Json::Value file = Json::Value::object();
    file["socialUrl"] = c.link;
    bool taken = Settings::Load(WriteJson("link.json", file));
    EXPECT_EQ(taken, c.opens) << log.Dump();
    EXPECT_EQ(Settings::Get().socialUrl == c.link, c.opens);
    EXPECT_EQ(Engine::Desktop::OpenUrl(c.link), c.opens);
    // A refused link has to be stopped before the spawn step, not merely fail in it: the hook
    // isn't called at all.
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    // What the settings hold is always a link the opener opens.
    opened.clear();
    // After a refused case this opens the default link, so the default itself has to pass the
    // opener's checks.
    EXPECT_TRUE(Engine::Desktop::OpenUrl(Settings::Get().socialUrl));
  }
  Engine::Desktop::SetSpawnHook(nullptr);
}

TEST_F(SettingsTest, UnknownFieldsAreWarnedAboutButHarmless) {
  auto path = Write("typo.json", R"({"debugMenus": true, "server": {"baseURL": "http://x/"}})");
  // True, because a warning doesn't count as a failure the way an error does. Names are
  // case-sensitive: baseURL is not baseUrl, so that field keeps its default.
  EXPECT_TRUE(Settings::Load(path));
  EXPECT_TRUE(log.Has(LogType::Warning, {"typo.json", "'debugMenus'"})) << log.Dump();
  EXPECT_TRUE(log.Has(LogType::Warning, {"'server.baseURL'"})) << log.Dump();
  EXPECT_TRUE(Settings::Get() == Settings::Defaults());
}

}  // namespace

namespace {

// The engine reads what it needs of the settings from what they hand it, whenever they change.
TEST_F(SettingsTest, TheEngineFollowsTheSettingsInForce) {
  auto s = Settings::Defaults();
  s.reachability = ReachabilityMode::None;
  s.ads.android.videoId = "skippable";
  s.ads.headlessResult = "Skipped";
  s.ads.headlessDelaySeconds = 0.25f;
  Settings::Set(s);
  EXPECT_EQ(Engine::Network::Reachability(), Engine::NetworkReachability::NotReachable);
  const Engine::AdStandIn& standIn = Engine::AdService::StandIn();
  EXPECT_EQ(standIn.bannerId, s.ads.android.bannerId);
  EXPECT_EQ(standIn.videoId, "skippable");
  EXPECT_EQ(standIn.rewardId, s.ads.android.rewardId);
  EXPECT_EQ(standIn.headlessResult, Engine::ShowResult::Skipped);
  EXPECT_FLOAT_EQ(standIn.headlessDelaySeconds, 0.25f);

  // A file read in counts as a change too; a local server is reachable on any machine.
  EXPECT_TRUE(Settings::Load(Write("local.json", R"({"reachability": "auto", "server": {"baseUrl": "http://127.0.0.1:9/"}})")));
  EXPECT_EQ(Engine::Network::Reachability(), Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Reset hands its values on as well; otherwise the ad service would keep ids and a result that
  // are no longer in force.
  Settings::Reset();
  EXPECT_EQ(Engine::AdService::StandIn().videoId, Settings::Defaults().ads.android.videoId);
  EXPECT_EQ(Engine::AdService::StandIn().headlessResult, Engine::ShowResult::Finished);
}

}  // namespace
