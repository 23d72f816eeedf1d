/*
 * Stores pixels row by row and checks coordinates on single reads and writes, so those outside
 * read as clear or are dropped. Clear and FillRect raise the version themselves. SetPixel and
 * ReadPixels do not, so a Texture2D needs Apply after them before the change counts.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Negative sizes become 0. The pixel count uses the clamped members, which works because they are
// declared before pixels_.
PixelBuffer::PixelBuffer(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0)) {}

std::uint64_t PixelBuffer::NextId() {
  static std::uint64_t next = 0;
  return ++next;
}

Color32 PixelBuffer::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void PixelBuffer::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void RenderTexture::Clear(Color c) {
  std::fill(pixels().begin(), pixels().end(), Color32(c));
  Changed();
}

void RenderTexture::FillRect(int x, int y, int w, int h, Color c) {
  Color32 value(c);
  // Clipping first keeps the loops inside the texture: x = -2 with w = 5 fills columns 0 to 2.
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width(), x + w), y1 = std::min(height(), y + h);
  for (int row = y0; row < y1; ++row)
    for (int col = x0; col < x1; ++col) SetPixel(col, row, value);
  Changed();
}

void Texture2D::ReadPixels(const PixelBuffer& source, const Rect& rect, int destX, int destY) {
  int sx = static_cast<int>(std::floor(rect.x)), sy = static_cast<int>(std::floor(rect.y));
  int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
  for (int row = 0; row < h; ++row) {
    int from = sy + row, to = destY + row;
    // Clipped rows are skipped, not shifted, so the others keep their offset from the source.
    if (from < 0 || from >= source.height() || to < 0 || to >= height()) continue;
    for (int col = 0; col < w; ++col) {
      int fx = sx + col, tx = destX + col;
      if (fx < 0 || fx >= source.width() || tx < 0 || tx >= width()) continue;
      SetPixel(tx, to, source.GetPixel(fx, from));
    }
  }
}

}  // namespace Engine
