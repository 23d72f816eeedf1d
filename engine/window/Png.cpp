/*
 * Builds a PNG file in memory from raw RGBA rows and writes it out in one go. Encode emits the
 * signature and then three chunks, each framed by Chunk with its length and CRC. The pixels are
 * copied into stored blocks inside a zlib stream, which ends with an Adler-32 of the uncompressed
 * bytes.
 */
#include "engine/window/Png.h"

#include <array>
#include <fstream>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// Most significant byte first, as PNG requires: 0x01020304 becomes 01 02 03 04.
void Be32(std::string& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

void Chunk(std::string& out, const char type[4], const std::string& data) {
  // The length counts the data alone, while the CRC below also covers the four type bytes.
  Be32(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type, 4);
  body += data;
  out += body;
  Be32(out, Png::Crc32(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
}

}  // namespace

std::uint32_t Png::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Inverting on entry and exit lets a caller continue a checksum by passing the previous result
  // as crc.
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Png::Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler) {
  std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
  for (std::size_t i = 0; i < size; ++i) {
    // Reducing at every byte keeps both sums below 65521, so they fit 16 bits each. The single
    // byte 97 from the start value 1 gives a = 98, b = 98.
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::string Png::Encode(int width, int height, const std::uint8_t* rgba) {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  Be32(ihdr, static_cast<std::uint32_t>(width));
  Be32(ihdr, static_cast<std::uint32_t>(height));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter set, no interlace
  Chunk(out, "IHDR", ihdr);

  // The image data: each row starts with filter byte 0.
  std::string raw;
  std::size_t row = static_cast<std::size_t>(width) * 4;
  raw.reserve((row + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');
    raw.append(reinterpret_cast<const char*>(rgba + row * static_cast<std::size_t>(y)), row);
  }
  // zlib stream of stored blocks, at most 65535 bytes each.
  std::string z("\x78\x01", 2);
  std::size_t pos = 0;
  // The body runs at least once, so even empty data gets a final block. 70000 bytes make blocks of
  // 65535 and 4465.
  do {
    std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    z.push_back(last ? '\x01' : '\x00');
    // The length goes low byte first, then its complement: 18 is written as 12 00 ED FF.
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  Be32(z, Adler32(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()));
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", "");
  return out;
}

bool Png::Write(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba) {
  std::string png = Encode(width, height, rgba);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f || !f.write(png.data(), static_cast<std::streamsize>(png.size()))) {
    Debug::LogError("Cannot write the screenshot \"" + path.string() + "\": check that its folder exists and is writable.");
    return false;
  }
  return true;
}

}  // namespace Engine
