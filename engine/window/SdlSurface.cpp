#include "engine/window/SdlSurface.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

struct CachedText {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;  // the texture's pixels
  // The text's box as SDL_ttf laid it out, which the alignment places, and where the texture
  // (the part of it with ink) lies in that box.
  int boxW = 0, boxH = 0, left = 0, top = 0;
  std::uint64_t used = 0;
};

// Rendered texts are kept by their string, font size and wrap width, in white: the colour is put
// on at each draw, so a text that changes colour is not rendered again. Found by a view of the
// string, so a draw copies nothing.
struct TextKey {
  std::string text;
  int size = 0, wrap = 0, lines = 0;
};
struct TextKeyView {
  std::string_view text;
  int size = 0, wrap = 0, lines = 0;
};
struct TextOrder {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return std::tie(a.size, a.wrap, a.lines, a.text) < std::tie(b.size, b.wrap, b.lines, b.text);
  }
};
// A text's size as measured, kept as long as the text is measured.
struct MeasuredText {
  Vec2 size;
  std::uint64_t used = 0;
};
// A text not drawn (or measured) for this many frames gives its texture (or its size) back.
constexpr std::uint64_t kTextFrames = 120;

// The window's copy of a texture, remade when the texture's pixels change.
struct GpuTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  std::uint64_t version = ~0ull;
  std::uint64_t used = 0;
  bool target = false;
};

struct SurfaceState {
  SdlSurfaceOptions options;
  // One font for every size: it is set to each text's size as the text is rendered or measured,
  // so the font file's tables and shaping data are held once, however many sizes the texts take
  // (a label in the world takes a new size at every step of a camera's zoom).
  TTF_Font* font = nullptr;
  int fontSize = 0;
  bool fontTried = false;
  std::map<TextKey, CachedText, TextOrder> texts;
  // Sizes of the texts measured lately (wrap and alignment unused): a font set to another size
  // has forgotten its glyphs, and labels that fit their box are measured every frame.
  std::map<TextKey, MeasuredText, TextOrder> measures;
  std::unordered_map<std::uint64_t, GpuTexture> textures;  // by PixelBuffer::id()
  SDL_Texture* frameTexture = nullptr;                     // the frame drawn back by image effects
  int frameW = 0, frameH = 0;
  std::uint64_t frame = 0;
};

SurfaceState& S() {
  static SurfaceState s;
  return s;
}

// The font at `pixels`; null when it cannot be opened (said once) or sized.
TTF_Font* Font(int pixels) {
  auto& w = S();
  pixels = std::clamp(pixels, 6, 220);
  if (!w.font) {
    if (w.fontTried) return nullptr;
    w.fontTried = true;
    w.font = TTF_OpenFont(w.options.fontPath.c_str(), pixels);
    if (!w.font) {
      Debug::LogWarning("Cannot open the font \"" + w.options.fontPath + "\" (" + TTF_GetError() +
                        "): texts are not drawn. Install fonts-dejavu-core.");
      return nullptr;
    }
    w.fontSize = pixels;
  }
  if (pixels != w.fontSize) {
    if (TTF_SetFontSize(w.font, pixels) != 0) {
      w.fontSize = 0;  // set again at the next use
      return nullptr;
    }
    w.fontSize = pixels;
  }
  return w.font;
}

// ---- the drawing surface the frame drawer uses ----

class SdlCanvas final : public DrawSurface {
 public:
  explicit SdlCanvas(SDL_Renderer* r) : r_(r) {}

