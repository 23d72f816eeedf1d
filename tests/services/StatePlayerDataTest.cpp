// PlayerData: reading the player record, reloading it from the server into the save cache, the
// cache's cipher; SaveData as the player record restores it.

#include "StateFixture.h"

#include <algorithm>

#include "engine/platform/FileWriter.h"
#include "engine/platform/Crypto.h"
#include "services/files/SaveCache.h"

using namespace Game;
using namespace StateTest;

namespace {

// Feeds canned server answers to a player record and checks what ends up in memory, in the shared
// settings and in the encrypted game.dat. Most tests parse JSON straight into a reply and call
// Read; the rest run Ask as a coroutine against the fixture's fake server, so the reply, the
// record and the cache are tested as one path. Read looks at the shared GameData for the expert
// switch and writes the shared SaveData, so tests set both up first. Cache writes finish on
// another thread, which is why a test flushes the writer before it trusts the contents of the
// file.
class StatePlayerData : public StateFixture {};

// Stage A appears in both World and Record, Stage B only in Record, and Stages C and D in neither,
// so one text covers present, half-present and absent stages. The entries add up to 3 + 2 = 5.
const char* const kRecord = R"({
  "Result": "Accepted", "UTC": "1700000000",
  "World": {"StageA": {"DBID": 11, "Date": "2024-01-02T03:04:05", "Enter": 900, "Win": 300}, "WorldDeath": 123456789012},
  "Save": {"Souls": 1234, "Hp": 2, "Mp": 3, "Atk": 4, "Bonus": 5, "SkillBullet": 1, "SkillFreeze": 2,
           "SkillIncredible": 3, "SkillAssault": 4, "SkillUsing": 1, "CleanTime": 6, "OpenExpert": true,
           "RemoveAds": true, "ads_Souls": 1700000600},
  "Record": {"StageA": {"Enter": 3, "Win": 1, "Fastest": "00:01:23"}, "StageB": {"Enter": 2}},
  "Config": {"volume_Bgm": 0, "volume_Sfx": 0.0, "attackPlace": 3, "skillPlace": 1}
})";

// Builds what the fake server hands to Ask. Result and UTC become empty strings when the text
// lacks them. The parse result is dereferenced unchecked, so the text must be valid JSON.
ServerCalls::UserLoadAnswer Answer(const std::string& text) {
  ServerCalls::UserLoadAnswer answer;
  auto json = Engine::Json::Parse(text);
  answer.Result = Engine::Json::Get<std::string>(*json, "Result", "");
  answer.UTC = Engine::Json::Get<std::string>(*json, "UTC", "");
  FromJson(*json, answer.record);
  return answer;
}

}  // namespace

TEST_F(StatePlayerData, ReadCopiesTheSavedStateAndTheSettings) {
  // The record's OpenExpert is not enough by itself: isExpert further down is true only because
  // this switch is on too.
  MakeGameData([](GameData& d) { d.ExpertEnabled = true; });
  PlayerData player;
  // Neither value has a key in the record. They start away from zero so that a Read which reset
  // them would be noticed.
  player.skillCount = 8;
  player.revivePoint = 5;
  ASSERT_TRUE(player.Read(Parse<UserLoadReply>(kRecord)));

  EXPECT_EQ(player.soul, 1234);
  EXPECT_EQ(player.hp, 2);
  EXPECT_EQ(player.mp, 3);
  EXPECT_EQ(player.atk, 4);
  EXPECT_EQ(player.bonus, 5);
  EXPECT_EQ(player.skillLevelBullet, 1);
  EXPECT_EQ(player.skillLevelFreeze, 2);
  EXPECT_EQ(player.skillLevelIncredible, 3);
  EXPECT_EQ(player.skillLevelAssault, 4);
  EXPECT_EQ(player.skill, HeroSkill::ChainLock);
  EXPECT_EQ(player.ads_Souls, 1700000600);
  EXPECT_EQ(player.cleanTimes, 6);
  EXPECT_TRUE(player.isExpert);
  EXPECT_TRUE(player.removedAds);
  EXPECT_EQ(player.skillCount, 8) << "never taken from the server";
  EXPECT_EQ(player.revivePoint, 5) << "never taken from the server";
  ASSERT_TRUE(player.world && player.world->StageA);
  // This count does not fit in 32 bits, so it fails if the value passes through an int on the way.
  EXPECT_EQ(player.world->WorldDeath, 123456789012);
  EXPECT_FALSE(player.world->StageB);
  ASSERT_TRUE(player.records);
  EXPECT_EQ(player.records->TotalEnter(), 5);
  EXPECT_EQ(player.records->StageA.Fastest, "00:01:23");
  // Stage C has no entry in the record, and its time must read as the "no time" marker.
  EXPECT_EQ(player.records->StageC.Fastest, PlayRecords::kNoTime);

  SaveData* settings = SaveData::Share();
  EXPECT_EQ(settings->volume_Bgm, 0);
  EXPECT_EQ(settings->volume_Sfx, 0);
  // Places are saved as numbers: 3 is Right2 and 1 is Left2.
  EXPECT_EQ(settings->attackPlace, Placement::Right2);
  EXPECT_EQ(settings->skillPlace, Placement::Left2);
}

