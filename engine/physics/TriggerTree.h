#pragma once
// Engine internals: the triggers that hang on no body (soul pickups, hazard zones), kept in a
// tree of the physics world's own instead of Box2D's broad phase. Box2D would look for new pairs
// around every one of them that moved, each step, only for the contact filter to refuse every
// pair a trigger is in; here nothing looks around them. The world's trigger pass and its queries
// look in this tree beside Box2D's. Not for game code.
//
// A trigger is a chain of leaves, one per convex piece, named by its first leaf. What a query
// reads of a circle (its collider, layer, frame and shape) sits on the leaf's first cache line,
// so that passing over many pickups touches little else.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/Shapes.h"

namespace Engine {
class Collider2D;
}

namespace Engine::detail {

class TriggerTree {
 public:
  /// One convex piece of a trigger: its shape in the trigger's own frame, and where that frame
  /// stands.
  struct alignas(64) Leaf {
    Collider2D* collider = nullptr;
    std::int32_t next = -1;   // the trigger's next leaf
    std::int32_t proxy = -1;  // in the tree; -1 while the leaf is free
    std::int16_t layer = 0;   // the collider's layer, so that layer filters need nothing more
    ShapePiece::Kind kind = ShapePiece::Circle;
    b2Transform xf;
    b2CircleShape circle;
    b2AABB box;  // tight, around the shape where it stands
    b2PolygonShape polygon;
    b2EdgeShape edge;

    const b2Shape* Shape() const {
      if (kind == ShapePiece::Circle) return &circle;
      if (kind == ShapePiece::Edge) return &edge;
      return &polygon;
    }
  };

  TriggerTree() = default;
  TriggerTree(const TriggerTree&) = delete;
  TriggerTree& operator=(const TriggerTree&) = delete;

  /// Makes the chain `first` (-1: none yet) hold `pieces` of `c` standing at `xf`, reusing its
  /// leaves; returns the chain's first leaf (-1 when there are no pieces).
  std::int32_t Place(std::int32_t first, Collider2D* c, const std::vector<ShapePiece>& pieces, const b2Transform& xf,
                     int layer);
  /// Moves every leaf of a chain to `xf`, the shapes unchanged.
  void Move(std::int32_t first, const b2Transform& xf);
  void SetLayer(std::int32_t first, int layer);
  /// Frees every leaf of a chain.
  void Remove(std::int32_t first);
  const Leaf& leaf(std::int32_t id) const { return leaves_[static_cast<size_t>(id)]; }
  /// The layers (as bits) some leaf is on: a query whose layers miss them all skips the tree.
  std::uint32_t layers() const { return layers_; }

  /// Calls `fn(leaf)` for each leaf of a chain.
  template <class F>
  void Each(std::int32_t first, F&& fn) const {
    for (std::int32_t id = first; id >= 0; id = leaf(id).next) fn(leaf(id));
  }
  /// Calls `fn(leaf)` for each leaf whose box may meet `box`; stops when `fn` returns false.
  template <class F>
  void Query(const b2AABB& box, F&& fn) const;
  /// Calls `fn(leaf, point, normal, fraction)` for each leaf the segment from `p1` to `p2`
  /// crosses, in no particular order; `fn` answers as a b2RayCastCallback does (-1 to ignore the
  /// hit, 0 to stop, else the fraction to cut the segment to).
  template <class F>
  void RayCast(const b2Vec2& p1, const b2Vec2& p2, F&& fn) const;

 private:
  std::int32_t Add(Collider2D* c, const ShapePiece& piece, const b2Transform& xf, int layer);
  void Shape(Leaf& leaf, const ShapePiece& piece, const b2Transform& xf);
  void Count(int layer, int delta);

  b2DynamicTree tree_;
  std::vector<Leaf> leaves_;
  std::vector<std::int32_t> free_;
  int count_ = 0;
  std::array<int, 32> perLayer_{};  // leaves on each layer
  std::uint32_t layers_ = 0;
};

template <class F>
void TriggerTree::Query(const b2AABB& box, F&& fn) const {
  if (count_ == 0) return;
  struct Callback {
    const TriggerTree* self;
    F* fn;
    bool QueryCallback(std::int32_t proxy) {
      auto id = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(self->tree_.GetUserData(proxy)));
      return (*fn)(self->leaf(id));
    }
  } callback{this, &fn};
  tree_.Query(&callback, box);
}

template <class F>
void TriggerTree::RayCast(const b2Vec2& p1, const b2Vec2& p2, F&& fn) const {
  if (count_ == 0) return;
  struct Callback {
    const TriggerTree* self;
    F* fn;
    float RayCastCallback(const b2RayCastInput& input, std::int32_t proxy) {
      auto id = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(self->tree_.GetUserData(proxy)));
      const Leaf& l = self->leaf(id);
      b2RayCastOutput out;
      if (!l.Shape()->RayCast(&out, input, l.xf, 0)) return input.maxFraction;
      b2Vec2 point = (1.f - out.fraction) * input.p1 + out.fraction * input.p2;
      return (*fn)(l, point, out.normal, out.fraction);
    }
  } callback{this, &fn};
  b2RayCastInput input;
  input.p1 = p1;
  input.p2 = p2;
  input.maxFraction = 1;
  tree_.RayCast(&callback, input);
}

}  // namespace Engine::detail