  void Clear(Color c) override {
    SDL_SetRenderDrawColor(r_, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
    SDL_RenderClear(r_);
  }

  void Triangles(const ScreenVertex* v, int vertexCount, const int* indices, int indexCount) override {
    if (indexCount <= 0) return;
    verts_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
      const ScreenVertex& s = v[i];
      verts_[static_cast<size_t>(i)] = {{s.x, s.y}, {ToByte(s.color.r), ToByte(s.color.g), ToByte(s.color.b), ToByte(s.color.a)}, {0, 0}};
    }
    // SDL's software renderer draws opaque runs without blending in half the time, so there they
    // go apart from the translucent ones. Other renderers take the whole list in one draw with
    // blending (an opaque pixel blends to itself): every extra draw and change of blending costs
    // them more than blending does, in time and in the driver's memory for the frame.
    if (!S().options.softwareRenderer) {
      SDL_RenderGeometry(r_, nullptr, verts_.data(), vertexCount, indices, indexCount);
      return;
    }
    auto opaque = [&](int t) {
      return verts_[static_cast<size_t>(indices[t])].color.a == 255 && verts_[static_cast<size_t>(indices[t + 1])].color.a == 255 &&
             verts_[static_cast<size_t>(indices[t + 2])].color.a == 255;
    };
    for (int start = 0; start + 2 < indexCount;) {
      bool solid = opaque(start);
      int end = start + 3;
      while (end + 2 < indexCount && opaque(end) == solid) end += 3;
      SDL_SetRenderDrawBlendMode(r_, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(r_, nullptr, verts_.data(), vertexCount, indices + start, end - start);
      start = end;
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  }

  void Rect(float x, float y, float w, float h, Color c) override {
    SDL_SetRenderDrawColor(r_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_FRect rect{x, y, w, h};
    SDL_RenderFillRectF(r_, &rect);
  }

  Vec2 Text(const std::string& text, float x, float y, float pixels, Color c, float alignX, float alignY,
            float wrapWidth) override {
    if (text.empty() || c.a <= 0) return {};
    auto& w = S();
    int size = std::max(6, static_cast<int>(std::lround(pixels)));
    int wrap = std::max(0, static_cast<int>(wrapWidth));
    // The lines of a wrapped text line up as the text does in its box.
    int lines = alignX < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : alignX > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
    auto it = w.texts.find(TextKeyView{text, size, wrap, lines});
    if (it == w.texts.end()) {
      // The same words at a new size (a label in the world while the camera zooms, a text that
      // grows) leave their earlier sizes behind: those not drawn since the last frame go now,
      // instead of one texture for every step of the zoom living on for kTextFrames.
      std::erase_if(w.texts, [&](auto& entry) {
        const TextKey& k = entry.first;
        if (entry.second.used + 1 >= w.frame || k.wrap != wrap || k.lines != lines || k.text != text) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
      });
      TTF_Font* font = Font(size);
      if (!font) return {};
      std::optional<CachedText> made = Render(font, text, wrap, lines);
      if (!made) return {};
      it = w.texts.emplace(TextKey{text, size, wrap, lines}, *made).first;
    }
    CachedText& t = it->second;
    t.used = w.frame;
    SDL_SetTextureColorMod(t.texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(t.texture, ToByte(c.a));
    SDL_FRect dst{x - alignX * static_cast<float>(t.boxW) + static_cast<float>(t.left),
                  y - alignY * static_cast<float>(t.boxH) + static_cast<float>(t.top), static_cast<float>(t.w),
                  static_cast<float>(t.h)};
    SDL_RenderCopyF(r_, t.texture, nullptr, &dst);
    return {static_cast<float>(t.boxW), static_cast<float>(t.boxH)};
  }

  void Clip(const Engine::Rect* area) override {
    if (!area) {
      SDL_RenderSetClipRect(r_, nullptr);
      return;
    }
    const int x0 = static_cast<int>(std::floor(area->xMin())), y0 = static_cast<int>(std::floor(area->yMin()));
    const int x1 = static_cast<int>(std::ceil(area->xMax())), y1 = static_cast<int>(std::ceil(area->yMax()));
    const SDL_Rect rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    SDL_RenderSetClipRect(r_, &rect);
  }

  Vec2 MeasureText(const std::string& text, float pixels) override {
    if (text.empty()) return {};
    auto& w = S();
    int size = std::max(6, static_cast<int>(std::lround(pixels)));
    auto it = w.measures.find(TextKeyView{text, size, 0, 0});
    if (it == w.measures.end()) {
      TTF_Font* font = Font(size);
      int tw = 0, th = 0;
      if (!font || TTF_SizeUTF8(font, text.c_str(), &tw, &th) != 0) return {};
      it = w.measures.emplace(TextKey{text, size, 0, 0}, MeasuredText{{static_cast<float>(tw), static_cast<float>(th)}}).first;
    }
    it->second.used = w.frame;
    return it->second.size;
  }

  void Picture(const PixelBuffer& texture, const ScreenVertex (&corners)[4], const Engine::Rect& source) override {
    if (texture.width() <= 0 || texture.height() <= 0) return;
    GpuTexture& t = Upload(texture);
    if (!t.texture) return;
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    // Rows go up in the texture as they were uploaded, so a picture's bottom is its lowest row.
    const float u0 = source.xMin() / tw, u1 = source.xMax() / tw, v0 = source.yMin() / th, v1 = source.yMax() / th;
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      const ScreenVertex& c = corners[i];
      v[i] = {{c.x, c.y}, {ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b), ToByte(c.color.a)}, {uv[i][0], uv[i][1]}};
    }
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, t.texture, v, 4, kQuad, 6);
  }

  bool BeginTarget(RenderTexture& target) override {
    if (target.width() <= 0 || target.height() <= 0) return false;
    GpuTexture& t = S().textures[target.id()];
    t.used = S().frame;
    if (!t.texture || !t.target || t.w != target.width() || t.h != target.height()) {
      if (t.texture) SDL_DestroyTexture(t.texture);
      t = {SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, target.width(), target.height()),
           target.width(), target.height(), 0, S().frame, true};
    }
    return t.texture && SDL_SetRenderTarget(r_, t.texture) == 0;
  }