TEST_F(StatePlayerData, EquippedSkillOutsideTheSkillsIsBulletTime) {
  struct Case {
    int saved;
    HeroSkill skill;
  };
  // Saved numbers 0 to 4 are skills. 5 is the first one past the end, and -1 checks the lower
  // side, so both ends of the range are covered.
  const Case cases[] = {{0, HeroSkill::BulletTime}, {2, HeroSkill::ExtraLife}, {4, HeroSkill::Assault},
                        {5, HeroSkill::BulletTime}, {7, HeroSkill::BulletTime}, {-1, HeroSkill::BulletTime}};
  MakeGameData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    PlayerData player;
    // Incredible is not expected in any case, so a BulletTime result proves that Read assigned the
    // fallback and did not just leave the old skill alone.
    player.skill = HeroSkill::Incredible;
    ASSERT_TRUE(player.Read(Parse<UserLoadReply>(R"({"Save":{"SkillUsing":)" + std::to_string(c.saved) + "}}")));
    EXPECT_EQ(player.skill, c.skill);
  }
}

TEST_F(StatePlayerData, ExpertIsOpenOnlyWhenTheServerEnablesExpertRuns) {
  struct Case {
    bool enabled, open, expert;
  };
  // The full truth table of the two flags: expert is open only in the row where both the server
  // switch and the saved flag are true.
  const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
  GameData* data = MakeGameData();
  for (const Case& c : cases) {
    // The player below is not the one inside GameData, so Read has to fetch the switch from the
    // shared session at the time of the call. Changing it between passes is therefore enough.
    data->ExpertEnabled = c.enabled;
    PlayerData player;
    ASSERT_TRUE(player.Read(Parse<UserLoadReply>(c.open ? R"({"Save":{"OpenExpert":true}})" : R"({"Save":{}})")));
    EXPECT_EQ(player.isExpert, c.expert) << c.enabled << c.open;
  }
}

TEST_F(StatePlayerData, RecordWithoutSaveChangesNothing) {
  MakeGameData();
  PlayerData player;
  player.soul = 50;
  player.hp = 2;
  SaveData::Share()->volume_Bgm = 1;
  // The Record and Config here are good and would change both the records and the volume. They
  // must be ignored because Save is checked before anything is applied.
  EXPECT_FALSE(player.Read(Parse<UserLoadReply>(R"({"Record":{"StageA":{"Enter":3}},"Config":{"volume_Bgm":0}})")));
  // A Save of the wrong type counts as no Save at all.
  EXPECT_FALSE(player.Read(Parse<UserLoadReply>(R"({"Save":"broken"})")));
  EXPECT_EQ(player.soul, 50);
  EXPECT_EQ(player.hp, 2);
  EXPECT_FALSE(player.records);
  EXPECT_EQ(SaveData::Share()->volume_Bgm, 1);
}

