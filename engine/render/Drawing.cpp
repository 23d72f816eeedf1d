/*
 * Turns the registered renderers into an ordered list of coloured convex shapes, segments, images
 * and labels. A picture starts in BuildDrawList: CollectVisible filters and sorts the registry,
 * then each survivor's Draw is handed a DrawContext, which clips, maps to world space, applies the
 * screen colour transform and appends to the DrawList. The registry is one process-wide object
 * holding raw pointers it does not own, so renderers, masks and groups have to unregister before
 * they are destroyed. Masks have to be registered before a draw that uses them, because masked
 * shapes are cut against the mask list at the moment they are added.
 */
#include "engine/render/Drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace Engine {
namespace {

struct Registry {
  std::vector<Renderer*> renderers;
  std::vector<SpriteMask*> masks;
  std::vector<SortingGroup*> groups;
  // Last number given out by Register. It only grows, so a renderer that is registered again
  // counts as newer than those already there.
  std::uint64_t sequence = 0;
};

// The registry is built on first call, so it is ready even when something registers during static
// initialisation.
Registry& R() {
  static Registry r;
  return r;
}

int PropertyId(const char* name) { return Shader::PropertyToID(name); }

// Keeps the part of a convex polygon where dot(normal, p) <= limit.
void ClipHalfPlane(const std::vector<Vec2>& in, Vec2 normal, float limit, std::vector<Vec2>& out) {
  // `out` is emptied before `in` is read, so the two must be different vectors. An empty `in`
  // gives an empty `out`.
  out.clear();
  size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = in[i], b = in[(i + 1) % n];
    float da = Vec2::Dot(normal, a) - limit, db = Vec2::Dot(normal, b) - limit;
    if (da <= 0) out.push_back(a);
    // Signed distances give the crossing point: with da = -1 and db = 3 the edge is cut at -1 /
    // (-1 - 3) = 0.25 of the way from a to b. Both tests are strict, so a corner lying exactly on
    // the limit is added once, by the line above, and not again as a crossing.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(Vec2::LerpUnclamped(a, b, da / (da - db)));
  }
}

// Shoelace sum, positive for counter-clockwise corners: (0,0), (1,0), (0,1) gives 0.5, and the
// reverse order gives -0.5.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

// Keeps the part of `poly` inside the convex polygon `mask`.
void ClipConvex(std::vector<Vec2>& poly, const std::vector<Vec2>& mask, std::vector<Vec2>& tmp) {
  // Flips the edge normals of a clockwise mask so that they still point outward; without it such a
  // mask would keep the outside.
  float winding = SignedArea(mask) >= 0 ? 1.f : -1.f;
  // Cuts by one mask edge at a time, each pass working on the result of the last, and stops once
  // fewer than three corners are left. The caller may therefore get back a degenerate or empty
  // `poly`.
  for (size_t i = 0; i < mask.size() && poly.size() >= 3; ++i) {
    Vec2 a = mask[i], b = mask[(i + 1) % mask.size()];
    Vec2 e = b - a;
    // Outward normal of a counter-clockwise edge is (e.y, -e.x).
    Vec2 n = Vec2{e.y, -e.x} * winding;
    // The normal needs no unit length: the clip uses the sign of the distances and their ratio,
    // and scaling changes neither. For a counter-clockwise edge from (0,0) to (1,0) the normal is
    // (0,-1) and the limit 0, which keeps y >= 0.
    ClipHalfPlane(poly, n, Vec2::Dot(n, a), tmp);
    poly.swap(tmp);
  }
}

// Touching edges count as overlap, and z is ignored, so depth does not cull.
bool Overlaps(const Bounds& b, const Rect& view) {
  Vec3 mn = b.min(), mx = b.max();
  return mx.x >= view.xMin() && mn.x <= view.xMax() && mx.y >= view.yMin() && mn.y <= view.yMax();
}

