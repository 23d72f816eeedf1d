/*
 * Encrypts and decrypts byte strings with AES-256-CBC through OpenSSL's EVP interface, and
 * converts bytes to and from Base64. Both AES calls check their sizes first, then share one
 * routine that differs only by a direction flag, and log when they fail. Base64 encoding is done
 * by hand, while decoding checks the text itself before OpenSSL converts it. No state is kept
 * between calls.
 */
#include "engine/platform/Crypto.h"

#include <memory>

#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace Engine {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Must pass before RunCipher: EVP takes bare pointers and reads 32 key bytes and 16 IV bytes
// whatever the views' real lengths are.
bool CheckKeyAndIv(std::string_view key, std::string_view iv, const char* what) {
  if (key.size() == Crypto::kAesKeyBytes && iv.size() == Crypto::kAesIvBytes) return true;
  Debug::LogError(std::string(what) + ": the key must be 32 bytes and the IV 16 bytes (got " +
                  std::to_string(key.size()) + " and " + std::to_string(iv.size()) + ")");
  return false;
}

// One pass through EVP for either direction; padding is PKCS7, OpenSSL's default.
std::optional<std::string> RunCipher(bool encrypt, std::string_view input, std::string_view key, std::string_view iv) {
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // One spare block leaves room for the padding, which is added even to input of whole blocks: 16
  // bytes encrypt to 32.
  std::string out(input.size() + Crypto::kAesBlockBytes, '\0');
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int total = 0;
  // EVP takes int lengths; the save cache is far below that, but refuse rather than truncate.
  if (input.size() > size_t(1) << 30) return std::nullopt;
  if (EVP_CipherUpdate(ctx.get(), dst, &written, Bytes(input), int(input.size())) != 1) return std::nullopt;
  total = written;
  // Writes the last block after what Update produced. When decrypting, this is the step that
  // checks and strips the padding, so damaged input can fail here although Update succeeded.
  if (EVP_CipherFinal_ex(ctx.get(), dst + total, &written) != 1) return std::nullopt;
  total += written;
  out.resize(size_t(total));
  return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<std::string> Crypto::AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  if (!CheckKeyAndIv(key, iv, "AES encrypt")) return std::nullopt;
  auto out = RunCipher(true, plain, key, iv);
  if (!out) Debug::LogError("AES encrypt failed");
  return out;
}

std::optional<std::string> Crypto::AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
  if (!CheckKeyAndIv(key, iv, "AES decrypt")) return std::nullopt;
  // Padded ciphertext holds at least one block, so empty input is refused as well.
  if (cipher.empty() || cipher.size() % kAesBlockBytes != 0) {
    Debug::LogError("AES decrypt: " + std::to_string(cipher.size()) + " bytes is not a whole number of 16-byte blocks");
    return std::nullopt;
  }
  auto out = RunCipher(false, cipher, key, iv);
  if (!out) Debug::LogError("AES decrypt failed: the padding does not check out (wrong key or damaged data)");
  return out;
}

std::string Crypto::Base64Encode(std::string_view bytes) {
  std::string out;
  // Four characters per started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form 24 bits, read out as four 6-bit indices: "Man" is 0x4D616E, giving 19, 22,
    // 5, 46, or "TWFu".
    unsigned v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (size_t rest = bytes.size() - i; rest > 0) {
    // The missing bytes count as zero bits and '=' fills the quartet: "M" becomes 0x4D0000, giving
    // 19 and 16, or "TQ==".
    unsigned v = at(i) << 16;
    if (rest == 2) v |= at(i + 1) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
  // Check the text strictly first; OpenSSL's block decoder is lenient about what it accepts.
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    compact += c;
  }
  if (compact.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  for (size_t i = 0; i < compact.size(); ++i) {
    char c = compact[i];
    if (c == '=') {
      // '=' only in the last two places of the last quartet.
      if (i + 2 < compact.size()) return std::nullopt;
      ++padding;
    } else if (!IsAlphabet(c) || padding > 0) {
      // Also refuses a letter after padding has begun, as in "TQ=A".
      return std::nullopt;
    }
  }
  if (compact.empty()) return std::string();
  std::string out(compact.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(compact), int(compact.size()));
  if (n < 0 || size_t(n) != out.size()) return std::nullopt;
  // EVP_DecodeBlock counts '=' as zero bits and reports three bytes per quartet, so "TQ==" yields
  // 3 bytes, of which the last 2 are dropped here.
  out.resize(out.size() - padding);
  return out;
}

}  // namespace Engine
