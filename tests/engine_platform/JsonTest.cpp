/*
 * Checks that malformed text or a member of an unexpected type ends in a failed result or a
 * default value, not in an exception. Text goes through Parse, whose limits on syntax, encoding
 * and depth are tried first, and back out through Dump. Parsed objects are then read in two ways:
 * Get returns a fallback the caller supplies, while Read fills a variable and leaves it as it was
 * when the member is absent or unusable.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "engine_platform/TestHelpers.h"

using Engine::Json;
using Engine::LogType;

namespace {

TEST(Json, ParseRefusesInvalidTextWithoutThrowing) {
  // Besides broken syntax, the list has empty text and two cases of invalid UTF-8. In the last
  // one, 0xC3 opens a two-byte sequence that 0x28 cannot finish.
  for (std::string_view text : {"", "{", "{\"Result\":}", "[1,2", "Accepted", "{\"a\":1} trailing", "\xff\xfe",
                                "{\"a\":\"\xc3\x28\"}"}) {
    std::string error;
    EXPECT_FALSE(Json::Parse(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  auto withBom = Json::Parse("\xEF\xBB\xBF{\"Result\":\"Accepted\"}");
  ASSERT_TRUE(withBom);
  EXPECT_EQ((*withBom)["Result"], "Accepted");
}

TEST(Json, TextNestedDeeperThanTheLimitIsInvalid) {
  // A depth of 2 gives [[]] here, and {"Config":{"Config":1}} from the function below, so the
  // depth equals the number of open brackets.
  auto arrays = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
  auto objects = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"Config":)";
    text += "1";
    return text + std::string(size_t(depth), '}');
  };
  struct Case {
    const char* what;
    std::string text;
    bool valid;
  };
  const int limit = Json::kMaxDepth;
  // The limit itself is still valid and one level more is not. Only brackets open at the same time
  // count: two siblings of limit - 1 levels inside one array reach exactly the limit. The hundred
  // thousand levels have to be refused without exhausting the stack.
  const Case cases[] = {
      {"arrays at the limit", arrays(limit), true},
      {"arrays one level deeper", arrays(limit + 1), false},
      {"objects at the limit", objects(limit), true},
      {"objects one level deeper", objects(limit + 1), false},
      {"a hundred thousand levels", objects(100000), false},
      {"a hundred thousand unclosed brackets", std::string(100000, '['), false},
      {"brackets inside a text do not nest", R"({"a":")" + std::string(1000, '[') + R"(\"{"})", true},
      {"nor do escaped quotes end the text", R"({"a":"\"[[[[\\"})", true},
      {"siblings do not add up", "[" + arrays(limit - 1) + "," + arrays(limit - 1) + "]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto parsed = Json::Parse(c.text, &error);
    EXPECT_EQ(parsed.has_value(), c.valid) << error;
    if (parsed) {
      Json::Value copy = *parsed;  // copies, comparisons and dumps all walk every level
      EXPECT_EQ(copy, *parsed);
      EXPECT_FALSE(Json::Dump(copy).empty());
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(Json, KeepsMemberOrderAndDumpsCompactly) {
  // The account file must hold "uid" before "access" with no whitespace.
  Json::Value user;
  // Members keep the order in which they were added. Sorting by name would put access first.
  user["uid"] = "u-1";
  user["access"] = "a b";
  EXPECT_EQ(Json::Dump(user), R"({"uid":"u-1","access":"a b"})");

  auto parsed = Json::Parse(R"({ "z": 1, "a": [true, null], "m": {"y": 2, "b": 3} })");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(Json::Dump(*parsed), R"({"z":1,"a":[true,null],"m":{"y":2,"b":3}})");

  // Bad UTF-8 from a careless caller must not throw out of Dump.
  Json::Value broken = std::string("\xc3\x28");
  EXPECT_NO_THROW(Json::Dump(broken));
}

TEST(Json, GetToleratesServerStyleMismatches) {
  auto reply = Json::Parse(R"({
    "Result": "Accepted", "UTC": "1700000000", "Big": 3000000000, "Whole": 12.0, "Half": 2.5,
    "Neg": -4, "Flag": 1, "Two": 2, "Yes": "True", "Rate": "0.75", "Count": 7, "Obj": {"a": 1},
    "Null": null, "Huge": 1e30, "Junk": "12abc"
  })");
  ASSERT_TRUE(reply);
  const auto& r = *reply;

  // Integers: numbers as text, whole floats; range and fraction are refused.
  EXPECT_EQ(Json::Get<std::int64_t>(r, "UTC", -1), 1700000000);
  EXPECT_EQ(Json::Get<std::int64_t>(r, "Big", -1), 3000000000);
  // 3000000000 is above 2147483647, the largest 32-bit int, so the default comes back and not a
  // wrapped number.
  EXPECT_EQ(Json::Get<int>(r, "Big", -1), -1);
  EXPECT_EQ(Json::Get<int>(r, "Whole", -1), 12);
  EXPECT_EQ(Json::Get<int>(r, "Half", -1), -1);
  EXPECT_EQ(Json::Get<int>(r, "Huge", -1), -1);
  // The whole text has to be a number. Reading only its leading digits would give 12.
  EXPECT_EQ(Json::Get<int>(r, "Junk", -1), -1);
  // A negative number does not fit an unsigned type, so the default of 9 is returned and not a
  // huge wrapped value.
  EXPECT_EQ(Json::Get<unsigned>(r, "Neg", 9u), 9u);
  EXPECT_EQ(Json::Get<int>(r, "Neg", 0), -4);

  // Flags: true/false in any case, 0 and 1.
  EXPECT_TRUE(Json::Get<bool>(r, "Flag", false));
  EXPECT_TRUE(Json::Get<bool>(r, "Yes", false));
  // Only 0 and 1 count as flags, so 2 is refused and not taken as true.
  EXPECT_FALSE(Json::Get<bool>(r, "Two", false));

  // Floats and texts.
  EXPECT_FLOAT_EQ(Json::Get<float>(r, "Rate", 0), 0.75f);
  EXPECT_EQ(Json::Get<std::string>(r, "Count", ""), "7");
  // A number can be turned into text, but an object cannot.
  EXPECT_EQ(Json::Get<std::string>(r, "Obj", "none"), "none");

  // Absent, null, case-insensitive names, and a non-object.
  EXPECT_EQ(Json::Get<int>(r, "Missing", 5), 5);
  EXPECT_EQ(Json::Get<int>(r, "Null", 5), 5);
  EXPECT_EQ(Json::Get<std::string>(r, "result", ""), "Accepted");
  // An array has no named members, so any lookup in it gives the default.
  EXPECT_EQ(Json::Get<int>(Json::Value::array({1, 2}), "Count", 3), 3);
}

struct ShopItem {
  std::string Cat;
  int Key = 0;
  int Price = 0;
  std::vector<int> Levels = {1};
};

TEST(Json, ReadKeepsDefaultsForAbsentAndUnusableMembers) {
  TestSupport::LogCapture log;
  auto doc = Json::Parse(R"({"Cat":"A","Price":"oops","Levels":[1,"2",3.0]})");
  ASSERT_TRUE(doc);
  ShopItem item;
  // Differs from the member's initial 0, so the check below can tell a value left alone from one
  // reset to zero.
  item.Price = 40;
  EXPECT_TRUE(Json::Read(*doc, "Cat", item.Cat));
  EXPECT_FALSE(Json::Read(*doc, "Key", item.Key));
  EXPECT_FALSE(Json::Read(*doc, "Price", item.Price));
  // Elements are converted one by one by the same lenient rules, so the text "2" and the whole
  // float 3.0 both become integers.
  EXPECT_TRUE(Json::Read(*doc, "Levels", item.Levels));

  EXPECT_EQ(item.Cat, "A");
  EXPECT_EQ(item.Key, 0);
  EXPECT_EQ(item.Price, 40);
  EXPECT_EQ(item.Levels, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(log.Has(LogType::Warning, {"Price"})) << log.Dump();

  // One bad element spoils the whole list rather than shortening it.
  auto bad = Json::Parse(R"({"Levels":[1,"x"]})");
  // The first element is usable, yet the old list has to survive whole, so the target may change
  // only once every element has been converted.
  EXPECT_FALSE(Json::Read(*bad, "Levels", item.Levels));
  EXPECT_EQ(item.Levels, (std::vector<int>{1, 2, 3}));
}

}  // namespace