bool Overlaps(const Bounds& a, const Bounds& b) {
  Vec3 amn = a.min(), amx = a.max(), bmn = b.min(), bmx = b.max();
  return amx.x >= bmn.x && amn.x <= bmx.x && amx.y >= bmn.y && amn.y <= bmx.y;
}

// Sort key copied out of a renderer once, so that comparisons need no lookups. The group fields
// place the whole unit among the others; layer and order then place the renderer inside its unit.
struct SortEntry {
  int groupLayer, groupOrder;
  std::uint32_t group;
  int layer, order;
  float z;
  std::uint64_t sequence;
  const Renderer* renderer;
};

// Strict order for std::sort, back to front. Comparing the unit before the renderer's own layer
// keeps a group's members together, so nothing outside can be drawn between them. Ungrouped
// renderers share group 0 and fall through to z and sequence.
bool Before(const SortEntry& a, const SortEntry& b) {
  if (a.groupLayer != b.groupLayer) return a.groupLayer < b.groupLayer;
  if (a.groupOrder != b.groupOrder) return a.groupOrder < b.groupOrder;
  if (a.group != b.group) {
    // Different units at the same layer and order: the farther one first.
    if (a.z != b.z) return a.z > b.z;
    return a.group < b.group;
  }
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;
  // Sequence numbers differ between registered renderers, so ties resolve the same way each frame
  // although std::sort is not stable; the later registration is drawn on top.
  return a.sequence < b.sequence;
}

}  // namespace

// ---- material look ----

MaterialLook MaterialLook::Of(const Material* m) {
  MaterialLook look;
  if (!m) return look;
  // The ids are looked up on the first call with a material and kept, which spares a string lookup
  // per property on later calls.
  static const int color = Material::ColorId(), alpha = PropertyId("_Alpha"), fade = PropertyId("_Fade"),
                   spriteFade = PropertyId("_SpriteFade"), brightness = PropertyId("_Brightness"),
                   power = PropertyId("_Power"), progress = PropertyId("_Progress"),
                   circleFade = PropertyId("_CircleFade_Size_1");
  if (m->HasProperty(circleFade)) look.reveal = Mathf::Clamp01(m->GetFloat(circleFade));
  if (m->HasProperty(color)) look.tint = m->GetColor(color);
  // The HasProperty test matters: GetFloat gives 0 for a missing float, which would make the shape
  // fully transparent. Factors multiply, so 0.5 and 0.5 leave 0.25.
  for (int id : {alpha, fade, spriteFade})
    if (m->HasProperty(id)) look.alpha *= Mathf::Clamp01(m->GetFloat(id));
  // Negative values become 0, but there is no upper limit here; Apply clamps the finished channels
  // instead.
  for (int id : {brightness, power})
    if (m->HasProperty(id)) look.brightness *= std::max(0.f, m->GetFloat(id));
  if (m->HasProperty(progress)) {
    float p = Mathf::Clamp01(m->GetFloat(progress));
    look.visible = m->shaderName.find("Dissolve") != std::string::npos ? 1 - p : p;
  }
  return look;
}

Color MaterialLook::Apply(Color c) const {
  Color t = c * tint;
  return {Mathf::Clamp01(t.r * brightness), Mathf::Clamp01(t.g * brightness), Mathf::Clamp01(t.b * brightness),
          Mathf::Clamp01(t.a * alpha)};
}

// ---- context ----

void DrawContext::AddShape(const std::vector<Vec2>& local, const Transform::Affine& m, Color color, float visible,
                           bool insideMask) {
  // Also protects the reads of local[0] below from an empty shape.
  if (visible <= 0 || color.a <= 0 || local.size() < 3) return;
  const std::vector<Vec2>* src = &local;
  if (visible < 1) {
    float mn = local[0].x, mx = local[0].x;
    for (Vec2 p : local) {
      mn = std::min(mn, p.x);
      mx = std::max(mx, p.x);
    }
    // The cut is made before mapping, so it follows the object's rotation. A shape from x = -1 to
    // 1 with visible = 0.25 is kept up to -1 + 2 * 0.25 = -0.5.
    ClipHalfPlane(local, {1, 0}, mn + (mx - mn) * visible, clip_);
    src = &clip_;
  }
  // `src` may point at clip_, so the mapped points need a buffer of their own.
  scratch_.clear();
  for (Vec2 p : *src) scratch_.push_back(Vec2(m.Apply(Vec3(p))));
  AddWorld(scratch_, color, insideMask);
}

