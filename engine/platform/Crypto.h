#pragma once
// AES-256-CBC with PKCS7 padding and standard Base64, over OpenSSL. Used for the cached player
// record on the device. Byte strings travel as std::string; no call throws or crashes on bad input.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Crypto {
 public:
  static constexpr size_t kAesKeyBytes = 32;
  static constexpr size_t kAesIvBytes = 16;
  static constexpr size_t kAesBlockBytes = 16;

  /// Encrypts `plain` with AES-256 in CBC mode, PKCS7-padded (the result is a whole number of
  /// 16-byte blocks, at least one). `key` must be 32 bytes and `iv` 16 bytes, else empty + error log.
  static std::optional<std::string> AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);

  /// Reverses AesCbcEncrypt. A wrong key or IV size, a length that is not a whole number of
  /// blocks, or padding that does not check out (typically a wrong key) gives empty + error log.
  static std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

  /// Standard Base64 (RFC 4648 alphabet with '=' padding), one line, no line breaks.
  static std::string Base64Encode(std::string_view bytes);

  /// Decodes standard Base64. Spaces, tabs and line breaks are skipped; any other character outside
  /// the alphabet, misplaced padding or a length that is not a multiple of 4 gives empty. Never logs
  /// (the caller knows what the text was and says so).
  static std::optional<std::string> Base64Decode(std::string_view text);
};

}  // namespace Engine