TEST_F(StatePlayerData, SettingsOutsideTheRecordsConfigStayAsTheyAre) {
  struct Case {
    const char* name;
    const char* record;
    float bgm, sfx;
    Placement attack, skill;
  };
  // Each row lists the four settings expected after Read, given the start values set in the loop.
  // In "some keys", for example, the effects volume drops from 1 to 0 and the skill place becomes
  // Left1, while the other two keep their start values. Each key is judged alone, so a bad one
  // does not block its neighbours.
  const Case cases[] = {
      {"no Config", R"({"Save":{}})", 0, 1, Placement::Left2, Placement::Right2},
      {"Config not an object", R"({"Save":{},"Config":"x"})", 0, 1, Placement::Left2, Placement::Right2},
      {"some keys", R"({"Save":{},"Config":{"volume_Sfx":0,"skillPlace":0}})", 0, 0, Placement::Left2, Placement::Left1},
      {"places outside the four", R"({"Save":{},"Config":{"attackPlace":4,"skillPlace":-1}})", 0, 1, Placement::Left2,
       Placement::Right2},
      {"wrong types", R"({"Save":{},"Config":{"volume_Bgm":"loud","attackPlace":true}})", 0, 1, Placement::Left2,
       Placement::Right2},
      {"numbers as text", R"({"Save":{},"Config":{"volume_Bgm":"1","attackPlace":"0"}})", 1, 1, Placement::Left1,
       Placement::Right2},
  };
  MakeGameData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings object is shared by all passes, so its four values are put back each time;
    // otherwise one row's result would become the next row's start.
    SaveData* settings = SaveData::Share();
    settings->volume_Bgm = 0;
    settings->volume_Sfx = 1;
    settings->attackPlace = Placement::Left2;
    settings->skillPlace = Placement::Right2;
    PlayerData player;
    ASSERT_TRUE(player.Read(Parse<UserLoadReply>(c.record)));
    EXPECT_EQ(settings->volume_Bgm, c.bgm);
    EXPECT_EQ(settings->volume_Sfx, c.sfx);
    EXPECT_EQ(settings->attackPlace, c.attack);
    EXPECT_EQ(settings->skillPlace, c.skill);
  }
}

TEST_F(StatePlayerData, AskReadsTheReplyAndReplacesTheSaveCache) {
  server.load = Answer(kRecord);
  server.Install();
  GameData* data = MakeGameData();
  // The old content is plain text and not a valid cache, so the decryption further down can
  // succeed only if the file was really replaced.
  ASSERT_TRUE(Engine::Files::WriteText(Engine::Files::DataPath("game.dat"), "old"));
  ASSERT_TRUE(RunToEnd(data->player.Ask()));

  Engine::FileWriter::Flush();  // saves land on the file writer's thread
  EXPECT_EQ(server.loadPosts, 1);
  EXPECT_EQ(data->player.soul, 1234);
  auto cache = Engine::Files::ReadText(Engine::Files::DataPath("game.dat"));
  ASSERT_TRUE(cache);
  // The cipher text must be one unbroken line, without the line wrapping some Base64 encoders add.
  EXPECT_EQ(cache->find('\n'), std::string::npos);
  auto text = PlayerData::Decrypt(*cache);
  ASSERT_TRUE(text);
  auto json = Engine::Json::Parse(*text);
  ASSERT_TRUE(json);
  std::vector<std::string> keys;
  for (auto it = json->begin(); it != json->end(); ++it) keys.push_back(it.key());
  // The expected order is not alphabetical, so this also requires the JSON object to keep its keys
  // in the order they were written.
  EXPECT_EQ(keys, (std::vector<std::string>{"Result", "UTC", "World", "Save", "Record", "Config"}));
  EXPECT_EQ((*json)["UTC"], "1700000000");
  // TotalEnter is not in the server's text. The cache writer adds the computed sum, 3 + 2.
  EXPECT_EQ((*json)["Record"]["TotalEnter"], 5);
  EXPECT_TRUE((*json)["World"]["StageB"].is_null());
  EXPECT_EQ((*json)["Save"]["ads_Souls"], 1700000600);

  // The cached text reads back into the same record.
  PlayerData offline;
  ASSERT_TRUE(offline.Read(Parse<UserLoadReply>(*text)));
  EXPECT_EQ(offline.soul, 1234);
  EXPECT_EQ(offline.records->StageA.Fastest, "00:01:23");
  EXPECT_EQ(offline.world->StageA->Date, "2024-01-02T03:04:05");
  // A stage the server never sent still has the "no time" marker after the trip through the cache.
  EXPECT_EQ(offline.records->StageD.Fastest, PlayRecords::kNoTime);
}

