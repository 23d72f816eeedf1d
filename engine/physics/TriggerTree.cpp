#include "engine/physics/TriggerTree.h"

#include "engine/physics/Box2DGlue.h"

namespace Engine::detail {
namespace {

void Shape(TriggerTree::Leaf& leaf, const ShapePiece& piece) {
  switch (piece.kind) {
    case ShapePiece::Circle: leaf.shape.emplace<b2CircleShape>(); break;
    case ShapePiece::Edge: leaf.shape.emplace<b2EdgeShape>(); break;
    default: leaf.shape.emplace<b2PolygonShape>(); break;
  }
  std::visit([&](auto& shape) { Assign(&shape, piece); }, leaf.shape);
}

}  // namespace

std::int32_t TriggerTree::Add(Collider2D* c, const ShapePiece& piece, const b2Transform& xf) {
  Leaf leaf;
  leaf.collider = c;
  leaf.xf = xf;
  Shape(leaf, piece);
  leaf.Shape()->ComputeAABB(&leaf.box, xf, 0);
  std::int32_t id = tree_.CreateProxy(leaf.box, nullptr);
  if (static_cast<size_t>(id) >= leaves_.size()) leaves_.resize(static_cast<size_t>(id) + 1);
  leaves_[static_cast<size_t>(id)] = leaf;
  ++count_;
  return id;
}

void TriggerTree::Set(std::int32_t id, const ShapePiece& piece, const b2Transform& xf) {
  Leaf& leaf = leaves_[static_cast<size_t>(id)];
  b2Vec2 displacement = xf.p - leaf.xf.p;
  leaf.xf = xf;
  Shape(leaf, piece);
  leaf.Shape()->ComputeAABB(&leaf.box, xf, 0);
  tree_.MoveProxy(id, leaf.box, displacement);
}

void TriggerTree::Move(std::int32_t id, const b2Transform& xf) {
  Leaf& leaf = leaves_[static_cast<size_t>(id)];
  b2Vec2 displacement = xf.p - leaf.xf.p;
  leaf.xf = xf;
  leaf.Shape()->ComputeAABB(&leaf.box, xf, 0);
  // Leaves the tree alone while the box stays inside its fattened one, as Box2D's own does.
  tree_.MoveProxy(id, leaf.box, displacement);
}

void TriggerTree::Remove(std::int32_t id) {
  tree_.DestroyProxy(id);
  leaves_[static_cast<size_t>(id)].collider = nullptr;
  --count_;
}

}  // namespace Engine::detail
