/*
 * Keeps triggers as leaves in a vector, with a Box2D dynamic tree over their boxes for lookup.
 * Placing a trigger walks its chain, reshaping the leaves it has and adding or freeing the
 * difference; moving it or changing its layer edits the leaves in place. Freed slots are handed
 * out again, so a chain's first index holds until that chain is removed or placed with no pieces.
 */
#include "engine/physics/TriggerTree.h"

#include "engine/physics/Box2DGlue.h"

namespace Engine::detail {

// The layer's bit in layers_ is set while its tally is above zero: with two leaves on layer 3, the
// bit of value 8 stays until the second one leaves. A layer outside 0 to 31 is not tallied.
void TriggerTree::Count(int layer, int delta) {
  if (layer < 0 || layer >= 32) return;
  int& n = perLayer_[static_cast<size_t>(layer)];
  n += delta;
  std::uint32_t bit = 1u << static_cast<unsigned>(layer);
  layers_ = n > 0 ? (layers_ | bit) : (layers_ & ~bit);
}

void TriggerTree::Shape(Leaf& leaf, const ShapePiece& piece, const b2Transform& xf) {
  leaf.kind = piece.kind;
  leaf.xf = xf;
  switch (piece.kind) {
    case ShapePiece::Circle: Assign(&leaf.circle, piece); break;
    case ShapePiece::Edge: Assign(&leaf.edge, piece); break;
    default: Assign(&leaf.polygon, piece); break;
  }
  leaf.Shape()->ComputeAABB(&leaf.box, xf, 0);
}

std::int32_t TriggerTree::Add(Collider2D* c, const ShapePiece& piece, const b2Transform& xf, int layer) {
  std::int32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<std::int32_t>(leaves_.size());
    leaves_.emplace_back();
  }
  Leaf& leaf = leaves_[static_cast<size_t>(id)];
  leaf.collider = c;
  leaf.next = -1;
  leaf.layer = static_cast<std::int16_t>(layer);
  Count(layer, +1);
  Shape(leaf, piece, xf);
  // The tree stores the leaf's index, not its address, because leaves_ may reallocate as it grows.
  leaf.proxy = tree_.CreateProxy(leaf.box, reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
  ++count_;
  return id;
}

std::int32_t TriggerTree::Place(std::int32_t first, Collider2D* c, const std::vector<ShapePiece>& pieces,
                                const b2Transform& xf, int layer) {
  // The chain's leaves take the pieces in order; missing ones are added, spare ones freed.
  std::int32_t head = first, prev = -1, id = first;
  for (const ShapePiece& piece : pieces) {
    if (id < 0) {
      id = Add(c, piece, xf, layer);
      if (prev < 0) head = id;
      else leaves_[static_cast<size_t>(prev)].next = id;
    } else {
      Leaf& leaf = leaves_[static_cast<size_t>(id)];
      // Taken before Shape overwrites leaf.xf, or it would come out as zero.
      b2Vec2 displacement = xf.p - leaf.xf.p;
      Count(leaf.layer, -1);
      Count(layer, +1);
      leaf.layer = static_cast<std::int16_t>(layer);
      Shape(leaf, piece, xf);
      tree_.MoveProxy(leaf.proxy, leaf.box, displacement);
    }
    prev = id;
    id = leaves_[static_cast<size_t>(id)].next;
  }
  if (prev < 0) head = -1;
  else leaves_[static_cast<size_t>(prev)].next = -1;
  // With three leaves and one piece, id is now the second leaf and the last two are freed; with
  // none to spare it is -1 and nothing happens.
  Remove(id);
  return head;
}

void TriggerTree::Move(std::int32_t first, const b2Transform& xf) {
  for (std::int32_t id = first; id >= 0;) {
    Leaf& leaf = leaves_[static_cast<size_t>(id)];
    b2Vec2 displacement = xf.p - leaf.xf.p;
    leaf.xf = xf;
    leaf.Shape()->ComputeAABB(&leaf.box, xf, 0);
    // Leaves the tree alone while the box stays inside its fattened one, as Box2D's own does.
    tree_.MoveProxy(leaf.proxy, leaf.box, displacement);
    id = leaf.next;
  }
}

void TriggerTree::SetLayer(std::int32_t first, int layer) {
  for (std::int32_t id = first; id >= 0; id = leaves_[static_cast<size_t>(id)].next) {
    Leaf& leaf = leaves_[static_cast<size_t>(id)];
    Count(leaf.layer, -1);
    Count(layer, +1);
    leaf.layer = static_cast<std::int16_t>(layer);
  }
}

void TriggerTree::Remove(std::int32_t first) {
  for (std::int32_t id = first; id >= 0;) {
    Leaf& leaf = leaves_[static_cast<size_t>(id)];
    tree_.DestroyProxy(leaf.proxy);
    Count(leaf.layer, -1);
    leaf.proxy = -1;
    leaf.collider = nullptr;
    // Read before the link is cleared, or the walk would stop after one leaf.
    std::int32_t next = leaf.next;
    leaf.next = -1;
    free_.push_back(id);
    --count_;
    id = next;
  }
}

}  // namespace Engine::detail
