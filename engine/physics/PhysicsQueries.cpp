// The physics world's queries: ray casts, overlap and point tests, distances and contacts. Each
// brings the world up to date with the scene first, so it sees what moved this frame.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine::detail {
namespace {

// Rays longer than this are cut to the reach of the colliders, so fractions stay precise.
constexpr float kLongRay = 1000.f;
// Half size of the box that finds the shapes around a point.
constexpr float kPointBox = 1e-4f;

// Whether the filter lets a loose trigger through: it is a trigger, and its leaf carries its
// layer, so the collider itself is not read for the many a query passes over.
bool Accepts(const ContactFilter2D& filter, const TriggerTree::Leaf& l) {
  return filter.useTriggers && (!filter.useLayerMask || (filter.layerMask & LayerMask::Bit(l.layer)));
}

// Whether a query with this filter may find any loose trigger at all: the floor checks and taps
// pass over the pickups' layer without walking the tree.
bool MayFind(const ContactFilter2D& filter, const TriggerTree& tree) {
  // A yes only means the tree is worth walking; the leaves are still checked one by one.
  return filter.useTriggers && (!filter.useLayerMask || (static_cast<std::uint32_t>(filter.layerMask) & tree.layers()));
}

}  // namespace

template <class F>
void PhysicsWorld::EachPiece(const Collider2D* c, F&& fn) const {
  // A collider has either fixtures on a body or loose leaves, as Attach decides, so one of the two
  // walks finds nothing.
  const ColliderLink& L = c->link_;
  // GetAABB(0) needs a broad-phase proxy, which Box2D takes away from the fixtures of a disabled
  // body; hence the InWorld test first.
  for (const b2Fixture* f : L.fixtures)
    if (InWorld(f)) fn(f->GetShape(), f->GetBody()->GetTransform(), f->GetAABB(0));
  loose_->Each(L.leaves, [&](const TriggerTree::Leaf& l) { fn(l.Shape(), l.xf, l.box); });
}

// Distance from `origin` to the farthest box corner of any collider, whatever the filter. From (0,
// 0), a box from (3, -1) to (6, 8) gives dx 6, dy 8 and so 10, returned as 11.
float PhysicsWorld::Reach(Vec2 origin) const {
  float reach = 0;
  for (const Collider2D* c : colliders_) {
    // RemoveCollider leaves null holes in the list until CompactColliders closes them.
    if (!c) continue;
    EachPiece(c, [&](const b2Shape*, const b2Transform&, const b2AABB& box) {
      float dx = std::max(std::fabs(box.lowerBound.x - origin.x), std::fabs(box.upperBound.x - origin.x));
      float dy = std::max(std::fabs(box.lowerBound.y - origin.y), std::fabs(box.upperBound.y - origin.y));
      reach = std::max(reach, std::sqrt(dx * dx + dy * dy));
    });
  }
  // The extra unit carries the ray past the farthest surface; 0 means there is nothing to reach,
  // and the caller then casts no ray.
  return reach > 0 ? reach + 1 : 0;
}

