/*
 * Keeps a tree of 2D transforms with a separate z, storing local values and working out world
 * matrices only when they are read. Setters store a local value and call MarkDirty, which flags
 * the subtree and tells its watchers; worldMatrix later rebuilds what is dirty, parents first.
 * World setters convert into the parent's space and go through the local ones. SetParent relinks
 * the tree and can recompute the local values so that the object stays in place.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {
std::uint64_t changeCount = 0;
std::uint64_t hierarchyCount = 0;

// Scales first, then turns about z, then moves. With 90 degrees and scale (2, 1), the point (1, 0)
// lands on (0, 2) before the move.
Transform::Affine Local(Vec3 p, float degrees, Vec3 s) {
  float r = degrees * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p.x, p.y, p.z, s.z};
}

// Parent times child: the result applies L first, then P. Depth has no part in the rotation, so z
// only scales and adds.
Transform::Affine Compose(const Transform::Affine& P, const Transform::Affine& L) {
  return {P.a * L.a + P.b * L.c, P.a * L.b + P.b * L.d, P.c * L.a + P.d * L.c, P.c * L.b + P.d * L.d,
          P.a * L.tx + P.b * L.ty + P.tx, P.c * L.tx + P.d * L.ty + P.ty, P.z + L.z * P.zScale, P.zScale * L.zScale};
}
}  // namespace

// Takes the local values alone; the parent, children and watchers of the source are not carried
// over.
Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localScale_(other.localScale_), localEuler_(other.localEuler_) {}

Transform::Transform(Transform** room, std::uint32_t capacity) : children_(detail::LentRoom<Transform*>(room, capacity)) {
  // Reserved up front, so the first `capacity` children are added without the vector growing.
  children_.reserve(capacity);
}

std::uint64_t Transform::ChangeCount() { return changeCount; }
std::uint64_t Transform::HierarchyCount() { return hierarchyCount; }
void Transform::HierarchyChanged() { ++hierarchyCount; }

Transform::~Transform() {
  // Watches are not owned here. Clearing `watched` makes a later Unwatch return at once instead of
  // walking the list of a dead transform.
  for (detail::TransformWatch* w = watchers_; w; w = w->next) w->watched = nullptr;
}

void Transform::Watch(detail::TransformWatch* watch) {
  // A watch carries its own link, so it can be in one list at a time and must leave the old one
  // first.
  Unwatch(watch);
  watch->watched = this;
  watch->next = watchers_;
  watchers_ = watch;
}

void Transform::Unwatch(detail::TransformWatch* watch) {
  Transform* t = watch->watched;
  if (!t) return;
  for (detail::TransformWatch** at = &t->watchers_; *at; at = &(*at)->next)
    if (*at == watch) {
      *at = watch->next;
      break;
    }
  watch->watched = nullptr;
  watch->next = nullptr;
}

void Transform::NotifySubtree(std::uint8_t what) {
  for (detail::TransformWatch* w = watchers_; w;) {
    // Read before the call, because a watch that unwatches itself in the callback has its `next`
    // cleared.
    detail::TransformWatch* next = w->next;
    w->changed(w, what);
    w = next;
  }
  for (Transform* c : children_) c->NotifySubtree(what);
}

void Transform::MarkDirty() {
  // Counted before the early return, so the count also rises for a transform that was already
  // dirty. One setter on a parent with two leaf children adds 3.
  ++changeCount;
  // A dirty transform's whole subtree is dirty already, and every watcher in it has been told
  // since it last read its transform (reading a world value cleans the path up to the root).
  if (dirty_) return;
  dirty_ = true;
  for (detail::TransformWatch* w = watchers_; w;) {
    detail::TransformWatch* next = w->next;
    w->changed(w, detail::TransformWatch::kMoved);
    w = next;
  }
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  dirty_ = false;  // force the walk below even when already dirty
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  dirty_ = false;
  MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
  localEuler_.z = degrees;
  dirty_ = false;
  MarkDirty();
}
// All three angles are stored, but only z enters the matrix and rotation().
void Transform::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  dirty_ = false;
  MarkDirty();
}
void Transform::ResetLocal() {
  localPosition_ = {};
  localScale_ = {1, 1, 1};
  localEuler_ = {};
  dirty_ = false;
  MarkDirty();
}

const Transform::Affine& Transform::worldMatrix() const {
  if (dirty_) {
    Affine local = Local(localPosition_, localEuler_.z, localScale_);
    // The recursion cleans the ancestors first, so a clean transform never sits below a dirty one,
    // which MarkDirty's early return relies on. A child at (1, 0) under an unrotated parent at
    // (10, 0) with scale 2 ends up at (12, 0).
    world_ = parent_ ? Compose(parent_->worldMatrix(), local) : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  const Affine& m = worldMatrix();
  return {m.tx, m.ty, m.z};
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// A plain sum of the z angles up to the root, not wrapped: 200 under 200 gives 400.
float Transform::rotation() const {
  float r = localEuler_.z;
  for (Transform* t = parent_; t; t = t->parent_) r += t->localEuler_.z;
  return r;
}

void Transform::SetRotation(float degrees) { SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees); }

// Multiplies scales axis by axis and ignores rotation, so for a turned child under an unevenly
// scaled parent it differs from what the matrix does.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(s, t->localScale_);
  return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return worldMatrix().Apply(local); }

Vec3 Transform::InverseTransformPoint(Vec3 w) const {
  const Affine& m = worldMatrix();
  float det = m.a * m.d - m.b * m.c;
  // A flattened parent (a scale of 0 on x or y) has no inverse, so the result is the origin rather
  // than a division by zero. Otherwise, with scale 2 and translation (10, 0), the world point (14,
  // 6) gives (2, 3).
  if (std::fabs(det) < 1e-12f) return {0, 0, 0};
  float dx = w.x - m.tx, dy = w.y - m.ty;
  return {(m.d * dx - m.b * dy) / det, (-m.c * dx + m.a * dy) / det, m.zScale != 0 ? (w.z - m.z) / m.zScale : 0};
}

// Rotation only, so the length is kept; TransformVector applies scale as well, and neither adds
// the translation.
Vec3 Transform::TransformDirection(Vec3 v) const {
  float r = rotation() * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * v.x - sn * v.y, sn * v.x + cs * v.y, v.z};
}

Vec3 Transform::TransformVector(Vec3 v) const {
  const Affine& m = worldMatrix();
  return {m.a * v.x + m.b * v.y, m.c * v.x + m.d * v.y, v.z * m.zScale};
}

// Unlinks one side only: the child's `parent_` is left for the caller to set.
void Transform::RemoveChild(Transform* child) {
  ++hierarchyCount;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent == this || (parent && parent->IsChildOf(this))) {
    Debug::LogError("SetParent: a transform cannot become a child of itself or of its own descendant.");
    return;
  }
  // World values and the scene are read before any link changes, since afterwards they would be
  // worked out through the new parent.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  Scene* scene = gameObject()->scene();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  ++hierarchyCount;
  if (parent) {
    parent->children_.push_back(this);
  } else {
    // A transform that becomes a root keeps the scene it was in, or joins the active one if it had
    // none.
    gameObject()->scene_ = scene ? scene : World::Get().active;
  }
  if (worldPositionStays) {
    // Solves for the local values that give the old world ones: world x 12 under an unrotated
    // parent at 10 with scale 2 becomes local 1. Where the parent's scale is 0 on an axis, the
    // world scale is kept undivided. When the flag is false this is skipped and the object moves
    // with its new parent.
    Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    localEuler_.z = parent ? worldRot - parent->rotation() : worldRot;
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }
  dirty_ = false;
  MarkDirty();
  // Sent apart from MarkDirty, which stops at subtrees already dirty; a hierarchy change has to
  // reach every watcher below.
  NotifySubtree(detail::TransformWatch::kHierarchy);
  World::Get().RefreshActive(gameObject());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// For a child this is its place in the parent's list. Roots have no such list, so it counts the
// roots of the same scene that come earlier in the World's objects.
int Transform::GetSiblingIndex() const {
  if (!parent_) {
    int i = 0;
    Scene* s = gameObject()->scene();
    for (GameObject* go : World::Get().objects) {
      if (!go) continue;
      if (go == gameObject()) return i;
      if (!go->transform()->parent_ && go->scene() == s) ++i;
    }
    return 0;
  }
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // Clamped after the erase, when the list is one shorter: among 3 siblings, index 5 becomes 2,
  // the last place.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Walks one name per step through direct children, taking the first match in sibling order. "A/B"
// finds B under A; an empty path gives this transform, and a missing step gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name() == step) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachChildren() {
  // Walks a copy, because each SetParent removes the child from `children_`.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace Engine