  void EndTarget(RenderTexture& target) override {
    const int w = target.width(), h = target.height();
    scratch_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    bool read = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, scratch_.data(), w * 4) == 0;
    SDL_SetRenderTarget(r_, nullptr);
    if (!read) return;
    // The target reads top row first; the texture keeps its bottom row first.
    auto& pixels = target.pixels();
    for (int y = 0; y < h; ++y)
      std::copy_n(scratch_.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                  pixels.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
    target.Rendered();
  }

  bool ReadFrame(ScreenImage& out) override {
    SDL_Rect area = OutputViewport();
    if (area.w <= 0 || area.h <= 0) return false;
    out.Resize(area.w, area.h);
    auto& o = S().options;
    SDL_RenderSetLogicalSize(r_, 0, 0);
    SDL_RenderSetViewport(r_, nullptr);
    bool ok = SDL_RenderReadPixels(r_, &area, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), area.w * 4) == 0;
    SDL_RenderSetLogicalSize(r_, o.logicalWidth, o.logicalHeight);
    return ok;
  }

  void DrawFrame(const ScreenImage& image) override {
    auto& w = S();
    if (!w.frameTexture || w.frameW != image.width || w.frameH != image.height) {
      if (w.frameTexture) SDL_DestroyTexture(w.frameTexture);
      w.frameTexture =
          SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, image.width, image.height);
      w.frameW = image.width;
      w.frameH = image.height;
    }
    if (!w.frameTexture) return;
    SDL_UpdateTexture(w.frameTexture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(w.frameTexture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r_, w.frameTexture, nullptr, nullptr);
  }

  static void DropTextures() {
    for (auto& [id, t] : S().textures)
      if (t.texture) SDL_DestroyTexture(t.texture);
    S().textures.clear();
    if (S().frameTexture) SDL_DestroyTexture(S().frameTexture);
    S().frameTexture = nullptr;
  }

  static void DropTexts() {
    for (auto& [k, t] : S().texts) SDL_DestroyTexture(t.texture);
    S().texts.clear();
    S().measures.clear();
  }

  /// Gives back the textures of the texts not drawn lately, and the sizes not measured lately.
  static void DropStaleTexts() {
    auto& w = S();
    std::erase_if(w.texts, [&w](auto& entry) {
      if (entry.second.used + kTextFrames >= w.frame) return false;
      SDL_DestroyTexture(entry.second.texture);
      return true;
    });
    std::erase_if(w.measures, [&w](auto& entry) { return entry.second.used + kTextFrames < w.frame; });
  }

 private:
  static bool HasSingleBit(int v) { return v > 0 && std::has_single_bit(static_cast<unsigned>(v)); }
  static Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); }

  // A text's texture, white. SDL_ttf makes a wrapped text as wide as its wrap width (centred and
  // right-aligned lines stand in that width) and as tall as its lines: for a short line most of
  // that is clear. The texture keeps the part with ink and two clear columns and rows around it
  // (so the scaled picture's edges blend with clear neighbours as before), and is drawn where
  // that part lay in the box: the same pixels on the screen. SDL's software renderer keeps the
  // whole box, as its scaled copy samples a texture by the texture's own size.
  std::optional<CachedText> Render(TTF_Font* font, const std::string& text, int wrap, int lines) {
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(font, lines);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap));
    if (!s) return std::nullopt;
    CachedText t;
    t.boxW = s->w;
    t.boxH = s->h;
    SDL_Rect ink = S().options.softwareRenderer ? SDL_Rect{0, 0, s->w, s->h} : InkBox(s);
    SDL_Surface* kept = s;
    // A width or height that is a power of two is a shader of its own for Mesa's llvmpipe, and
    // which texts happen to measure so changes from one start to the next: such a texture gets
    // one more clear column or row, so the game's shaders are the same at every start.
    const int w = ink.w + (HasSingleBit(ink.w) ? 1 : 0), h = ink.h + (HasSingleBit(ink.h) ? 1 : 0);
    if (!S().options.softwareRenderer && (w != s->w || h != s->h)) {
      kept = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
      if (kept) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, &ink, kept, nullptr);
        t.left = ink.x;
        t.top = ink.y;
      } else {
        kept = s;
      }
    }
    t.texture = SDL_CreateTextureFromSurface(r_, kept);
    t.w = kept->w;
    t.h = kept->h;
    if (kept != s) SDL_FreeSurface(kept);
    SDL_FreeSurface(s);
    if (!t.texture) return std::nullopt;
    return t;
  }

  // The rows and columns of a rendered text that hold ink, widened by two clear ones on each side
  // where the surface has them; a text without ink keeps one clear pixel.
  static SDL_Rect InkBox(SDL_Surface* s) {
    constexpr int kMargin = 2;
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    if (SDL_LockSurface(s) != 0) return {0, 0, s->w, s->h};
    const Uint32 alpha = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        if (!(row[x] & alpha)) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    SDL_UnlockSurface(s);
    if (x1 < 0) return {0, 0, 1, 1};
    x0 = std::max(0, x0 - kMargin);
    y0 = std::max(0, y0 - kMargin);
    x1 = std::min(s->w - 1, x1 + kMargin);
    y1 = std::min(s->h - 1, y1 + kMargin);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }

  GpuTexture& Upload(const PixelBuffer& texture) {
    GpuTexture& t = S().textures[texture.id()];
    t.used = S().frame;
    if (t.target || t.version == texture.version()) return t;  // a render target already holds its pixels
    if (!t.texture || t.w != texture.width() || t.h != texture.height()) {
      if (t.texture) SDL_DestroyTexture(t.texture);
      t.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(), texture.height());
      t.w = texture.width();
      t.h = texture.height();
      if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
    if (t.texture) SDL_UpdateTexture(t.texture, nullptr, texture.pixels().data(), texture.width() * 4);
    t.version = texture.version();
    return t;
  }

  // The part of the window that shows the game's screen, in the window's own pixels.
  SDL_Rect OutputViewport() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    auto& o = S().options;
    float scale = std::min(static_cast<float>(ow) / static_cast<float>(o.logicalWidth),
                           static_cast<float>(oh) / static_cast<float>(o.logicalHeight));
    int w = static_cast<int>(static_cast<float>(o.logicalWidth) * scale);
    int h = static_cast<int>(static_cast<float>(o.logicalHeight) * scale);
    return {(ow - w) / 2, (oh - h) / 2, w, h};
  }

  SDL_Renderer* r_;
  std::vector<SDL_Vertex> verts_;
  std::vector<Color32> scratch_;
};

}  // namespace

