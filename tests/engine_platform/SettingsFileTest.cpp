/*
 * Loads small JSON texts through a schema of three fields and checks the return value, the
 * resulting settings and the logged messages together. Each case is written to a scratch file,
 * then loaded into a fresh struct. The Complete kind reports what is missing, while Override
 * accepts a file with only some of the fields. A failed load can still have set the fields that
 * were good.
 */
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine_platform/TestHelpers.h"

namespace fs = std::filesystem;
using Engine::LogType;
using Engine::SettingsFile;
namespace Fields = Engine::SettingsFields;

namespace {

// A schema of three fields, one of them in a section.
struct Little {
  // A field that is absent or refused keeps the value given here, so an expected value of {} in
  // the cases means that nothing was changed.
  std::string name = "start";
  bool on = false;
  float wait = 1;
  bool operator==(const Little&) const = default;
};

// Built once on first use, and the returned reference stays valid until the program ends. A dot in
// a name leads into a section, so part.on is the member on of the object part. The accessors
// return auto& so that the loader writes to the struct itself and not to a copy. The last argument
// of wait is its upper limit in seconds.
const std::vector<Engine::SettingsField<Little>>& Schema() {
  static const std::vector<Engine::SettingsField<Little>> fields = {
      Fields::Text<Little>("name", [](Little& s) -> auto& { return s.name; }),
      Fields::Flag<Little>("part.on", [](Little& s) -> auto& { return s.on; }),
      Fields::Seconds<Little>("part.wait", [](Little& s) -> auto& { return s.wait; }, 10)};
  return fields;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  // The file name is the same for each case, as the messages are expected to contain it.
  bool Load(std::string_view text, SettingsFile::Kind kind, Little& into) {
    fs::path path = dir / "little.json";
    Engine::Files::WriteText(path, text);
    return SettingsFile::Load(path, Schema(), kind, into);
  }

  TestSupport::TempDir dir;
  TestSupport::LogCapture log;
};

TEST_F(SettingsFileTest, ReadsTheFieldsItIsGivenAndNamesWhatIsWrong) {
  // A value of the wrong type or out of range, such as a wait of 11 where 10 is the most, is an
  // error and leaves its field alone. An unknown name only warns, and the load still succeeds.
  // Text that breaks off sets nothing, not even the name that came before the break.
  struct Case {
    const char* text;
    SettingsFile::Kind kind;
    bool ok;
    Little expected;
    const char* error;    // a fragment of the one error, or null for none
    const char* warning;  // a fragment of the one warning, or null for none
  } cases[] = {
      {R"({"part": {"wait": 2.5}})", SettingsFile::Kind::Override, true, {"start", false, 2.5f}, nullptr, nullptr},
      {R"({"name": "x", "part": {"on": true, "wait": 0}})", SettingsFile::Kind::Complete, true, {"x", true, 0}, nullptr,
       nullptr},
      // A missing section is named once, not field by field.
      {R"({"name": "x"})", SettingsFile::Kind::Complete, false, {"x", false, 1}, "'part' is missing", nullptr},
      {R"({"name": 3, "part": {"on": true}})", SettingsFile::Kind::Override, false, {"start", true, 1}, "'name' must be a text",
       nullptr},
      {R"({"part": {"wait": 11}})", SettingsFile::Kind::Override, false, {}, "'part.wait' must be a number of seconds from 0 to 10",
       nullptr},
      {R"({"part": [1]})", SettingsFile::Kind::Override, false, {}, "'part' must be an object", nullptr},
      {R"({"nam": "typo"})", SettingsFile::Kind::Override, true, {}, nullptr, "'nam' is ignored"},
      {R"({"name": "x",)", SettingsFile::Kind::Override, false, {}, "not valid JSON", nullptr},
  };
  for (const auto& c : cases) {
    // The counts below are exact, so messages of earlier cases have to go first.
    log.entries.clear();
    Little settings;
    EXPECT_EQ(Load(c.text, c.kind, settings), c.ok) << c.text;
    EXPECT_TRUE(settings == c.expected) << c.text;
    // An exact count also catches a fault reported twice, such as a missing section named again
    // for each of its fields.
    EXPECT_EQ(log.Count(LogType::Error), c.error ? 1 : 0) << c.text << "\n" << log.Dump();
    if (c.error) {
      EXPECT_TRUE(log.Has(LogType::Error, {"little.json", c.error})) << log.Dump();
    }
    EXPECT_EQ(log.Count(LogType::Warning), c.warning ? 1 : 0) << c.text << "\n" << log.Dump();
    if (c.warning) {
      EXPECT_TRUE(log.Has(LogType::Warning, {"little.json", c.warning})) << log.Dump();
    }
  }
}

}  // namespace
