/*
 * Exercises the files that a game start leaves in its data folder: the session log with the older
 * logs moved aside, the account file and the encrypted save cache. The tests write a file into the
 * fixture's folder `dir`, run the services on it, then read the bytes back directly, so a reader
 * and a writer that share one mistake do not hide it. The fixture's `logs` supplies the counts of
 * messages and warnings. The save cache tests extend the same fixture with a GameData component,
 * whose player receives what is loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "boot/BootFixture.h"
#include "engine/core/Core.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/DateTime.h"
#include "services/files/DeviceFiles.h"
#include "services/files/LogFile.h"
#include "services/files/SaveCache.h"
#include "services/files/UserFile.h"
#include "services/state/GameData.h"

using namespace Engine;
using Game::GameSettings;
using Game::Settings;
using Game::LogFile;
using Game::SaveCache;
using Game::UserFile;
namespace fs = std::filesystem;

namespace {

// Forty '=' on both sides. The log's hook puts the same banner before and after an error, which
// the framing test spells out line by line.
const std::string kErrorBanner = std::string(40, '=') + "> Error <" + std::string(40, '=');
const std::string kExceptionBanner = std::string(40, '=') + "> Exception <" + std::string(40, '=');

// An unreadable file becomes the text "<missing>", so a comparison fails with a message that can
// be read instead of throwing on an empty optional.
std::string ReadFile(const fs::path& path) { return Files::ReadText(path).value_or("<missing>"); }

/// A JSON value nested `levels` deep: {"a":{"a":...1...}}.
std::string Nested(int levels) {
  // Built in a loop, so the depth costs the test no stack. Nested(2) gives {"a":{"a":1}}, and
  // Nested(100000) is 600,001 characters long: five to open and one to close a level, plus the 1.
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"a":)";
  return text + "1" + std::string(size_t(levels), '}');
}

/// The lines of a log file without their "[HH:mm:ss] " stamps.
std::vector<std::string> Texts(const fs::path& path) {
  // A stamp takes 11 characters: two brackets, eight for the time and a space. "[01:02:03] old"
  // therefore becomes "old". A line that is shorter or does not start with '[' is kept whole.
  std::vector<std::string> out;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) out.push_back(line.size() >= 11 && line[0] == '[' ? line.substr(11) : line);
  return out;
}

// Base of both test groups here. `dir` comes from BootFixture and is the data folder that
// UserFile::Path() and SaveCache::Path() point into.
class DeviceFilesTest : public BootTests::BootFixture {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    // The clock belongs to the writer class and not to one log, so it is set here, before a test
    // opens its first log.
    Dunek::Tavro::Logging::Writer::SetClock(nullptr);
  }
  fs::path At(const std::string& name) const { return dir / name; }
};

// ---- the log ---------------------------------------------------------------------------------

TEST_F(DeviceFilesTest, PreviousLogMovesToTheFirstFreeUploadName) {
  // The numbers in `taken` exist before the move. The lowest gap wins, not the number after the
  // highest: with 1 and 3 taken, 1 is refused and 2 is free, so the log becomes Upload_2.txt.
  struct Case {
    std::vector<int> taken;
    const char* expected;
  };
  const Case cases[] = {{{}, "Upload_1.txt"}, {{1, 2}, "Upload_3.txt"}, {{2}, "Upload_1.txt"}, {{1, 3}, "Upload_2.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A folder for each case, so that the files of one case take no numbers in the next.
    TestSupport::TempDir folder;
    for (int n : c.taken) Files::WriteText(folder / ("Upload_" + std::to_string(n) + ".txt"), "older");
    Files::WriteText(folder / "Log.txt", "last session\n");
    EXPECT_EQ(LogFile::MoveAside(folder.Path()), folder / c.expected);
    EXPECT_EQ(ReadFile(folder / c.expected), "last session\n");
    EXPECT_FALSE(Files::Exists(folder / "Log.txt"));
    // A move that overwrote a taken name would lose an older log, so their contents are compared
    // too.
    for (int n : c.taken) EXPECT_EQ(ReadFile(folder / ("Upload_" + std::to_string(n) + ".txt")), "older");
  }
  // With no Log.txt the result is an empty path, which callers can tell from a real destination.
  EXPECT_EQ(LogFile::MoveAside(dir.Path()), fs::path()) << "no log, nothing moved";
  EXPECT_TRUE(Files::List(dir.Path()).empty());
}

TEST_F(DeviceFilesTest, EveryOldLogWaitsForTheUploadHoweverManyStartsWentWithoutIt) {
  // Twelve starts without a server: each one moves its predecessor's log aside, and none is lost.
  for (int session = 1; session <= 12; ++session) {
    // The writer of the pass before is already destroyed here. Session 1 finds no log to move and
    // sessions 2 to 12 move one each, which makes the 11 uploads counted below.
    auto log = LogFile::Open(dir.Path());
    log->Write("session " + std::to_string(session));
  }
  std::vector<std::string> uploads;
  for (const fs::path& file : Files::List(dir.Path(), "Upload_")) uploads.push_back(file.filename().string());
  EXPECT_EQ(uploads.size(), 11u);
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE(n);
    auto texts = Texts(dir / ("Upload_" + std::to_string(n) + ".txt"));
    ASSERT_FALSE(texts.empty());
    // The header lines come first in a log, so the session's own line is the last one. Number and
    // session agree because the free numbers are handed out in order from 1.
    EXPECT_EQ(texts.back(), "session " + std::to_string(n)) << "each session's log, whole, under its own name";
  }
  EXPECT_EQ(Texts(dir / "Log.txt").back(), "session 12");
}

// Both writers stay alive to the end of this test. The first one has its file renamed under it,
// and an open file would normally follow the rename, so the writer has to notice and turn to the
// new Log.txt.
TEST_F(DeviceFilesTest, ASecondGameOnTheFolderMovesTheLogAsideAndTheFirstNeverWritesIntoItAgain) {
  auto first = LogFile::Open(dir.Path());
  first->Write("first game, before the second started");
  // The second game's start, on the same folder, while the first one runs.
  auto second = LogFile::Open(dir.Path());
  first->Write("first game, after the second started");
  // Goes through the log hook while both writers exist; neither may put it into the moved file.
  Debug::Log("both games");

  const std::string moved = ReadFile(dir / "Upload_1.txt");
  EXPECT_NE(moved.find("first game, before the second started"), std::string::npos);
  EXPECT_EQ(moved.find("after the second started"), std::string::npos) << moved;
  EXPECT_EQ(moved.find("both games"), std::string::npos) << moved;
  const std::string current = ReadFile(dir / "Log.txt");
  EXPECT_NE(current.find("first game, after the second started"), std::string::npos) << current;
  // The first writer's return to Log.txt must not count as a start: a second move would leave two
  // uploads.
  EXPECT_EQ(Files::List(dir.Path(), "Upload").size(), 1u);
}

TEST_F(DeviceFilesTest, LinksAmongTheLogsAreMovedAsThemselvesAndNeverFollowed) {
  // Neither file that the links name is ever created by the test, so if one exists afterwards,
  // something wrote through a link.
  TestSupport::TempDir outside;
  const fs::path target = outside / "not-the-game.txt";
  // A dangling link named "Log.txt" is an old log like any other: it goes aside, unfollowed.
  fs::create_symlink(target, dir / "Log.txt");
  // A dangling link takes its upload name as well as a file would.
  fs::create_symlink(outside / "elsewhere.txt", dir / "Upload_1.txt");
  auto log = LogFile::Open(dir.Path());
  Debug::Log("a line of the session");

  // symlink_status looks at the name itself. A plain exists() follows links and would report a
  // dangling link as absent, here and in a search for a free upload name.
  EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "nothing was made outside the folder";
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "elsewhere.txt")));
  ASSERT_TRUE(fs::is_symlink(fs::symlink_status(dir / "Upload_1.txt")));
  // A search that followed this link would take the name for free and replace it. Since it counts
  // as taken, the old log goes to Upload_2.txt.
  EXPECT_EQ(fs::read_symlink(dir / "Upload_1.txt"), outside / "elsewhere.txt") << "the taken name is left as it was";
  ASSERT_TRUE(fs::is_symlink(fs::symlink_status(dir / "Upload_2.txt")));
  EXPECT_EQ(fs::read_symlink(dir / "Upload_2.txt"), target) << "the link itself was moved";
  // The session's log has to be a new regular file, not a write through the old link.
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "Log.txt")));
  EXPECT_EQ(Texts(dir / "Log.txt").back(), "a line of the session");
}

TEST_F(DeviceFilesTest, FreshLogBeginsWithTheHeaderAndTheRepeatedSavePath) {
  TestSupport::ScopedEnv tz("TZ", "ABC+3");  // three hours west of UTC, no daylight saving
  auto log = LogFile::Open(dir.Path());
  std::string path = (dir / "Log.txt").string();
  // Taken while the test's time zone is in force, so the date matches the header's even when the
  // machine's own zone is on another day.
  std::string today = DateTime::FormatLocal(DateTime::Now(), "dd-MM-yyyy");
  // The whole header, in order: five lines, the save path twice. An extra line or another order
  // fails here.
  EXPECT_EQ(Texts(dir / "Log.txt"), (std::vector<std::string>{"Timezone:ABC", "Time offset:-03:00:00",
                                                                "Date: " + today, "Save path:" + path,
                                                                "Save path:" + path}));
  EXPECT_TRUE(Files::List(dir.Path(), "Upload").empty());
}

TEST_F(DeviceFilesTest, OffsetEastOfUtcHasNoSignAndKeepsItsMinutes) {
  // In TZ notation a minus means east of UTC, so this is UTC+5:30. The header turns the sign round
  // and prints no plus.
  TestSupport::ScopedEnv tz("TZ", "IST-5:30");
  auto log = LogFile::Open(dir.Path());
  auto texts = Texts(dir / "Log.txt");
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Timezone:IST");
  EXPECT_EQ(texts[1], "Time offset:05:30:00");
}

TEST_F(DeviceFilesTest, OpeningMovesThePreviousSessionAside) {
  Files::WriteText(dir / "Log.txt", "[01:02:03] old\n");
  auto log = LogFile::Open(dir.Path());
  EXPECT_EQ(ReadFile(dir / "Upload_1.txt"), "[01:02:03] old\n");
  // Five lines is the bare header: nothing of the old session is carried over into the new log.
  EXPECT_EQ(Texts(dir / "Log.txt").size(), 5u);
}

TEST_F(DeviceFilesTest, HookFramesErrorsAndExceptionsAndDropsWarningsAndAssertions) {
  auto log = LogFile::Open(dir.Path());
  // Counted before the messages are sent, so the comparison below starts right after the header
  // whatever its length.
  size_t header = Texts(dir / "Log.txt").size();
  Debug::Log("plain");
  Debug::LogWarning("a warning");
  Debug::LogAssert("an assertion");
  Debug::LogError("it broke");
  Debug::LogException("NullReference", "at Boss.Update\nat Control.Update");
  auto texts = Texts(dir / "Log.txt");
  std::vector<std::string> tail(texts.begin() + long(header), texts.end());
  // Ten lines from five messages. The warning and the assertion leave none, the error has an empty
  // line after its text, and of the exception's trace only the lines after the first get a tab.
  EXPECT_EQ(tail, (std::vector<std::string>{"plain",
                                            kErrorBanner, "it broke", "", kErrorBanner,
                                            kExceptionBanner, "NullReference", "at Boss.Update", "\tat Control.Update",
                                            kExceptionBanner}));
}

TEST_F(DeviceFilesTest, EveryLineIsStampedAndTheHookLeavesWithItsWriter) {
  auto log = LogFile::Open(dir.Path());
  Debug::Log("one");
  for (const std::string& line : Texts(dir / "Log.txt")) EXPECT_FALSE(line.empty());
  std::string raw = ReadFile(dir / "Log.txt");
  EXPECT_EQ(raw[0], '[');
  // Index 0 is '[' and the time fills 1 to 8, so the stamp closes at 9 with its space at 10.
  EXPECT_EQ(raw.substr(9, 2), "] ");
  // Destroying the writer must also take its hook off Debug, or the next message would call into a
  // writer that is gone.
  log.reset();
  // Read after the reset, so that whatever the writer does while closing is not mistaken for a
  // late line.
  std::string before = ReadFile(dir / "Log.txt");
  Debug::Log("after the writer went");
  EXPECT_EQ(ReadFile(dir / "Log.txt"), before);
}

TEST_F(DeviceFilesTest, TheStartOpensTheLogAndClearsWhatKilledWritesOfTheGamesFilesLeft) {
  Files::WriteText(dir / "Log.txt", "last session\n");
  Files::WriteText(dir / "user.dat", "account");
  // Leftovers are told by their names: the account's or the cache's file name with a leading dot
  // and a ".tmp-" ending. The names in `kept` have the same shape with other file names, or are
  // finished files.
  const char* stale[] = {".user.dat.tmp-q1W2e3", ".game.dat.tmp-Zx9Cv8", ".game.dat.tmp-000000"};
  const char* kept[] = {"user.dat", ".Log.txt.tmp-q1W2e3", ".settings.json.tmp-q1W2e3", "Upload_1.txt"};
  for (const char* name : stale) Files::WriteText(dir / name, "half a file");
  Files::WriteText(dir / ".Log.txt.tmp-q1W2e3", "not the game's to clear");
  Files::WriteText(dir / ".settings.json.tmp-q1W2e3", "not the game's to clear");
  // Start takes no folder and works on the data folder. Upload_1.txt in `kept` is not written by
  // the test: it exists only if this call moved Log.txt aside.
  auto log = Game::DeviceFiles::Start();
  ASSERT_TRUE(log);
  for (const char* name : stale) EXPECT_FALSE(Files::Exists(dir / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(Files::Exists(dir / name)) << name;
  EXPECT_EQ(ReadFile(dir / "user.dat"), "account");
  EXPECT_EQ(ReadFile(dir / "Upload_1.txt"), "last session\n");
  std::string text = ReadFile(dir / "Log.txt");
  // The full path of each removed file must be in Log.txt, so the log has to be open before the
  // clearing is reported.
  for (const char* name : stale) EXPECT_NE(text.find((dir / name).string()), std::string::npos) << "says so in the log";
}

// ---- the account file ------------------------------------------------------------------------

TEST_F(DeviceFilesTest, AccountFileIsCompactJsonWithUidFirstAndOwnerOnly) {
  // The quote inside the credential checks the escaping on the way out and its removal on the way
  // back.
  ASSERT_TRUE(UserFile::Write(UserFile::Path(), {"u-17", "a\"b"}));
  EXPECT_EQ(UserFile::Path(), dir / "user.dat");
  EXPECT_EQ(ReadFile(dir / "user.dat"), R"({"uid":"u-17","access":"a\"b"})");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "user.dat").c_str(), &st), 0);
  // The mask drops the file type bits. What remains must be read and write for the owner and
  // nothing for others, since the file holds the login credentials.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  auto user = UserFile::Read(UserFile::Path());
  ASSERT_TRUE(user);
  EXPECT_EQ(user->uid, "u-17");
  EXPECT_EQ(user->access, "a\"b");
}

TEST_F(DeviceFilesTest, AccountFileReplacesAtomically) {
  ASSERT_TRUE(UserFile::Write(UserFile::Path(), {"old", "one"}));
  // The hook runs before the finished temporary file takes the real name; returning false makes
  // the write fail at that point.
  Files::SetBeforeReplaceHook([](const fs::path&) { return false; });  // dies mid-write
  EXPECT_FALSE(UserFile::Write(UserFile::Path(), {"new", "two"}));
  // The hook is global, so it has to go before later writes.
  Files::SetBeforeReplaceHook(nullptr);
  EXPECT_EQ(ReadFile(dir / "user.dat"), R"({"uid":"old","access":"one"})");
  EXPECT_EQ(Files::List(dir.Path()).size(), 1u) << "no temporary file left behind";
}

TEST_F(DeviceFilesTest, BrokenAccountFileIsAbsentAndKept) {
  EXPECT_FALSE(UserFile::Read(UserFile::Path())) << "missing";
  // Only a file that exists and cannot be used deserves a warning: a first start has no account
  // yet.
  EXPECT_EQ(logs.Count(LogType::Warning), 0) << "a missing file is normal";
  const std::string cases[] = {
      "",                                  // empty
      R"({"uid":"u-17","acc)",             // truncated
      "not json",                          //
      R"(["u-17","a-1"])",                 // not an object
      R"({"uid":17,"access":"a-1"})",      // not a text
      R"({"uid":"u-17"})",                 // a credential missing
      R"({"uid":"","access":"a-1"})",      // a credential empty
      R"({"uid":"u-17","access":"a-1","more":)" + Nested(100000) + "}",  // nested far too deeply
  };
  for (const std::string& text : cases) {
    // Cut to 60 characters because the nested case would put over 600,000 into the failure
    // message.
    SCOPED_TRACE(text.substr(0, 60));
    Files::WriteText(dir / "user.dat", text);
    int warnings = logs.Count(LogType::Warning);
    EXPECT_FALSE(UserFile::Read(UserFile::Path()));
    // Exactly one more warning for each text, counted from just before the read.
    EXPECT_EQ(logs.Count(LogType::Warning), warnings + 1);
    // Reading never repairs or deletes: the bytes stay as they were.
    EXPECT_EQ(ReadFile(dir / "user.dat"), text);
  }
}

// ---- the save cache --------------------------------------------------------------------------

class SaveCacheTest : public DeviceFilesTest {
 protected:
  // GameData needs the engine that the base setup prepares, so it comes second. Its GameObject
  // owns the component; `data` only points to it.
  void SetUp() override {
    DeviceFilesTest::SetUp();
    data = GameObject::Create("GameData")->AddComponent<Game::GameData>();
  }
  // Uses the key settings in force at the time of the call. value() throws when encryption fails,
  // so a test does not go on with an empty cache.
  static std::string Encrypted(const std::string& text) { return Game::PlayerData::Encrypt(text).value(); }

  Game::GameData* data = nullptr;
  // The shape of a whole UserLoad reply, which is what the cache holds. SkillUsing 3 reads as
  // HeroSkill::Incredible, and the single stage with Enter 4 makes TotalEnter() 4.
  const std::string record =
      R"({"Result":"Accepted","UTC":"1700000000","Save":{"Souls":1234,"Hp":2,"Mp":1,"SkillUsing":3,"RemoveAds":true},)"
      R"("Record":{"StageA":{"Enter":4}},"Config":{"volume_Bgm":0,"volume_Sfx":1,"attackPlace":3,"skillPlace":1}})";
};

TEST_F(SaveCacheTest, ReadableCacheFillsThePlayerAndIsLogged) {
  Files::WriteText(SaveCache::Path(), Encrypted(record));
  EXPECT_EQ(SaveCache::Path(), dir / "game.dat");
  ASSERT_TRUE(SaveCache::Load(data->player));
  EXPECT_EQ(data->player.soul, 1234);
  EXPECT_EQ(data->player.hp, 2);
  EXPECT_EQ(data->player.skill, Game::HeroSkill::Incredible);
  EXPECT_TRUE(data->player.removedAds);
  ASSERT_TRUE(data->player.records);
  EXPECT_EQ(data->player.records->TotalEnter(), 4);
  EXPECT_TRUE(Logged(record)) << "the decrypted text is logged";
}

TEST_F(SaveCacheTest, TheKeyComesFromTheSettings) {
  // The cache key is two settings, the AES key and the IV: either one changed alone makes the
  // cache of another installation.
  const std::string shippedKey = Crypto::Base64Decode(Settings::Get().saveCache.key).value();
  const std::string shippedIv = Crypto::Base64Decode(Settings::Get().saveCache.iv).value();
  struct Case {
    const char* name;
    std::string key, iv;  // raw bytes
  };
  const Case cases[] = {
      {"another key", std::string(32, 'k'), shippedIv},
      {"another IV", shippedKey, std::string(16, 'v')},
  };
  // Made before the settings change, so it stands for a cache written under the original key and
  // IV.
  const std::string shippedCipher = Encrypted(record);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes back the settings of the case before, so that a case differs from the original ones in
    // one value only.
    Settings::Reset();
    Files::WriteText(SaveCache::Path(), shippedCipher);
    GameSettings s = Settings::Get();
    s.saveCache = {Crypto::Base64Encode(c.key), Crypto::Base64Encode(c.iv)};
    Settings::Set(s);

    Game::PlayerData player;
    // A wrong IV garbles just the first 16 bytes in CBC mode: the padding still fits, and the load
    // must fail on the text `{"Result":"Accep` having turned into something else. A wrong key
    // spoils the whole of it.
    EXPECT_FALSE(SaveCache::Load(player)) << "another installation's cache cannot be read";
    EXPECT_EQ(player.soul, 0);
    EXPECT_EQ(ReadFile(SaveCache::Path()), shippedCipher) << "kept for a good reply to replace";

    const std::string cipher = Encrypted(record);
    EXPECT_NE(cipher, shippedCipher);
    // Decrypts with the raw bytes of the case instead of PlayerData, so Encrypt cannot pass by
    // using some other key consistently.
    EXPECT_EQ(Crypto::AesCbcDecrypt(Crypto::Base64Decode(cipher).value_or(""), c.key, c.iv), record)
        << "enciphered with exactly these settings";
    Files::WriteText(SaveCache::Path(), cipher);
    EXPECT_TRUE(SaveCache::Load(player)) << "the same settings read it";
    EXPECT_EQ(player.soul, 1234);
  }
}

TEST_F(SaveCacheTest, BrokenCacheIsAbsentLoggedAndKept) {
  std::string good = Encrypted(record);
  // Well-formed Base64 around a proper AES-CBC text, so only the key and the IV are wrong.
  std::string otherKey = Crypto::Base64Encode(
      Crypto::AesCbcEncrypt(record, std::string(32, 'x'), std::string(16, 'y')).value());
  struct Case {
    const char* name;
    std::string text;
  };
  // The cases fail at different stages: decoding, decrypting, parsing, then the missing "Save".
  // Those made with Encrypted() decrypt correctly, so they test what follows decryption.
  const Case cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"truncated at a block", good.substr(0, good.size() - 24)},
      {"not Base64", "this is *not* Base64!"},
      {"another key", otherKey},
      {"not JSON", Encrypted("hello")},
      {"not an object", Encrypted("[1,2,3]")},
      {"no player record", Encrypted(R"({"Result":"Accepted","UTC":"1"})")},
      {"nested far too deeply", Encrypted(R"({"Result":"Accepted","Save":{"Souls":5},"Config":)" + Nested(100000) + "}")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Files::WriteText(SaveCache::Path(), c.text);
    size_t logged = logs.entries.size();
    EXPECT_FALSE(SaveCache::Load(data->player));
    EXPECT_GT(logs.entries.size(), logged) << "says why";
    // The player is shared by the cases and must stay untouched. The nested case holds a good
    // "Save" with 5 souls, yet 0 is expected: a cache is taken whole or not at all.
    EXPECT_EQ(data->player.soul, 0);
    EXPECT_FALSE(data->player.save);
    EXPECT_EQ(ReadFile(SaveCache::Path()), c.text) << "left for a good reply to replace";
  }
  Files::Delete(SaveCache::Path());
  size_t logged = logs.entries.size();
  EXPECT_FALSE(SaveCache::Load(data->player)) << "missing";
  // A first start has no cache, so it is refused without a message, unlike the broken ones above.
  EXPECT_EQ(logs.entries.size(), logged) << "a missing cache is normal";
}

}  // namespace