// Takes a colour that has not been through the screen effects, because post_ is applied here;
// passing a finished one would apply them twice.
void DrawContext::AddWorld(const std::vector<Vec2>& world, Color color, bool insideMask) {
  if (world.size() < 3) return;
  Color c = post_.Apply(color);
  // Without a mask request the shape goes out whole. With one, it is added once per overlapping
  // mask, cut to that mask, so when no mask is registered nothing is drawn.
  if (!insideMask) {
    list_.AddConvex(world.data(), world.size(), c);
    return;
  }
  // The box of the shape lets distant masks be skipped before the costlier polygon clip.
  Bounds b = Bounds::FromMinMax(Vec3(world[0]), Vec3(world[0]));
  {
    Vec3 mn = b.min(), mx = b.max();
    for (Vec2 p : world) {
      mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), 0};
      mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), 0};
    }
    b = Bounds::FromMinMax(mn, mx);
  }
  thread_local std::vector<Vec2> maskPoly, poly, tmp;  // kept from shape to shape
  for (SpriteMask* mask : RenderSystem::masks()) {
    if (!Overlaps(mask->bounds(), b)) continue;
    mask->WorldPolygon(maskPoly);
    // Clipping consumes `poly`, so each mask starts again from the full shape.
    poly = world;
    ClipConvex(poly, maskPoly, tmp);
    list_.AddConvex(poly.data(), poly.size(), c);
  }
}

void DrawContext::AddSegment(Vec2 a, Vec2 b, float widthA, float widthB, Color colorA, Color colorB) {
  list_.AddSegment(a, b, widthA, widthB, post_.Apply(colorA), post_.Apply(colorB));
}

void DrawContext::AddImage(const PixelBuffer* texture, const Rect& local, const Transform::Affine& world, Rect source,
                           Color tint, bool flipX, bool flipY) {
  // A flip swaps the corner positions while `source` stays as it is, so the picture is mirrored
  // within the same rectangle.
  float x0 = flipX ? local.xMax() : local.xMin(), x1 = flipX ? local.xMin() : local.xMax();
  float y0 = flipY ? local.yMax() : local.yMin(), y1 = flipY ? local.yMin() : local.yMax();
  const Vec2 corners[4] = {Vec2(world.Apply(Vec3{x0, y0, 0})), Vec2(world.Apply(Vec3{x1, y0, 0})),
                           Vec2(world.Apply(Vec3{x1, y1, 0})), Vec2(world.Apply(Vec3{x0, y1, 0}))};
  list_.AddImage(texture, corners, source, Finish(tint));
}

// Ink is chosen from the weighted brightness of `fill`: pure red gives 0.299 and gets white ink,
// pure green gives 0.587 and gets dark ink. The label keeps the fill's alpha so it fades with its
// shape, and the ink is not passed through post_.
void DrawContext::AddLabel(std::string text, Vec2 center, float height, Color fill, float maxWidth) {
  // Dark text on light shapes, light text on dark ones.
  float luma = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
  Color ink = luma > 0.55f ? Color{0.05f, 0.05f, 0.08f, fill.a} : Color{1, 1, 1, fill.a};
  list_.AddLabel(std::move(text), center, height, ink, maxWidth);
}

// ---- registry ----

const std::vector<Renderer*>& RenderSystem::renderers() { return R().renderers; }
const std::vector<SpriteMask*>& RenderSystem::masks() { return R().masks; }

void RenderSystem::Register(Renderer* r) {
  // An index of -1 means unregistered, so a second call changes neither the list nor the sequence
  // number.
  if (r->registryIndex_ >= 0) return;
  auto& list = R().renderers;
  r->registryIndex_ = static_cast<std::int32_t>(list.size());
  r->sequence_ = ++R().sequence;
  list.push_back(r);
}