TEST_F(StatePlayerData, FailedOrUnusableReloadKeepsRecordAndCache) {
  struct Case {
    const char* name;
    // An empty optional makes the fake server's load fail; a value is an answer that arrives but
    // may still be unusable.
    std::optional<ServerCalls::UserLoadAnswer> answer;
  };
  const Case cases[] = {
      {"failed", std::nullopt},
      {"without Save", Answer(R"({"Result":"Accepted","UTC":"1","Record":{}})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Application::Reset();
    server.load = c.answer;
    server.Install();
    GameData* data = MakeGameData();
    data->player.soul = 77;
    ASSERT_TRUE(Engine::Files::WriteText(Engine::Files::DataPath("game.dat"), "old"));
    ASSERT_TRUE(RunToEnd(data->player.Ask()));
    EXPECT_EQ(data->player.soul, 77);
    // Without the flush, a wrongly queued write could still be pending and the comparison would
    // pass too early.
    Engine::FileWriter::Flush();
    EXPECT_EQ(Engine::Files::ReadText(Engine::Files::DataPath("game.dat")), "old");
  }
}

TEST_F(StatePlayerData, ASaveWithAnUnusableMemberKeepsTheRecordAndTheCache) {
  const char* const members[] = {"Souls",      "Hp",        "Mp",        "Atk",        "Bonus",     "SkillBullet",
                                 "SkillFreeze", "SkillIncredible", "SkillAssault", "SkillUsing", "BestTime",
                                 "BestStage",  "MyDeath",   "CleanTime", "OpenExpert", "RemoveAds", "ads_Souls"};
  // An accepted record whose Save holds `value` in every member.
  auto everyMember = [&](const std::string& value) {
    std::string save;
    for (const char* name : members) save += std::string(save.empty() ? "" : ",") + '"' + name + "\":" + value;
    return R"({"Result":"Accepted","UTC":"2","Save":{)" + save + R"(},"Record":{"StageA":{"Enter":9}}})";
  };
  struct Case {
    const char* name;
    std::string record;
  };
  // The value must be rejected whether it has the wrong type, is not finite, has a fraction or is
  // too large. 18446744073709551616 is 2 to the 64th. In the last row Atk is 2147483648, one more
  // than a 32-bit int holds, while its neighbours are fine: Souls 99999 must not slip through
  // ahead of the bad member.
  const Case cases[] = {
      {"null", everyMember("null")},
      {"words", everyMember(R"("plenty")")},
      {"NaN", everyMember(R"("NaN")")},
      {"-Infinity", everyMember(R"("-Infinity")")},
      {"1e300", everyMember("1e300")},
      {"arrays", everyMember("[1]")},
      {"fractions", everyMember("2.5")},
      {"beyond 64 bits", everyMember("18446744073709551616")},
      {"one member beyond its 32 bits among good ones",
       R"({"Result":"Accepted","UTC":"2","Save":{"Souls":99999,"Hp":9,"Mp":9,"Atk":2147483648,"BestTime":5}})"},
  };
  const char* const good =
      R"({"Result":"Accepted","UTC":"1","Save":{"Souls":10002,"Hp":2,"Mp":1,"Atk":3,"BestTime":321},)"
      R"("Record":{"StageA":{"Enter":4}}})";
  const auto cachePath = Engine::Files::DataPath("game.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Application::Reset();
    GameData* data = MakeGameData();
    server.load = Answer(good);
    server.Install();
    // The first Ask stores a good record in memory and on disk, giving the second one something to
    // lose.
    ASSERT_TRUE(RunToEnd(data->player.Ask()));
    Engine::FileWriter::Flush();
    // Taken after the flush, so it holds the finished good cache and not an earlier state of the
    // file.
    const auto before = Engine::Files::ReadText(cachePath);
    ASSERT_TRUE(before);

    // Changing the answer is enough; the fake server reads it when the request is made, so it need
    // not be installed again.
    server.load = Answer(c.record);
    std::vector<std::string> warnings;
    // The listener writes into a local vector of this pass, so it is unsubscribed as soon as Ask
    // has ended.
    const int listener = Engine::Debug::Subscribe([&warnings](const Engine::LogEntry& e) {
      if (e.type == Engine::LogType::Warning) warnings.push_back(e.message);
    });
    ASSERT_TRUE(RunToEnd(data->player.Ask()));
    Engine::Debug::Unsubscribe(listener);
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("Save") != std::string::npos; }))
        << "the log says why the record was not taken";
    Engine::FileWriter::Flush();
    EXPECT_EQ(Engine::Files::ReadText(cachePath), before) << "game.dat byte for byte";
    const PlayerData& player = data->player;
    EXPECT_EQ(player.soul, 10002);
    EXPECT_EQ(std::vector<int>({player.hp, player.mp, player.atk}), std::vector<int>({2, 1, 3}));
    ASSERT_TRUE(player.save);
    EXPECT_EQ(player.save->BestTime, 321);
    ASSERT_TRUE(player.records);
    EXPECT_EQ(player.records->TotalEnter(), 4) << "the rest of a spoiled record is not taken either";

    // A fresh player loaded from the file alone shows that the untouched cache can still be
    // decrypted and read.
    PlayerData offline;
    ASSERT_TRUE(SaveCache::Load(offline));
    EXPECT_EQ(offline.soul, 10002) << "an offline start still has the progress";
  }
}

