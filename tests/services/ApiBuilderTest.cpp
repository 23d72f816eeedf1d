// Form fields and their texts on the wire; reading reply records.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "services/net/ApiParams.h"
#include "services/net/ApiResponse.h"
#include "services/net/BattleShop.h"
#include "services/net/Builder.h"
#include "services/state/HeroSkill.h"
#include "support/FakeHttpServer.h"

using Morvanta::APIs::ApiParams;
using Morvanta::APIs::Builder;

namespace {

// Checks how request fields become text and how reply text becomes a typed record, with nothing
// sent anywhere. ApiParams collects named values, and Builder renders that one list as name-value
// pairs, as a URL-encoded form, as JSON text or as a log dump. ReadReply goes the other way, from
// JSON text to a response struct. The tests build their own objects, so they share no state and
// can run in any order.
TEST(ApiParamsTest, KeepsFirstSetOrderAndReplacesInPlace) {
  ApiParams params;
  params.Set("Token", "a").Set("Stage", 2).Set("Skill", 1);
  params.Set("Stage", 5);
  Engine::HttpFields expected = {{"Token", "a"}, {"Stage", "5"}, {"Skill", "1"}};
  EXPECT_EQ(Builder::KeyValues(params), expected);
}

TEST(ApiBuilderTest, ValueTextsAreTheServersFormats) {
  struct Case {
    ApiParams::Value value;
    const char* text;
  };
  // Floats are expected as the shortest text that reads back to the same float: 1.0f / 3.0f gives
  // 0.33333334, while 0.1f and the double 0.1 both give 0.1. Whole floats lose their decimal
  // point, so 1.0f reads like true.
  const Case cases[] = {
      {std::int32_t{42}, "42"},
      {std::int32_t{-7}, "-7"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {true, "1"},
      {false, "0"},
      {1.0f, "1"},
      {0.0f, "0"},
      {0.5f, "0.5"},
      {0.1f, "0.1"},  // not the double expansion 0.100000001...
      {1.0f / 3.0f, "0.33333334"},
      {2.5e-7f, "2.5e-07"},
      {0.1, "0.1"},
      {std::string("FreeSouls"), "FreeSouls"},
  };
  for (const Case& c : cases) EXPECT_EQ(Builder::Text(c.value), c.text) << c.text;

  ApiParams params;
  // 4000000000 is above the signed 32-bit maximum of 2147483647, so narrowing it on the way in
  // would send a negative number.
  params.Set("Skill", Game::HeroSkill::Assault).Set("Count", short{3}).Set("Big", std::uint32_t{4000000000u});
  EXPECT_EQ(Builder::KeyValues(params),
            (Engine::HttpFields{{"Skill", "4"}, {"Count", "3"}, {"Big", "4000000000"}}));
}

TEST(ApiBuilderTest, FormIsUrlEncodedUtf8InOrder) {
  ApiParams params;
  params.Set("Item", "a b&c=d").Set("Name", "h\xC3\xA9").Set("Empty", "");
  std::string form = Builder::Form(params);
  // The & and = inside the value must be escaped, or the server would split Item into two fields.
  // An empty value still sends its name and the equals sign.
  EXPECT_EQ(form, "Item=a+b%26c%3Dd&Name=h%C3%A9&Empty=");
  TestSupport::NameValues decoded = TestSupport::ParseUrlEncoded(form);
  EXPECT_EQ(decoded, (TestSupport::NameValues{{"Item", "a b&c=d"}, {"Name", "h\xC3\xA9"}, {"Empty", ""}}));
}

TEST(ApiBuilderTest, JsonValuesAreSentInTheServersJsonForm) {
  auto json = Engine::Json::Parse(R"({"a":5,"b":[1.5,"x\"y"],"c":true,"d":null})");
  ASSERT_TRUE(json);
  // Numbers and booleans turn into strings at each depth, so 1.5 inside the array becomes "1.5";
  // null stays a bare null.
  EXPECT_EQ(Builder::ToJson(*json), R"({"a":"5","b":["1.5","x\"y"],"c":"1","d":null})");
  ApiParams params;
  params.Set("List", *json);
  EXPECT_EQ(Builder::KeyValues(params)[0].second, Builder::ToJson(*json));
  EXPECT_EQ(Builder::ToJson(std::string("say \"hi\"")), R"("say \"hi\"")") << "texts are escaped";
}

TEST(ApiBuilderTest, LogDumpHidesCredentials) {
  ApiParams params;
  params.Set("Token", "tok-secret").Set("Secret", "id-secret").Set("UID", "uid-secret").Set("Access", "acc-secret");
  params.Set("Stage", 3);
  std::string dump = Builder::ToString(params);
  for (const char* secret : {"tok-secret", "id-secret", "uid-secret", "acc-secret"})
    EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
  // Comparing the whole dump also fixes its layout: line breaks stand between fields, with none
  // after the last.
  EXPECT_EQ(dump, "[Token]:(hidden)\n[Secret]:(hidden)\n[UID]:(hidden)\n[Access]:(hidden)\n[Stage]:3");
}

TEST(ApiReplyTest, OnlyAJsonObjectMakesARecord) {
  using Reply = Game::APIs::BattleShop::Response;
  // Most of these texts are valid JSON of the wrong kind; the last is an object cut short.
  for (const char* text : {"", "not json", "[]", "\"Accepted\"", "5", "null", "{\"Result\":"})
    EXPECT_FALSE(Morvanta::APIs::ReadReply<Reply>(text)) << text;
  EXPECT_TRUE(Morvanta::APIs::ReadReply<Reply>("{}"));
}

TEST(ApiReplyTest, MembersAreReadByNameAndAbsentOrUnusableOnesKeepTheirDefaults) {
  using Reply = Game::APIs::BattleShop::Response;
  auto reply = Morvanta::APIs::ReadReply<Reply>(
      R"({"result":"Accepted","UTC":1700000000,"ItemA":{"Cat":"H","Key":2,"Price":"150"},)"
      R"("ItemB":"none","CouldAds":"yes","Extra":1})");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->Result, "Accepted") << "names match ignoring case, as the server is not consistent";
  EXPECT_TRUE(reply->IsAccepted());
  EXPECT_EQ(reply->UTC, "1700000000") << "a numeric time reads as its text";
  ASSERT_TRUE(reply->ItemA);
  EXPECT_EQ(reply->ItemA->Cat, "H");
  EXPECT_EQ(reply->ItemA->Key, 2);
  EXPECT_EQ(reply->ItemA->Price, 150);
  EXPECT_FALSE(reply->ItemB) << "not an object";
  EXPECT_FALSE(reply->ItemC) << "absent";
  EXPECT_FALSE(reply->CouldAds) << "unusable type keeps the default";
}

TEST(ApiReplyTest, AcceptedIsExactAndCaseSensitive) {
  Morvanta::APIs::ApiResponse reply;
  for (const char* result : {"", "accepted", "ACCEPTED", "Accepted ", " Accepted", "Refused"}) {
    reply.Result = result;
    EXPECT_FALSE(reply.IsAccepted()) << '"' << result << '"';
  }
  reply.Result = "Accepted";
  EXPECT_TRUE(reply.IsAccepted());
}

}  // namespace