// Gathers one Hit per collider in the shared `hits_`, first from shapes around the origin and then
// from the cast, sorts them, and copies them out. The return value counts only what went into
// `results`, so it is 0 when just `all` is given.
int PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, const ContactFilter2D& filter, float distance,
                          RaycastHit2D* results, int size, std::vector<RaycastHit2D>* all) {
  // An infinite distance is allowed, as it is the default; only NaN is refused.
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
    Debug::LogWarning("Physics2D.Raycast: origin, direction and distance must be numbers; the ray hits nothing.");
    return 0;
  }
  if ((!results || size <= 0) && !all) return 0;
  Sync();
  hits_.clear();
  Vec2 n = direction.Normalized();
  // A collider made of several pieces can be hit more than once; the nearest hit wins whatever
  // order they arrive in. Hits at 4 and then 2.5 leave 2.5, and a hit at distance 0 is never
  // replaced.
  auto add = [this](Collider2D* c, Vec2 point, Vec2 normal, float d, float fraction) {
    for (Hit& h : hits_)
      if (h.collider == c) {
        if (d < h.distance) h = {c, point, normal, d, fraction};
        return;
      }
    hits_.push_back({c, point, normal, d, fraction});
  };

  // Colliders holding the origin are hit where the ray starts.
  b2Vec2 o = B(origin);
  // Box2D's ray cast reports no hit on a circle or polygon it starts inside, so these need a point
  // test of their own. Returning true keeps the search going.
  auto holds = [&](Collider2D* c, const b2Shape* shape, const b2Transform& xf) {
    if (c && filter.Accepts(c) && shape->TestPoint(xf, o)) add(c, origin, -n, 0, 0);
    return true;
  };
  QueryFn inside([&](b2Fixture* f) { return holds(ColliderOf(f), f->GetShape(), f->GetBody()->GetTransform()); });
  world_->QueryAABB(&inside, BoxAround(origin, kPointBox));
  if (MayFind(filter, *loose_))
    loose_->Query(BoxAround(origin, kPointBox), [&](const TriggerTree::Leaf& l) {
      return !Accepts(filter, l) || holds(l.collider, l.Shape(), l.xf);
    });

  // A negative distance becomes 0, which leaves only the point test above.
  float length = std::max(distance, 0.f);
  // Also turns an infinite length into a finite one, without which `n * length` would give
  // infinities or NaN. With a reach of 11, an unlimited ray is cast 11 long; a ray of 1200 stays
  // 1200 if the reach is 5000.
  if (length > kLongRay) length = std::min(length, Reach(origin));
  b2Vec2 end = B(origin + n * length);
  // The last test catches a ray so short that adding it to a distant origin rounds away to
  // nothing; Box2D requires a segment with some length.
  if (n != Vec2::Zero() && length > 0 && (end - o).LengthSquared() > 0) {
    auto crosses = [&](Collider2D* c, const b2Vec2& p, const b2Vec2& normal, float fraction) {
      // In Box2D's ray callback -1 passes over this fixture, and 1 carries on with the ray uncut.
      // Returning `fraction` instead would clip the ray and lose the farther hits.
      if (!c || !filter.Accepts(c)) return -1.f;
      // The fraction is of the cut length: 0.5 of a ray cast 11 long is a distance of 5.5.
      add(c, V(p), V(normal), fraction * length, fraction);
      return 1.f;
    };
    RayFn along([&](b2Fixture* f, const b2Vec2& p, const b2Vec2& normal, float fraction) {
      return crosses(ColliderOf(f), p, normal, fraction);
    });
    world_->RayCast(&along, o, end);
    if (MayFind(filter, *loose_))
      loose_->RayCast(o, end, [&](const TriggerTree::Leaf& l, const b2Vec2& p, const b2Vec2& normal, float fraction) {
        return Accepts(filter, l) ? crosses(l.collider, p, normal, fraction) : -1.f;
      });
  }

  // Hits arrive in tree order, so sorting is what puts them nearest first. Serials, handed out in
  // AddCollider, settle ties the same way each time.
  std::sort(hits_.begin(), hits_.end(), [](const Hit& x, const Hit& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.collider->link_.serial < y.collider->link_.serial;
  });
  auto toHit = [](const Hit& h) {
    RaycastHit2D r;
    r.collider = h.collider;
    // Null for a collider standing on its own static body or kept as a loose trigger; the hit then
    // takes the collider's own transform.
    Rigidbody2D* rb = BodyOf(h.collider);
    r.rigidbody = rb;
    r.transform = rb ? rb->transform() : h.collider->transform();
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.distance;
    r.fraction = h.fraction;
    return r;
  };
  int written = 0;
  // With room for 8 and 3 hits, 3 are written and the other entries keep their old contents.
  if (results)
    for (; written < size && written < static_cast<int>(hits_.size()); ++written)
      results[written] = toHit(hits_[static_cast<size_t>(written)]);
  if (all) {
    all->clear();
    for (const Hit& h : hits_) all->push_back(toHit(h));
  }
  return written;
}

void PhysicsWorld::OverlapPoint(Vec2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& out,
                                bool firstOnly) {
  out.clear();
  if (!Finite(point)) {
    Debug::LogWarning("Physics2D.OverlapPoint: the point must be a number; nothing overlaps it.");
    return;
  }
  Sync();
  b2Vec2 p = B(point);
  auto holds = [&](Collider2D* c, const b2Shape* shape, const b2Transform& xf) {
    // `out` doubles as the list of colliders already found, so one with several pieces is added
    // once. The exact shape test comes last, since the box search only offers candidates.
    if (!c || !filter.Accepts(c) || std::find(out.begin(), out.end(), c) != out.end() || !shape->TestPoint(xf, p))
      return true;
    out.push_back(c);
    // Returning false ends the search.
    return !firstOnly;
  };
  QueryFn q([&](b2Fixture* f) { return holds(ColliderOf(f), f->GetShape(), f->GetBody()->GetTransform()); });
  world_->QueryAABB(&q, BoxAround(point, kPointBox));
  // Skipped once a first-only search has its answer, or a second collider would be appended.
  if (MayFind(filter, *loose_) && !(firstOnly && !out.empty()))
    loose_->Query(BoxAround(point, kPointBox), [&](const TriggerTree::Leaf& l) {
      return !Accepts(filter, l) || holds(l.collider, l.Shape(), l.xf);
    });
}