TEST_F(StatePlayerData, ReloadInterruptedBeforeTheCacheIsReplacedKeepsTheOldCacheWhole) {
  const std::string oldText = R"({"Result":"Accepted","UTC":"1","Save":{"Souls":5}})";
  const std::string oldCipher = PlayerData::Encrypt(oldText).value();
  const auto cachePath = Engine::Files::DataPath("game.dat");
  ASSERT_TRUE(Engine::Files::WriteText(cachePath, oldCipher));

  // The device dies after the new cache is on disk but before it takes the old one's place.
  struct HookGuard {
    // The hook is global. Clearing it in a destructor also covers an ASSERT that leaves the test
    // early, so later tests can write files again.
    ~HookGuard() { Engine::Files::SetBeforeReplaceHook(nullptr); }
  } guard;
  std::vector<std::filesystem::path> replaced;
  // Returning false stops the writer just before the new file takes the target's name. The
  // recorded paths show which files got that far.
  Engine::Files::SetBeforeReplaceHook([&replaced](const std::filesystem::path& target) {
    replaced.push_back(target);
    return false;
  });
  server.load = Answer(kRecord);
  server.Install();
  GameData* data = MakeGameData();
  ASSERT_TRUE(RunToEnd(data->player.Ask()));

  Engine::FileWriter::Flush();  // saves land on the file writer's thread
  EXPECT_EQ(replaced, std::vector<std::filesystem::path>{cachePath}) << "the cache goes through the atomic writer";
  EXPECT_EQ(data->player.soul, 1234) << "the session keeps the reply it got";
  EXPECT_EQ(Engine::Files::ReadText(cachePath), oldCipher);
  EXPECT_EQ(SaveCache::ReadText(cachePath), oldText) << "the next offline start still reads the old record";
  // The folder holds the old cache and nothing else, so the abandoned write has removed its own
  // temporary file.
  EXPECT_EQ(Engine::Files::List(dataDir), std::vector<std::filesystem::path>{cachePath}) << "no temporary file left";

  // The next accepted reply replaces it as usual.
  Engine::Files::SetBeforeReplaceHook(nullptr);
  ASSERT_TRUE(RunToEnd(data->player.Ask()));
  Engine::FileWriter::Flush();  // saves land on the file writer's thread
  auto text = SaveCache::ReadText(cachePath);
  ASSERT_TRUE(text);
  auto record = Parse<UserLoadReply>(*text);
  ASSERT_TRUE(record.Save);
  EXPECT_EQ(record.Save->Souls, 1234);
}

