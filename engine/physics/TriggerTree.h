#pragma once
// Engine internals: the triggers that hang on no body (soul pickups, hazard zones), kept in a
// tree of the physics world's own instead of Box2D's broad phase. Box2D would look for new pairs
// around every one of them that moved, each step, only for the contact filter to refuse every
// pair a trigger is in; here nothing looks around them. The world's trigger pass and its queries
// look in this tree beside Box2D's. Not for game code.

#include <box2d/box2d.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/physics/Shapes.h"

namespace Engine {
class Collider2D;
}

namespace Engine::detail {

class TriggerTree {
 public:
  /// One convex piece of a trigger: its shape in the trigger's own frame, where that frame
  /// stands, and the tight box around it there.
  struct Leaf {
    Collider2D* collider = nullptr;
    b2Transform xf;
    b2AABB box;
    std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape> shape;

    const b2Shape* Shape() const {
      return std::visit([](const auto& s) -> const b2Shape* { return &s; }, shape);
    }
  };

  TriggerTree() = default;
  TriggerTree(const TriggerTree&) = delete;
  TriggerTree& operator=(const TriggerTree&) = delete;

  /// Adds a piece of `c` standing at `xf`; returns the id of its leaf.
  std::int32_t Add(Collider2D* c, const ShapePiece& piece, const b2Transform& xf);
  /// Gives a leaf a new shape and frame.
  void Set(std::int32_t id, const ShapePiece& piece, const b2Transform& xf);
  /// Moves a leaf's frame to `xf`, its shape unchanged.
  void Move(std::int32_t id, const b2Transform& xf);
  void Remove(std::int32_t id);
  const Leaf& leaf(std::int32_t id) const { return leaves_[static_cast<size_t>(id)]; }
  bool empty() const { return count_ == 0; }

  /// Calls `fn(leaf)` for each leaf whose box may meet `box`; stops when `fn` returns false.
  template <class F>
  void Query(const b2AABB& box, F&& fn) const;
  /// Calls `fn(leaf, point, normal, fraction)` for each leaf the segment from `p1` to `p2`
  /// crosses, in no particular order; `fn` answers as a b2RayCastCallback does (-1 to ignore the
  /// hit, 0 to stop, else the fraction to cut the segment to).
  template <class F>
  void RayCast(const b2Vec2& p1, const b2Vec2& p2, F&& fn) const;

 private:
  b2DynamicTree tree_;
  std::vector<Leaf> leaves_;  // by leaf id (the tree's proxy id)
  int count_ = 0;
};

template <class F>
void TriggerTree::Query(const b2AABB& box, F&& fn) const {
  if (count_ == 0) return;
  struct Callback {
    const TriggerTree* self;
    F* fn;
    bool QueryCallback(std::int32_t id) { return (*fn)(self->leaf(id)); }
  } callback{this, &fn};
  tree_.Query(&callback, box);
}

template <class F>
void TriggerTree::RayCast(const b2Vec2& p1, const b2Vec2& p2, F&& fn) const {
  if (count_ == 0) return;
  struct Callback {
    const TriggerTree* self;
    F* fn;
    float RayCastCallback(const b2RayCastInput& input, std::int32_t id) {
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
