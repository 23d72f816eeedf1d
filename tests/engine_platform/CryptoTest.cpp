/*
 * Checks AES-256 in CBC mode and Base64 through published vectors, round trips and bad input. The
 * tests share one key, IV and text, which FromHex turns into raw bytes before any test runs.
 * Encrypting and decrypting both return an optional, so a refusal is an empty value rather than an
 * exception, and for AES it comes with one logged error.
 */
#include <gtest/gtest.h>

#include "engine/platform/Crypto.h"
#include "engine_platform/TestHelpers.h"

using Engine::Crypto;
using Engine::LogType;
using namespace std::literals;

namespace {

std::string FromHex(std::string_view hex) {
  std::string out;
  // Two digits make one byte, so "6bc1" gives 0x6b and 0xc1. An odd last digit is dropped, and a
  // pair that does not begin as a number makes std::stoi throw.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

// NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt.
const std::string kNistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::string kNistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const std::string kNistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710");
// These are the four blocks of the text alone, without a padding block, which is why a later test
// can use them as badly padded input.
const std::string kNistCipher = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd6"
    "9cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461"
    "b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(Crypto, MatchesTheNistCbcAes256Vector) {
  auto cipher = Crypto::AesCbcEncrypt(kNistPlain, kNistKey, kNistIv);
  ASSERT_TRUE(cipher);
  // PKCS7 adds one whole block after four full ones; the first four are the published ones.
  ASSERT_EQ(cipher->size(), 80u);
  EXPECT_EQ(cipher->substr(0, 64), kNistCipher);
  EXPECT_EQ(Crypto::AesCbcDecrypt(*cipher, kNistKey, kNistIv), kNistPlain);
}

TEST(Crypto, RoundTripsEveryLengthAroundTheBlockSize) {
  for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
    std::string plain;
    // The bytes wrap around past 255, so the longest text also holds zero bytes, which must not
    // end it early.
    for (size_t i = 0; i < length; ++i) plain += char(i * 7 + 3);
    auto cipher = Crypto::AesCbcEncrypt(plain, kNistKey, kNistIv);
    ASSERT_TRUE(cipher) << length;
    // Padding is always added: 15 bytes give 16, but 16 give 32, an empty text still gives one
    // block, and 1000 give 63 blocks or 1008 bytes.
    EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
    EXPECT_EQ(Crypto::AesCbcDecrypt(*cipher, kNistKey, kNistIv), plain) << length;
  }
  // The save cache goes text -> AES -> Base64 and back.
  std::string record = R"({"Result":"Accepted","Save":{"Souls":120,"Name":"Ünïcødé"}})";
  auto stored = Crypto::Base64Encode(*Crypto::AesCbcEncrypt(record, kNistKey, kNistIv));
  auto restored = Crypto::AesCbcDecrypt(*Crypto::Base64Decode(stored), kNistKey, kNistIv);
  EXPECT_EQ(restored, record);
}

TEST(Crypto, BadKeysLengthsAndPaddingAreErrorValues) {
  auto cipher = *Crypto::AesCbcEncrypt("the cached player record", kNistKey, kNistIv);
  std::string wrongKey = kNistKey;
  wrongKey[0] ^= 0x55;
  std::string damaged = cipher;
  // A changed last block decrypts to other bytes, and the padding at its end no longer fits. A
  // wrong key shows up in the same way. Random bytes can pass for valid padding about once in 256
  // times, so changing the text, key or IV here could change the outcome of these cases.
  damaged.back() ^= 0x01;

  struct Case {
    const char* name;
    std::string input, key, iv;
    bool encrypt;
  } cases[] = {
      {"short key", "x", kNistKey.substr(0, 16), kNistIv, true},
      {"long iv", "x", kNistKey, kNistIv + "x", true},
      {"short key on decrypt", cipher, kNistKey.substr(0, 31), kNistIv, false},
      {"wrong key", cipher, wrongKey, kNistIv, false},
      {"damaged last block", damaged, kNistKey, kNistIv, false},
      {"not whole blocks", cipher.substr(0, 20), kNistKey, kNistIv, false},
      {"empty cipher text", "", kNistKey, kNistIv, false},
      {"unpadded blocks", kNistCipher, kNistKey, kNistIv, false},
  };
  for (const auto& c : cases) {
    // A new capture for each case makes the count below belong to that case alone.
    TestSupport::LogCapture log;
    auto out = c.encrypt ? Crypto::AesCbcEncrypt(c.input, c.key, c.iv) : Crypto::AesCbcDecrypt(c.input, c.key, c.iv);
    EXPECT_FALSE(out.has_value()) << c.name;
    EXPECT_EQ(log.Count(LogType::Error), 1) << c.name << "\n" << log.Dump();
  }
}

TEST(Crypto, Base64FollowsTheStandardVectors) {
  // RFC 4648, section 10.
  std::pair<const char*, const char*> vectors[] = {{"", ""},         {"f", "Zg=="},     {"fo", "Zm8="},
                                                   {"foo", "Zm9v"},  {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                   {"foobar", "Zm9vYmFy"}};
  for (auto [plain, encoded] : vectors) {
    EXPECT_EQ(Crypto::Base64Encode(plain), encoded);
    EXPECT_EQ(Crypto::Base64Decode(encoded), plain);
  }
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes += char(i);
  // 512 bytes are long enough to show any line breaks an encoder might insert, and they contain
  // the values that need '+' and '/', the two characters in which the standard alphabet differs
  // from the URL one.
  std::string long64 = Crypto::Base64Encode(allBytes + allBytes);
  EXPECT_EQ(long64.find('\n'), std::string::npos);
  EXPECT_NE(long64.find('+'), std::string::npos);
  EXPECT_NE(long64.find('/'), std::string::npos);
  EXPECT_EQ(Crypto::Base64Decode(long64), allBytes + allBytes);

  // Line breaks from a hand-edited file are skipped.
  EXPECT_EQ(Crypto::Base64Decode("Zm9v\r\nYmFy\n"), "foobar");
}

TEST(Crypto, Base64RefusesInvalidText) {
  // The texts have a wrong length, characters outside the alphabet, or padding that is too long,
  // misplaced or followed by more data. The sv suffix keeps the zero byte of the last one, which a
  // plain C string would lose.
  for (std::string_view text : {"Zg="sv, "Zm9v!"sv, "Z==="sv, "Zg==Zg=="sv, "Zm9-"sv, "Zm8=x"sv, "Zm=8"sv, "=Zm8"sv, "Zm9vY"sv,
                                "Zm9v\0"sv}) {
    EXPECT_FALSE(Crypto::Base64Decode(text).has_value()) << text;
  }
}

}  // namespace