TEST_F(StatePlayerData, AskForARecordThatIsGoneDropsTheReply) {
  server.load = Answer(kRecord);
  server.Install();
  MakeGameData();
  // Made on the heap, apart from GameData, so that the test can destroy it while its own coroutine
  // is still waiting for the reply.
  auto* player = new PlayerData;
  auto* runner = Engine::GameObject::Create("Runner")->AddComponent<Runner>();
  Engine::RoutineHandle handle = runner->StartCoroutine(player->Ask());
  delete player;
  // The coroutine must end by itself after the player is gone. It may not touch the deleted
  // object, and it must not write the record to disk.
  EXPECT_TRUE(Engine::Application::RunUntil([&] { return !handle.IsRunning(); }, 10));
  EXPECT_FALSE(Engine::Files::Exists(Engine::Files::DataPath("game.dat")));
}

TEST_F(StatePlayerData, CacheCipherRoundTripsAndRejectsDamage) {
  // The umlaut and the sharp s take two bytes each in UTF-8, so the round trip also covers bytes
  // outside ASCII.
  const std::string text = R"({"Result":"Accepted","Save":{"Souls":5},"Note":"Grüße"})";
  auto cipher = PlayerData::Encrypt(text);
  ASSERT_TRUE(cipher);
  EXPECT_TRUE(Engine::Crypto::Base64Decode(*cipher)) << "the cache is Base64 text";
  EXPECT_EQ(PlayerData::Decrypt(*cipher), text);

  EXPECT_FALSE(PlayerData::Decrypt("not base64!"));
  // This is valid Base64, so it passes the decoding step and has to be refused by the cipher step
  // behind it.
  EXPECT_FALSE(PlayerData::Decrypt(Engine::Crypto::Base64Encode("seventeen bytes!!")));

  Game::GameSettings broken = Game::Settings::Get();
  broken.saveCache.key = "c2hvcnQ=";  // 5 bytes, not 32
  // The key is looked up on each call, so the cipher text that decrypted a moment ago is now
  // refused as well. A bad key gives an empty result in both directions.
  Game::Settings::Set(broken);
  EXPECT_FALSE(PlayerData::Encrypt(text));
  EXPECT_FALSE(PlayerData::Decrypt(*cipher));
}

TEST_F(StatePlayerData, SaveDataIsMadeOnFirstUseWithItsDefaults) {
  SaveData* settings = SaveData::Share();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->gameObject()->name(), "SaveData");
  // Living in the persistent scene keeps the settings object out of the scenes that come and go.
  EXPECT_EQ(settings->gameObject()->scene(), Engine::SceneManager::PersistentScene());
  EXPECT_EQ(settings->volume_Bgm, 1);
  EXPECT_EQ(settings->volume_Sfx, 1);
  EXPECT_EQ(settings->skillPlace, Placement::Left1);
  EXPECT_EQ(settings->attackPlace, Placement::Right1);
  // A second call returns the same object, so settings changed through one pointer are seen by
  // every user.
  EXPECT_EQ(SaveData::Share(), settings);
  EXPECT_TRUE(logs.empty());
}