void RenderSystem::Unregister(Renderer* r) {
  if (r->registryIndex_ < 0) return;
  auto& list = R().renderers;
  auto i = static_cast<size_t>(r->registryIndex_);
  // Fills the gap with the last renderer instead of shifting the list, which makes removal
  // constant time but changes the list order; drawing relies on sequence_ for that reason. The
  // moved renderer's index has to be updated or its own removal would miss.
  if (i < list.size() && list[i] == r) {
    list[i] = list.back();
    list[i]->registryIndex_ = static_cast<std::int32_t>(i);
    list.pop_back();
  }
  // Has to come last: when `r` is itself the last entry, the swap above has just written its index
  // again.
  r->registryIndex_ = -1;
}

void RenderSystem::RegisterMask(SpriteMask* m) {
  auto& l = R().masks;
  if (std::find(l.begin(), l.end(), m) == l.end()) l.push_back(m);
}

void RenderSystem::UnregisterMask(SpriteMask* m) { std::erase(R().masks, m); }

void RenderSystem::RegisterGroup(SortingGroup* g) {
  auto& l = R().groups;
  if (std::find(l.begin(), l.end(), g) == l.end()) l.push_back(g);
}

void RenderSystem::UnregisterGroup(SortingGroup* g) { std::erase(R().groups, g); }

// ---- sorting and culling ----

void RenderSystem::CollectVisible(const Rect& view, std::vector<const Renderer*>& out, int layerMask) {
  out.clear();
  thread_local std::vector<SortEntry> entries;
  // Maps an object to its group for this call. Being thread_local, it can be used by the lambda
  // below without a capture.
  thread_local std::unordered_map<const GameObject*, const SortingGroup*> groupOf;
  entries.clear();
  groupOf.clear();
  for (const SortingGroup* g : R().groups) groupOf.emplace(g->gameObject(), g);
  // Walks from the renderer's own object up through its parents and stops at the first group
  // found, so with nested groups the inner one decides and the outer one has no effect.
  auto nearestGroup = [](const Renderer* r) -> const SortingGroup* {
    if (groupOf.empty()) return nullptr;
    for (const Transform* t = r->transform(); t; t = t->parent()) {
      auto it = groupOf.find(t->gameObject());
      if (it != groupOf.end()) return it->second;
    }
    return nullptr;
  };
  for (Renderer* r : R().renderers) {
    int layer = r->gameObject()->layer();
    // Layers outside 0..31 have no bit in the mask and pass the filter; the range test also keeps
    // the shift valid. A mask of 5 lets layers 0 and 2 through.
    if (layer >= 0 && layer < 32 && !(static_cast<unsigned>(layerMask) & (1u << layer))) continue;
    if (!Overlaps(r->bounds(), view)) continue;
    SortEntry e{};
    e.layer = SortingLayer::GetLayerValueFromID(r->sortingLayerID());
    e.order = r->sortingOrder;
    e.z = r->transform()->position().z;
    e.sequence = r->sequence_;
    e.renderer = r;
    if (const SortingGroup* g = nearestGroup(r)) {
      e.groupLayer = SortingLayer::GetLayerValueFromID(g->sortingLayerID());
      e.groupOrder = g->sortingOrder;
      e.group = g->slot();
      // Members take the group's z, so their own depth does not order them inside the group;
      // layer, order and then sequence do.
      e.z = g->transform()->position().z;
    } else {
      // A lone renderer acts as its own unit, with its layer and order standing in for the group's
      // so that it compares directly with real groups.
      e.groupLayer = e.layer;
      e.groupOrder = e.order;
      e.group = 0;
    }
    entries.push_back(e);
  }
  std::sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) { return Before(a, b); });
  out.reserve(entries.size());
  for (const SortEntry& e : entries) out.push_back(e.renderer);
}