void PhysicsWorld::Overlap(const ShapePiece& area, const ContactFilter2D& filter, std::vector<Collider2D*>& out,
                           bool firstOnly) {
  out.clear();
  Sync();
  AnyShape shape(area);
  // The piece is already in world coordinates, so it is tested with no transform of its own.
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  shape.shape->ComputeAABB(&box, identity, 0);
  auto meets = [&](Collider2D* c, const b2Shape* other, const b2Transform& xf) {
    if (!c || !filter.Accepts(c) || std::find(out.begin(), out.end(), c) != out.end()) return true;
    Vec2 pa, pb;
    // Gaps up to kTouch count as meeting, so shapes that merely touch are found.
    if (Gap(shape.shape, identity, other, xf, pa, pb) > kTouch) return true;
    out.push_back(c);
    return !firstOnly;
  };
  QueryFn q([&](b2Fixture* f) { return meets(ColliderOf(f), f->GetShape(), f->GetBody()->GetTransform()); });
  world_->QueryAABB(&q, box);
  if (MayFind(filter, *loose_) && !(firstOnly && !out.empty()))
    loose_->Query(box, [&](const TriggerTree::Leaf& l) { return !Accepts(filter, l) || meets(l.collider, l.Shape(), l.xf); });
}

bool PhysicsWorld::ColliderContains(const Collider2D* c, Vec2 point) {
  if (!c || !Finite(point)) return false;
  Sync();
  bool inside = false;
  EachPiece(c, [&](const b2Shape* shape, const b2Transform& xf, const b2AABB&) {
    // Any one piece is enough, and once one holds the point the others are not tested. Neither
    // layers nor the trigger setting matter here.
    inside = inside || shape->TestPoint(xf, B(point));
  });
  return inside;
}

ColliderDistance2D PhysicsWorld::Distance(const Collider2D* a, const Collider2D* b) {
  ColliderDistance2D r;
  if (!a || !b || a == b) return r;
  Sync();
  // Compares every piece of `a` with every piece of `b` and keeps the closest pair's points.
  float best = Mathf::Infinity;
  EachPiece(a, [&](const b2Shape* sa, const b2Transform& xa, const b2AABB&) {
    EachPiece(b, [&](const b2Shape* sb, const b2Transform& xb, const b2AABB&) {
      Vec2 pa, pb;
      float gap = Gap(sa, xa, sb, xb, pa, pb);
      if (gap < best) {
        best = gap;
        r.pointA = pa;
        r.pointB = pb;
      }
    });
  });
  // Still infinite when either collider has no piece to measure; the result then stays at its
  // default.
  if (best == Mathf::Infinity) return r;
  r.isValid = true;
  r.isOverlapped = best <= kTouch;
  // Overlap is reported as distance 0 with a zero normal, not as a depth. Otherwise the normal
  // points from `a` to `b`: points (1, 0) and (4, 0) give distance 3 and normal (1, 0).
  r.distance = r.isOverlapped ? 0.f : best;
  r.normal = r.isOverlapped ? Vec2::Zero() : (r.pointB - r.pointA).Normalized();
  return r;
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b || a == b) return false;
  // There is no Sync here, so the answer reflects the recorded pairs and not later moves. KeyOf
  // orders the two ids, so the arguments may come in either order, and trigger pairs that nobody
  // hears count too.
  PairKey k = KeyOf(a, b);
  return solid_.count(k) > 0 || FindTrigger(k);
}

int PhysicsWorld::GetContacts(const Collider2D* c, Collider2D** results, int size) const {
  if (!c || !results || size <= 0) return 0;
  int n = 0;
  auto take = [&](const Pair& pair) {
    if (n >= size) return;
    // Picks the other end of a pair that includes `c`. Pairs without `c`, or whose other collider
    // is gone, give null and take no slot.
    Collider2D* other = pair.a.Get() == c ? pair.b.Get() : pair.b.Get() == c ? pair.a.Get() : nullptr;
    if (other) results[n++] = other;
  };
  // Solid contacts are taken first, so when `results` is short it is the trigger overlaps that get
  // left out first.
  for (const auto& [key, pair] : solid_) take(pair);
  for (const auto& [key, pair] : triggers_) take(pair);
  return n;
}

}  // namespace Engine::detail