void SdlSurface::Open(const SdlSurfaceOptions& options) {
  auto& s = S();
  s.options = options;
  Font(32);
}

void SdlSurface::Close() {
  auto& s = S();
  SdlCanvas::DropTexts();
  SdlCanvas::DropTextures();
  if (s.font) TTF_CloseFont(s.font);
  s.font = nullptr;
  s.fontSize = 0;
  s.fontTried = false;
}

void SdlSurface::BeginFrame() { ++S().frame; }

void SdlSurface::Draw(FrameDrawer& drawer, SDL_Renderer* renderer, Vec2 screen) {
  SdlCanvas canvas(renderer);
  drawer.Draw(canvas, screen);
}

void SdlSurface::DropUnusedTextures() {
  auto& w = S();
  constexpr std::uint64_t kUnused = 240;
  if (w.frame % kUnused == 0)
    for (auto it = w.textures.begin(); it != w.textures.end();) {
      if (w.frame - it->second.used < kUnused) {
        ++it;
        continue;
      }
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = w.textures.erase(it);
    }
}

void SdlSurface::DropStaleTexts() {
  if (S().frame % 60 == 0) SdlCanvas::DropStaleTexts();
}

void SdlSurface::DropAll() {
  SdlCanvas::DropTexts();
  SdlCanvas::DropTextures();
}

}  // namespace Engine