void RenderSystem::BuildDrawList(const Rect& view, const ColorTransform& post, DrawList& out, int layerMask) {
  out.Clear();
  thread_local std::vector<const Renderer*> visible;
  CollectVisible(view, visible, layerMask);
  DrawContext context(out, post);
  for (const Renderer* r : visible) r->Draw(context);
  // Fog is a view-sized quad added last so that it covers the renderers. Its colour goes straight
  // to the list without the colour transform, and its alpha is the product of both strengths:
  // density 0.5 with colour alpha 0.8 gives 0.4.
  if (post.fogDensity > 0) {
    Vec2 corners[4] = {{view.xMin(), view.yMin()}, {view.xMax(), view.yMin()}, {view.xMax(), view.yMax()},
                       {view.xMin(), view.yMax()}};
    out.AddConvex(corners, 4, post.fogColor.WithAlpha(post.fogDensity * post.fogColor.a));
  }
}

namespace {

/// `points` of `sprite` (its own units round the pivot) stretched from its box over `rect`.
void StretchPoints(const Sprite& sprite, const std::vector<Vec2>& points, const Rect& rect, std::vector<Vec2>& out) {
  Rect own = sprite.LocalRect();
  // A box without width or height keeps scale 1, which avoids a division by zero. With own x from
  // -1 to 1 and a rect from 0 to 4, the scale is 2 and a point at 0 lands on 2. Points are
  // appended, so callers clear `out` first.
  float sx = own.width > 0 ? rect.width / own.width : 1, sy = own.height > 0 ? rect.height / own.height : 1;
  for (Vec2 p : points) out.push_back({rect.xMin() + (p.x - own.xMin()) * sx, rect.yMin() + (p.y - own.yMin()) * sy});
}

// Mirrors about the local origin, not the centre of the rectangle, so an off-centre shape changes
// sides. A single flip reverses the corner order; both together keep it.
void Flip(bool flipX, bool flipY, std::vector<Vec2>& out) {
  if (flipX || flipY)
    for (Vec2& p : out) {
      if (flipX) p.x = -p.x;
      if (flipY) p.y = -p.y;
    }
}

}  // namespace

void RenderSystem::SpriteOutline(const Sprite& sprite, const Rect& rect, bool flipX, bool flipY, std::vector<Vec2>& out) {
  out.clear();
  switch (sprite.shape) {
    case SpriteShape::Box:
      out = {{rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMin()}, {rect.xMax(), rect.yMax()}, {rect.xMin(), rect.yMax()}};
      break;
    case SpriteShape::Circle: {
      // Small circles need fewer corners to look round.
      int segments = std::clamp(static_cast<int>(12 + 6 * std::max(rect.width, rect.height)), 12, 48);
      Vec2 c = rect.center();
      for (int i = 0; i < segments; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + std::cos(a) * rect.width / 2, c.y + std::sin(a) * rect.height / 2});
      }
      break;
    }
    case SpriteShape::Polygon: StretchPoints(sprite, sprite.points, rect, out); break;
  }
  Flip(flipX, flipY, out);
}

// Scales by the whole sprite's box, not the piece's own, so that pieces keep their places relative
// to each other and to the main outline.
void RenderSystem::PieceOutline(const Sprite& sprite, const Sprite::Piece& piece, const Rect& rect, bool flipX, bool flipY,
                                std::vector<Vec2>& out) {
  out.clear();
  StretchPoints(sprite, piece.points, rect, out);
  Flip(flipX, flipY, out);
}

Bounds TransformRect(const Transform::Affine& m, const Rect& r) {
  // All four corners are mapped because under rotation a different one can be the extreme on each
  // axis; a unit square turned by 45 degrees needs a box about 1.41 wide.
  Vec3 c[4] = {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMax(), r.yMin(), 0}), m.Apply({r.xMax(), r.yMax(), 0}),
               m.Apply({r.xMin(), r.yMax(), 0})};
  Vec3 mn = c[0], mx = c[0];
  for (Vec3 p : c) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  }
  return Bounds::FromMinMax(mn, mx);
}

}  // namespace Engine
