/*
 * Turns the bytes of a PNG into plain RGBA pixels, or into an empty result with the reason in
 * `why`. ReadPng loads a file and hands it to DecodePng, which walks the chunks, joins the image
 * data, unpacks it, compares the checksum and strips the filter byte from each row. Nothing is
 * inflated or unfiltered, so a PNG with compressed blocks or filtered rows is refused even if it
 * is valid.
 */
#pragma once
// Test helper: reads the PNG files the game writes (8-bit RGBA, zlib stored blocks), checking
// every chunk's CRC and the zlib checksum on the way.

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// After a successful decode `rgba` holds width * height * 4 bytes without padding, top row first,
// so pixel (x, y) starts at (y * width + x) * 4.
struct PngImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

inline std::uint32_t TestCrc(const std::uint8_t* p, size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // The subtraction makes a mask from the lowest bit: 1 gives all ones and applies the
    // polynomial, 0 gives 0 and leaves only the shift.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

inline std::optional<PngImage> DecodePng(const std::string& file, std::string& why) {
  // A plain char may be signed, and a byte such as 0x89 would then spread its sign bit through the
  // shifts in `be32`.
  auto u8 = [&](size_t i) { return static_cast<std::uint8_t>(file[i]); };
  auto be32 = [&](size_t i) {
    return (std::uint32_t(u8(i)) << 24) | (std::uint32_t(u8(i + 1)) << 16) | (std::uint32_t(u8(i + 2)) << 8) | u8(i + 3);
  };
  // The comma sets `why` and then returns the empty result, a pattern that the other failures here
  // share.
  if (file.size() < 8 || file.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return why = "no PNG signature", std::nullopt;
  PngImage img;
  std::string z;
  bool ended = false;
  // Twelve bytes are the least a chunk takes: length, type and CRC, with no body.
  for (size_t pos = 8; pos + 12 <= file.size() && !ended;) {
    std::uint32_t len = be32(pos);
    if (pos + 12 + len > file.size()) return why = "chunk runs past the end", std::nullopt;
    std::string type = file.substr(pos + 4, 4);
    const auto* body = reinterpret_cast<const std::uint8_t*>(file.data() + pos + 4);
    // The CRC covers the type and the body but not the length field, hence `len + 4` bytes from
    // `pos + 4`.
    if (TestCrc(body, len + 4) != be32(pos + 8 + len)) return why = "bad CRC in " + type, std::nullopt;
    if (type == "IHDR") {
      img.width = static_cast<int>(be32(pos + 8));
      img.height = static_cast<int>(be32(pos + 12));
      if (u8(pos + 16) != 8 || u8(pos + 17) != 6) return why = "not 8-bit RGBA", std::nullopt;
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, even inside a block, so they are
      // joined before any parsing.
      z += file.substr(pos + 8, len);
    } else if (type == "IEND") {
      ended = true;
    }
    pos += 12 + len;
  }
  if (!ended) return why = "no IEND", std::nullopt;
  // zlib: header, stored blocks, Adler-32.
  std::string raw;
  // Starts after the two bytes of the zlib header, whose values are not checked.
  size_t p = 2;
  for (bool last = false; !last;) {
    if (p + 5 > z.size()) return why = "truncated deflate", std::nullopt;
    auto b = static_cast<std::uint8_t>(z[p]);
    // Bit 0 marks the last block and bits 1 and 2 give its type, 0 being stored: 1 is a final
    // stored block, while 3 is refused.
    if ((b & 6) != 0) return why = "not a stored block", std::nullopt;
    last = b & 1;
    size_t n = static_cast<std::uint8_t>(z[p + 1]) | (static_cast<size_t>(static_cast<std::uint8_t>(z[p + 2])) << 8);
    size_t nn = static_cast<std::uint8_t>(z[p + 3]) | (static_cast<size_t>(static_cast<std::uint8_t>(z[p + 4])) << 8);
    // The length comes twice, low byte first, the second time with its bits flipped: 5 goes with
    // 0xFFFA.
    if ((n ^ 0xFFFF) != nn) return why = "bad stored length", std::nullopt;
    raw += z.substr(p + 5, n);
    p += 5 + n;
  }
  std::uint32_t a = 1, bsum = 0;
  for (char c : raw) {
    a = (a + static_cast<std::uint8_t>(c)) % 65521;
    bsum = (bsum + a) % 65521;
  }
  std::uint32_t adler = (std::uint32_t(static_cast<std::uint8_t>(z[p])) << 24) | (std::uint32_t(static_cast<std::uint8_t>(z[p + 1])) << 16) |
                        (std::uint32_t(static_cast<std::uint8_t>(z[p + 2])) << 8) | static_cast<std::uint8_t>(z[p + 3]);
  if (adler != ((bsum << 16) | a)) return why = "bad Adler-32", std::nullopt;
  size_t row = static_cast<size_t>(img.width) * 4;
  // Each row has one filter byte before its pixels, so a 16 x 16 image needs (64 + 1) * 16 = 1040
  // bytes.
  if (raw.size() != (row + 1) * static_cast<size_t>(img.height)) return why = "wrong amount of pixel data", std::nullopt;
  for (int y = 0; y < img.height; ++y) {
    if (raw[(row + 1) * static_cast<size_t>(y)] != 0) return why = "unexpected row filter", std::nullopt;
    // Copies a row without its filter byte: at width 2, row 1 is bytes 10 to 17 of `raw`.
    img.rgba.insert(img.rgba.end(), raw.begin() + static_cast<long>((row + 1) * static_cast<size_t>(y) + 1),
                    raw.begin() + static_cast<long>((row + 1) * static_cast<size_t>(y + 1)));
  }
  return img;
}

inline std::optional<PngImage> ReadPng(const std::string& path, std::string& why) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return why = "cannot open " + path, std::nullopt;
  std::stringstream s;
  s << f.rdbuf();
  return DecodePng(s.str(), why);
}

}  // namespace test
