#pragma once
// A small PNG writer for screenshots: 8-bit RGBA, no filtering, zlib "stored" blocks. The files
// are larger than a compressing writer's but every PNG reader opens them.

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

class Png {
 public:
  /// The PNG file for `width` x `height` pixels, rows top to bottom, 4 bytes (R, G, B, A) each.
  static std::string Encode(int width, int height, const std::uint8_t* rgba);
  /// Writes Encode's result; false (and an error logged) when the file cannot be written.
  static bool Write(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba);

  static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
  static std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);
};

}  // namespace Engine
