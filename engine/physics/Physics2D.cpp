/*
 * Forwards the static physics calls to the one shared PhysicsWorld and keeps no state of its own.
 * Layer masks are first wrapped in a ContactFilter2D, whose Accepts the world calls back for
 * colliders it comes across. Circle and box tests build a ShapePiece and go through OverlapArea,
 * which falls back to a point test when no piece could be built. Single-result calls ask for one
 * hit, while the All variants pass a vector to fill.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {

// Fetched again on every use: OnReset drops the Box2D world, and Get builds a new one when it is
// missing.
detail::PhysicsWorld& W() { return detail::PhysicsWorld::Get(); }

// A circle or box to test overlaps against; a shape too small to be one is tested as its centre.
bool AreaOf(Vec2 centre, float radius, detail::ShapePiece& out) {
  std::vector<detail::ShapePiece> pieces;
  if (!detail::AddCircle(centre, radius, pieces)) return false;
  out = pieces.front();
  return true;
}

bool AreaOf(Vec2 centre, Vec2 size, float angle, detail::ShapePiece& out) {
  float r = angle * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  Vec2 h = size * 0.5f;
  Vec2 corners[4];
  const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  // Rotates each corner about the box's own centre, then moves it into the world. With size (2, 1)
  // and angle 90, the corner (-1, -0.5) turns into (0.5, -1) before `centre` is added.
  for (int i = 0; i < 4; ++i) corners[i] = centre + Vec2{cs * local[i].x - sn * local[i].y, sn * local[i].x + cs * local[i].y};
  std::vector<detail::ShapePiece> pieces;
  if (!detail::AddConvex(corners, 4, pieces)) return false;
  out = pieces.front();
  return true;
}

// `area` is read only when `ok` is true; otherwise it is still a default piece and `centre` alone
// is tested.
std::vector<Collider2D*> OverlapArea(bool ok, const detail::ShapePiece& area, Vec2 centre, int layerMask, bool firstOnly) {
  std::vector<Collider2D*> out;
  ContactFilter2D filter = ContactFilter2D::Layers(layerMask);
  if (ok) W().Overlap(area, filter, out, firstOnly);
  else W().OverlapPoint(centre, filter, out, firstOnly);
  return out;
}

}  // namespace

bool ContactFilter2D::Accepts(const Collider2D* c) const {
  if (!c) return false;
  if (!useTriggers && c->isTrigger()) return false;
  if (useLayerMask && !(layerMask & LayerMask::Bit(c->gameObject()->layer()))) return false;
  return true;
}

Vec2 Physics2D::gravity() { return W().gravity(); }
void Physics2D::SetGravity(Vec2 gravity) { W().SetGravity(gravity); }
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { W().SetLayersMeet(a, b, !ignore); }
// The world stores which layers meet, so both calls negate. A layer outside 0 to 31 counts as
// meeting, hence reads as not ignored.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !W().LayersMeet(a, b); }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  RaycastHit2D hit;
  // The world writes only real hits, so on a miss `hit` keeps its empty default.
  W().Raycast(origin, direction, ContactFilter2D::Layers(layerMask), distance, &hit, 1, nullptr);
  return hit;
}

int Physics2D::Raycast(Vec2 origin, Vec2 direction, const ContactFilter2D& filter, RaycastHit2D* results, int size,
                       float distance) {
  return W().Raycast(origin, direction, filter, distance, results, size, nullptr);
}

int Physics2D::Raycast(Vec2 origin, Vec2 direction, int layerMask, RaycastHit2D* results, int size, float distance) {
  return W().Raycast(origin, direction, ContactFilter2D::Layers(layerMask), distance, results, size, nullptr);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> all;
  // A null buffer of size 0 is accepted because `all` is given.
  W().Raycast(origin, direction, ContactFilter2D::Layers(layerMask), distance, nullptr, 0, &all);
  return all;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  std::vector<Collider2D*> out;
  // The search stops at the first match, which is whichever the world reaches first, not the
  // nearest or topmost.
  W().OverlapPoint(point, ContactFilter2D::Layers(layerMask), out, true);
  return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  std::vector<Collider2D*> out;
  W().OverlapPoint(point, ContactFilter2D::Layers(layerMask), out, false);
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 centre, float radius, int layerMask) {
  detail::ShapePiece area;
  // `area` is passed by reference, so it is filled by the time OverlapArea's body runs, whatever
  // order the arguments are evaluated in.
  auto out = OverlapArea(AreaOf(centre, radius, area), area, centre, layerMask, true);
  return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, int layerMask) {
  detail::ShapePiece area;
  return OverlapArea(AreaOf(centre, radius, area), area, centre, layerMask, false);
}

Collider2D* Physics2D::OverlapBox(Vec2 centre, Vec2 size, float angle, int layerMask) {
  detail::ShapePiece area;
  auto out = OverlapArea(AreaOf(centre, size, angle, area), area, centre, layerMask, true);
  return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 centre, Vec2 size, float angle, int layerMask) {
  detail::ShapePiece area;
  return OverlapArea(AreaOf(centre, size, angle, area), area, centre, layerMask, false);
}

ColliderDistance2D Physics2D::Distance(const Collider2D* a, const Collider2D* b) { return W().Distance(a, b); }
bool Physics2D::IsTouching(const Collider2D* a, const Collider2D* b) { return W().IsTouching(a, b); }
int Physics2D::GetContacts(const Collider2D* c, Collider2D** results, int size) { return W().GetContacts(c, results, size); }
void Physics2D::SyncTransforms() { W().Sync(); }

}  // namespace Engine
