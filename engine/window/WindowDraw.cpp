/*
 * Turns the cameras' world, the interface and the adverts into calls on a drawing surface, once
 * per Draw. Draw asks Views for one view per camera, runs texture views before screen views
 * through DrawWorld, then lays the interface and finally the adverts on top. World and interface
 * coordinates have y pointing up while the surface counts y down from the top left, so each path
 * flips y before it hands anything on. The draw lists and the vertex and index buffers are members
 * refilled as drawing goes on, so their contents last only until the next step. The screen size of
 * the last Draw is kept for pointer presses that arrive between frames.
 */
#include "engine/window/WindowDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdService.h"
#include "engine/render/Drawing.h"
#include "engine/render/PostProcess.h"

#include "engine/render/Camera.h"

namespace Engine {
namespace {

const Color kNoCameraBackground{0.19f, 0.30f, 0.47f, 1};

}  // namespace

// The upright box around the turned view, so that its corners are covered too. Half sizes 3 and 5
// at 90 degrees give a box 10 wide and 6 high; at 0 degrees it is 6 by 10.
Rect WorldView::rect() const {
  float r = rotation * Mathf::Deg2Rad;
  float c = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
  float w = halfWidth * c + halfHeight * sn, h = halfWidth * sn + halfHeight * c;
  return {center.x - w, center.y - h, 2 * w, 2 * h};
}

// Turns the point against the camera's rotation, scales it to -1..1 by the half sizes, then to
// pixels with y flipped. With halfHeight 5 on a 1920 high screen, a point 5 above the centre lands
// at y 0 and the centre itself at 960.
Vec2 WorldView::ToScreen(Vec2 world, Vec2 screen) const {
  float dx = world.x - center.x, dy = world.y - center.y;
  float ox = dx, oy = dy;
  if (rotation != 0) {
    float r = rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    ox = cs * dx + sn * dy;
    oy = -sn * dx + cs * dy;
  }
  return {(ox / halfWidth + 1) * 0.5f * screen.x, (1 - oy / halfHeight) * 0.5f * screen.y};
}

std::vector<WorldView> FrameDrawer::Views(Vec2 screen) {
  float aspect = screen.y > 0 ? screen.x / screen.y : 1;
  std::vector<WorldView> views;
  for (Camera* cam : Camera::allCameras()) {
    WorldView v;
    Vec3 p = cam->transform()->position();
    v.center = {p.x, p.y};
    // ToScreen and DrawWorld divide by the half height, so a camera size of zero or less is raised
    // to a tiny positive one.
    v.halfHeight = std::max(1e-4f, cam->orthographicSize);
    v.target = cam->targetTexture.get();
    // A camera that draws into a texture takes the texture's shape, not the screen's, or its
    // picture would be stretched.
    float ownAspect = v.target && v.target->height() > 0
                          ? static_cast<float>(v.target->width()) / static_cast<float>(v.target->height())
                          : aspect;
    v.halfWidth = v.halfHeight * ownAspect;
    v.rotation = cam->transform()->rotation();
    v.background = cam->backgroundColor;
    v.layerMask = cam->cullingMask;
    v.camera = cam->gameObject();
    views.push_back(v);
  }
  // Without a camera one stand-by view is made, so the result always has at least one entry; Draw
  // relies on that when it calls front().
  if (views.empty()) {
    WorldView v;
    v.halfHeight = 5;
    v.halfWidth = 5 * aspect;
    v.background = kNoCameraBackground;
    views.push_back(v);
  }
  return views;
}

void FrameDrawer::Draw(DrawSurface& surface, Vec2 screen) {
  lastScreen_ = screen;
  std::vector<WorldView> views = Views(screen);
  // Cameras that draw into textures go first, so the screen can show what they drew.
  for (const WorldView& v : views) {
    // When BeginTarget refuses, the view is skipped whole: nothing is drawn and EndTarget is not
    // called.
    if (!v.target || !surface.BeginTarget(*v.target)) continue;
    surface.Clear(v.background);
    DrawWorld(surface, v, {static_cast<float>(v.target->width()), static_cast<float>(v.target->height())});
    surface.EndTarget(*v.target);
  }
  // The first camera clears the screen; the ones above it draw over its picture. Image effects
  // take the frame once the main camera has drawn.
  Camera* main = Camera::main();
  bool cleared = false;
  for (const WorldView& v : views) {
    if (v.target) continue;
    if (!cleared) surface.Clear(v.background);
    cleared = true;
    DrawWorld(surface, v, screen);
    // Run inside the loop, so the effects change what is drawn up to and including the main
    // camera, but not later cameras, the interface or the adverts.
    if (main && v.camera == main->gameObject()) ApplyImageEffects(surface);
  }
  // Reached when all cameras draw into textures; the screen still needs clearing before the
  // interface goes on it.
  if (!cleared) surface.Clear(views.front().background);
  DrawInterface(surface, screen);
  DrawAdverts(surface, screen);
}

void FrameDrawer::DrawWorld(DrawSurface& surface, const WorldView& view, Vec2 screen) {
  ColorTransform post = view.camera ? ColorTransform::ForCamera(view.camera) : ColorTransform::FromScene();
  RenderSystem::BuildDrawList(view.rect(), post, world_, view.layerMask);
  vertices_.resize(world_.vertices.size());
  for (size_t i = 0; i < world_.vertices.size(); ++i) {
    const DrawVertex& d = world_.vertices[i];
    Vec2 p = view.ToScreen(d.position, screen);
    vertices_[i] = {p.x, p.y, d.color};
  }
  // Turns world lengths into pixels for text: a half height of 5 on 1920 pixels gives 192 pixels
  // per unit.
  float pixelsPerUnit = screen.y / (2 * view.halfHeight);
  // Geometry in runs between the labels, each label over the shapes drawn before it. A run hands
  // on only the vertices it uses.
  size_t from = 0;
  // Sends the indices from `from` up to `to`, renumbered to start at the lowest vertex used: 8, 9,
  // 10, 8, 10, 11 goes out as 0, 1, 2, 0, 2, 3 with four vertices. The early return covers labels
  // or pictures that share one indexEnd, where no shapes lie between them.
  auto flush = [&](size_t to) {
    if (to <= from) return;
    int lo = world_.indices[from], hi = lo;
    for (size_t i = from; i < to; ++i) {
      lo = std::min(lo, world_.indices[i]);
      hi = std::max(hi, world_.indices[i]);
    }
    indices_.resize(to - from);
    for (size_t i = from; i < to; ++i) indices_[i - from] = world_.indices[i] - lo;
    surface.Triangles(vertices_.data() + lo, hi - lo + 1, indices_.data(), static_cast<int>(indices_.size()));
    from = to;
  };
  // Labels and pictures each come after the shapes drawn before them, in the order they were made.
  size_t nextImage = 0;
  // Draws the pending pictures that belong at or before `upTo`, each after its own shapes. It
  // stops at the first later one, so the list has to be in rising indexEnd order. nextImage lives
  // outside, so successive labels continue where the last one stopped.
  auto images = [&](size_t upTo) {
    for (; nextImage < world_.images.size() && world_.images[nextImage].indexEnd <= upTo; ++nextImage) {
      const Engine::DrawImage& image = world_.images[nextImage];
      flush(image.indexEnd);
      ScreenVertex corners[4];
      for (int i = 0; i < 4; ++i) {
        Vec2 p = view.ToScreen(image.corners[i], screen);
        corners[i] = {p.x, p.y, image.tint};
      }
      if (image.texture) surface.Picture(*image.texture, corners, image.source);
    }
  };
  for (const DrawLabel& l : world_.labels) {
    // Pictures go before the flush: flushing to the label first would put shapes made after a
    // picture underneath it. At an equal indexEnd the label ends up over the picture.
    images(l.indexEnd);
    flush(l.indexEnd);
    Vec2 p = view.ToScreen(l.position, screen);
    float pixels = l.height * pixelsPerUnit;
    if (l.maxWidth > 0) {
      Vec2 size = surface.MeasureText(l.text, pixels);
      float room = l.maxWidth * pixelsPerUnit;
      // Shrinks a label that is too wide, in proportion: 96 pixels high and 480 wide with room for
      // 384 becomes 76.8 high.
      if (size.x > room && size.x > 0) pixels *= room / size.x;
    }
    surface.Text(l.text, p.x, p.y, pixels, l.color, 0.5f, 0.5f);
  }
  // What follows the last label: the remaining pictures with the shapes before them, then the
  // shapes left over.
  images(world_.indices.size());
  flush(world_.indices.size());
}

void FrameDrawer::ApplyImageEffects(DrawSurface& surface) {
  if (!ImageEffects::Supported() || ImageEffects::Live().empty()) return;
  // If the frame cannot be read back, the effects are left out and the picture stays as drawn.
  if (!surface.ReadFrame(frame_)) return;
  // Each effect draws the picture the one before it made.
  std::vector<ImageEffect*> live = ImageEffects::Live();
  for (ImageEffect* effect : live) {
    effected_.Resize(frame_.width, frame_.height);
    effect->OnRenderImage(frame_, effected_);
    // After the swap frame_ holds the newest picture, which is the next effect's input and, after
    // the last effect, what DrawFrame shows.
    std::swap(frame_, effected_);
  }
  surface.DrawFrame(frame_);
}

void FrameDrawer::DrawInterface(DrawSurface& surface, Vec2 screen) {
  Ui::CollectDrawList(interface_);
  bool clipping = false;
  Rect clip;
  for (const UiDrawItem& item : interface_) {
    // The surface's clip is touched only when it differs from the previous item's, so neighbours
    // in the same clipped area share one call.
    if (item.clipped != clipping || (item.clipped && !(item.clip == clip))) {
      clipping = item.clipped;
      clip = item.clip;
      const Rect area{clip.x, screen.y - clip.yMax(), clip.width, clip.height};  // origin at the top left
      surface.Clip(clipping ? &area : nullptr);
    }
    if (item.kind == UiDrawItem::Kind::Image) {
      DrawImage(surface, item, screen);
      continue;
    }
    // Text: placed in its rectangle by its alignment (screen origin at the top left).
    int a = static_cast<int>(item.alignment);
    // Alignments count along rows of three from the top left. Value 5 gives ax 1 and ay 0.5, the
    // right edge at middle height; the division a / 3 must stay in integers for this.
    float ax = static_cast<float>(a % 3) / 2, ay = static_cast<float>(a / 3) / 2;
    float top = screen.y - item.rect.yMax();
    surface.Text(item.text, item.rect.x + ax * item.rect.width, top + ay * item.rect.height, item.fontSize, item.color, ax,
                 ay, item.rect.width);
  }
  // Lifts the last clip, which would otherwise cut the adverts drawn next.
  if (clipping) surface.Clip(nullptr);
}

void FrameDrawer::DrawImage(DrawSurface& surface, const UiDrawItem& item, Vec2 screen) {
  MaterialLook look = MaterialLook::Of(item.material);
  Color color = look.Apply(item.sprite ? item.color * item.sprite->color : item.color);
  // A transparent main colour ends the whole element, its further pieces and label included.
  if (color.a <= 0) return;
  Rect r = item.rect;
  float fill = item.imageType == Image::Type::Filled ? Mathf::Clamp01(item.fillAmount) : 1.f;
  // The smaller of the fill and the material's visible share wins: 0.8 and 0.5 leave 0.5. An image
  // that is not Filled starts from 1, so the material alone can wipe it.
  fill = std::min(fill, look.visible);
  if (fill <= 0) return;
  // Taken before r is cut down, so a partly filled element still turns about the centre of its
  // whole rectangle.
  Vec2 c = r.center();
  std::vector<Vec2> shape;  // screen pixels, origin bottom left, before the turn
  bool radial = item.imageType == Image::Type::Filled && item.fillMethod == Image::FillMethod::Radial360 && fill < 1;
  if (radial) {
    // A pie from the centre: the start side by fillOrigin (bottom, right, top, left), turning
    // clockwise or not; each step reaches out to the sprite's edge.
    bool round = item.sprite && item.sprite->shape == SpriteShape::Circle;
    // Origin 0 starts at -90 degrees (bottom), 1 at 0 (right), 2 at 90 (top) and 3 at 180 (left).
    float start = -90.f + 90.f * static_cast<float>(item.fillOrigin % 4);
    float dir = item.fillClockwise ? -1.f : 1.f;
    constexpr int kSteps = 48;
    shape.push_back(c);
    for (int i = 0; i <= kSteps; ++i) {
      float deg = start + dir * 360.f * fill * static_cast<float>(i) / kSteps;
      Vec2 d{std::cos(deg * Mathf::Deg2Rad), std::sin(deg * Mathf::Deg2Rad)};
      float reach;
      // Distance to the edge in half sizes: 1 all round for a circle; for a box 1 along the axes
      // and about 1.414 at 45 degrees, which is the corner.
      if (round) reach = 1;
      else reach = 1 / std::max(std::fabs(d.x), std::fabs(d.y));
      shape.push_back({c.x + d.x * reach * r.width / 2, c.y + d.y * reach * r.height / 2});
    }
  } else {
    // A fill, or a wipe through the material, keeps part of the rectangle.
    if (fill < 1) {
      // Only a vertical Filled image is cut in height; other cuts here, material wipes included,
      // are in width. Origin 1 keeps the top or right end: height 200 at fill 0.25 keeps the upper
      // 50.
      if (item.fillMethod == Image::FillMethod::Vertical && item.imageType == Image::Type::Filled) {
        float h = r.height * fill;
        r = {r.x, item.fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h};
      } else {
        float w = r.width * fill;
        r = {item.fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height};
      }
    }
    if (item.sprite) {
      // The sprite's shape over the element's whole rectangle, cut to the filled part.
      Rect whole = item.rect;
      RenderSystem::SpriteOutline(*item.sprite, {whole.x, whole.y, whole.width, whole.height}, false, false, shape);
      // Points outside the kept part are moved onto its edge, not removed, so the outline keeps
      // its point count and order.
      if (!(r == whole))
        for (Vec2& p : shape) p = {std::clamp(p.x, r.xMin(), r.xMax()), std::clamp(p.y, r.yMin(), r.yMax())};
    } else {
      shape = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    }
  }
  float rad = item.rotation * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  // Turns the outline about c, flips y and joins it as triangles from its first point: four points
  // give 0, 1, 2, 0, 2, 3. The outline must therefore be wholly visible from that point, as a pie
  // is from its centre. The parameter `fill` is a colour and hides the fraction of the same name.
  auto fan = [&](const std::vector<Vec2>& outline, Color fill) {
    vertices_.clear();
    for (Vec2 p : outline) {
      Vec2 d = p - c;
      Vec2 q{c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
      vertices_.push_back({q.x, screen.y - q.y, fill});
    }
    indices_.clear();
    for (size_t i = 1; i + 1 < vertices_.size(); ++i) {
      indices_.push_back(0);
      indices_.push_back(static_cast<int>(i));
      indices_.push_back(static_cast<int>(i + 1));
    }
    surface.Triangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
  };
  fan(shape, color);
  // A partial radial fill shows the main shape alone, without the further pieces.
  if (item.sprite && !radial)
    for (const Sprite::Piece& piece : item.sprite->pieces) {
      // Each further piece of a symbol in its own colour, cut to the filled part like the shape.
      Color pieceColor = look.Apply(item.color * piece.color);
      if (pieceColor.a <= 0) continue;
      Rect whole = item.rect;
      RenderSystem::PieceOutline(*item.sprite, piece, {whole.x, whole.y, whole.width, whole.height}, false, false, shape);
      if (!(r == whole))
        for (Vec2& p : shape) p = {std::clamp(p.x, r.xMin(), r.xMax()), std::clamp(p.y, r.yMin(), r.yMax())};
      fan(shape, pieceColor);
    }
  if (item.sprite && !item.sprite->label.empty()) {
    // Half the box's height, shrunk to leave a margin on either side of a wide word.
    float pixels = std::min(item.rect.height * 0.5f, 64.f);
    Vec2 size = surface.MeasureText(item.sprite->label, pixels);
    float room = item.rect.width * 0.9f;
    if (size.x > room && size.x > 0) pixels *= room / size.x;
    // Dark letters on a light colour, white on a dark one, by weighted brightness: (0.2, 0.4, 0.8)
    // gives about 0.39, below 0.55, so white. The label keeps the element's alpha but is neither
    // turned nor cut with it.
    surface.Text(item.sprite->label, c.x, screen.y - c.y, pixels,
                 color.r * 0.299f + color.g * 0.587f + color.b * 0.114f > 0.55f ? Color{0.05f, 0.05f, 0.08f, color.a}
                                                                               : Color{1, 1, 1, color.a},
                 0.5f, 0.5f);
  }
}

// Measured from the top left, for drawing and for hit testing alike, so the two agree. On 1080 x
// 1920 it spans x 700 to 1020 and y 1660 to 1800. Callers read a width of zero as no button.
Rect FrameDrawer::SkipButton(Vec2 screen) {
  auto video = AdService::Video();
  if (!video || !video->skippable) return {};
  return {screen.x - 380, screen.y - 260, 320, 140};
}

// While a video runs, presses and releases are all reported as handled, on the button or off it,
// so the caller keeps them from the game. The point comes with y up and is flipped by the last
// drawn screen's height: y 200 of 1920 becomes 1720.
bool FrameDrawer::HandleAdvertPointer(Vec2 point, bool down) {
  if (!AdService::Video()) return false;
  Vec2 topLeft{point.x, lastScreen_.y - point.y};
  Rect skip = SkipButton(lastScreen_);
  if (down && skip.width > 0 && skip.Contains(topLeft)) AdService::Skip();
  return true;
}

void FrameDrawer::DrawAdverts(DrawSurface& surface, Vec2 screen) {
  if (AdService::BannerVisible()) {
    // A standard banner's shape, at the bottom centre unless the game asked otherwise.
    float w = std::min(screen.x, 960.f), h = 150;
    BannerPosition pos = AdService::GetBannerPosition();
    // Bottom centre first; the tests below then override one axis at a time, so a corner position
    // changes both x and y.
    float x = (screen.x - w) / 2, y = screen.y - h;
    if (pos == BannerPosition::TopLeft || pos == BannerPosition::TopCenter || pos == BannerPosition::TopRight) y = 0;
    if (pos == BannerPosition::Center) y = (screen.y - h) / 2;
    if (pos == BannerPosition::TopLeft || pos == BannerPosition::BottomLeft) x = 0;
    if (pos == BannerPosition::TopRight || pos == BannerPosition::BottomRight) x = screen.x - w;
    surface.Rect(x, y, w, h, {0.96f, 0.82f, 0.25f, 1});
    surface.Text("Advert banner", x + w / 2, y + h / 2, 52, {0.1f, 0.1f, 0.1f, 1}, 0.5f, 0.5f);
  }
  auto video = AdService::Video();
  if (!video) return;
  surface.Rect(0, 0, screen.x, screen.y, {0.05f, 0.05f, 0.08f, 1});
  // What a player sees of a video: no placement or unit name, only how long it still runs.
  surface.Text("Advert", screen.x / 2, screen.y * 0.42f, 120, Color::White(), 0.5f, 0.5f);
  // Rounded up, so 4.2 seconds reads 5 and the count reaches 0 only when no time is left.
  int left = static_cast<int>(std::ceil(std::max(0.f, video->timeLeft)));
  surface.Text("Ends in " + std::to_string(left) + " s", screen.x / 2, screen.y * 0.42f + 150, 44,
               {0.7f, 0.7f, 0.75f, 1}, 0.5f, 0.5f);
  Rect skip = SkipButton(screen);
  if (skip.width > 0) {
    surface.Rect(skip.x, skip.y, skip.width, skip.height, {0.88f, 0.88f, 0.92f, 1});
    surface.Text("Skip", skip.center().x, skip.center().y, 60, {0.08f, 0.08f, 0.1f, 1}, 0.5f, 0.5f);
  }
}

}  // namespace Engine
