#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Box2DGlue.h"

namespace Engine::detail {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

struct Pose {
  Vec2 p;
  float deg = 0;
};
Pose PoseOf(const Transform* t) {
  Vec3 p = t->position();
  return {{p.x, p.y}, t->rotation()};
}
b2Transform XfOf(Vec2 p, float deg) { return {B(p), b2Rot(deg * Mathf::Deg2Rad)}; }

// `m` seen from a body standing at `pose`.
Transform::Affine Relative(const Pose& pose, const Transform::Affine& m) {
  float r = pose.deg * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  Transform::Affine o;
  o.a = cs * m.a + sn * m.c;
  o.b = cs * m.b + sn * m.d;
  o.c = -sn * m.a + cs * m.c;
  o.d = -sn * m.b + cs * m.d;
  float dx = m.tx - pose.p.x, dy = m.ty - pose.p.y;
  o.tx = cs * dx + sn * dy;
  o.ty = -sn * dx + cs * dy;
  return o;
}

// Float noise from recomposing transforms must not rebuild fixtures every step.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * (1.f + std::fabs(a)); }
bool SameGeometry(const Transform::Affine& x, const Transform::Affine& y) {
  return Near(x.a, y.a) && Near(x.b, y.b) && Near(x.c, y.c) && Near(x.d, y.d) && Near(x.tx, y.tx) && Near(x.ty, y.ty);
}

b2BodyType TypeOf(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

b2Shape::Type ShapeTypeOf(ShapePiece::Kind k) {
  switch (k) {
    case ShapePiece::Circle: return b2Shape::e_circle;
    case ShapePiece::Edge: return b2Shape::e_edge;
    default: return b2Shape::e_polygon;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

PhysicsWorld::PhysicsWorld() { meet_.fill(~0u); }

PhysicsWorld& PhysicsWorld::Get() {
  // Never freed: scene objects may still hold fixtures while statics are torn down at exit.
  static PhysicsWorld* instance = new PhysicsWorld();
  if (!instance->registered_) {
    Application::AddSystem(instance);
    instance->registered_ = true;
  }
  if (!instance->world_) instance->CreateWorld();
  return *instance;
}

void PhysicsWorld::CreateWorld() {
  world_ = std::make_unique<b2World>(B(gravity_));
  world_->SetContactListener(this);
  world_->SetContactFilter(this);
  // A sleeping body would miss a static collider moved into it; the game has few bodies.
  world_->SetAllowSleeping(false);
  loose_ = std::make_unique<TriggerTree>();
}

void PhysicsWorld::OnReset() {
  // Every object is gone by now, and with it every fixture and body.
  pending_.clear();
  delivering_.clear();
  receivers_.clear();
  solid_.clear();
  triggers_.clear();
  colliders_.clear();
  colliderHoles_ = 0;
  liveTriggers_ = 0;
  bodies_.clear();
  queuedColliders_.clear();
  queuedBodies_.clear();
  refresh_.clear();
  found_.clear();
  hits_.clear();
  world_.reset();
  loose_.reset();
  gravity_ = {};
  meet_.fill(~0u);
  nextSerial_ = 1;
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider2D* a, const Collider2D* b) {
  std::uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

void PhysicsWorld::SetGravity(Vec2 g) {
  gravity_ = g;
  if (world_) world_->SetGravity(B(g));
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (meet_[static_cast<size_t>(a)] >> static_cast<unsigned>(b)) & 1u;
}

void PhysicsWorld::SetLayersMeet(int a, int b, bool meet) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    Debug::LogWarning("Physics2D.IgnoreLayerCollision: layers are 0 to 31.");
    return;
  }
  auto set = [meet](std::uint32_t& row, int bit) {
    std::uint32_t m = 1u << static_cast<unsigned>(bit);
    row = meet ? (row | m) : (row & ~m);
  };
  set(meet_[static_cast<size_t>(a)], b);
  set(meet_[static_cast<size_t>(b)], a);
  RefilterAll();
}

void PhysicsWorld::RefilterAll() {
  for (Collider2D* c : colliders_)
    if (c)
      for (b2Fixture* f : c->link_.fixtures) f->Refilter();
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddCollider(Collider2D* c) {
  ColliderLink& L = c->link_;
  if (L.registered) return;
  L.registered = true;
  L.serial = nextSerial_++;
  L.shapeDirty = true;
  L.rebody = true;
  L.layer = c->gameObject()->layer();
  L.index = static_cast<std::int32_t>(colliders_.size());
  colliders_.push_back(c);
  L.countedTrigger = c->isTrigger_;
  liveTriggers_ += L.countedTrigger;
  L.watch.changed = &PhysicsWorld::ColliderWatch;
  L.watch.owner = c;
  c->transform()->Watch(&L.watch);
  QueueCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  ColliderLink& L = c->link_;
  if (!L.registered) return;
  Detach(c);
  DropTriggerPairs(c);
  Transform::Unwatch(&L.watch);
  if (L.queued >= 0) queuedColliders_[static_cast<size_t>(L.queued)] = nullptr;
  L.queued = -1;
  if (L.index >= 0) {
    colliders_[static_cast<size_t>(L.index)] = nullptr;
    ++colliderHoles_;
  }
  L.index = -1;
  liveTriggers_ -= L.countedTrigger;
  L.countedTrigger = false;
  L.registered = false;
}

void PhysicsWorld::CompactColliders() {
  if (colliderHoles_ == 0) return;
  size_t out = 0;
  for (Collider2D* c : colliders_) {
    if (!c) continue;
    c->link_.index = static_cast<std::int32_t>(out);
    colliders_[out++] = c;
  }
  colliders_.resize(out);
  colliderHoles_ = 0;
}

void PhysicsWorld::QueueCollider(Collider2D* c) {
  ColliderLink& L = c->link_;
  if (L.queued >= 0 || !L.registered) return;
  L.queued = static_cast<std::int32_t>(queuedColliders_.size());
  queuedColliders_.push_back(c);
}

void PhysicsWorld::QueueBody(Rigidbody2D* rb) {
  auto& L = rb->link_;
  if (L.queued >= 0 || !L.body) return;
  L.queued = static_cast<std::int32_t>(queuedBodies_.size());
  queuedBodies_.push_back(rb);
}

void PhysicsWorld::ColliderWatch(TransformWatch* watch, std::uint8_t what) {
  auto* c = static_cast<Collider2D*>(watch->owner);
  if (what & TransformWatch::kHierarchy) c->link_.rebody = true;
  Get().QueueCollider(c);
}

void PhysicsWorld::BodyWatch(TransformWatch* watch, std::uint8_t) {
  Get().QueueBody(static_cast<Rigidbody2D*>(watch->owner));
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  auto& L = rb->link_;
  if (L.body) return;
  Pose pose = PoseOf(rb->transform());
  b2BodyDef def;
  def.type = TypeOf(rb->bodyType_);
  def.position = B(pose.p);
  def.angle = pose.deg * Mathf::Deg2Rad;
  def.linearVelocity = B(rb->velocity_);
  def.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
  def.linearDamping = rb->drag_;
  def.angularDamping = rb->angularDrag_;
  def.fixedRotation = rb->freezeRotation_;
  def.gravityScale = rb->gravityScale_;
  def.enabled = rb->simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  L.body = world_->CreateBody(&def);
  L.writtenPos = pose.p;
  L.writtenRot = pose.deg;
  L.simPos = V(L.body->GetPosition());
  L.simAngle = L.body->GetAngle();
  L.moving = false;
  bodies_.push_back(rb);
  L.watch.changed = &PhysicsWorld::BodyWatch;
  L.watch.owner = rb;
  rb->transform()->Watch(&L.watch);
  // The colliders at and below it may hang on it from now on.
  rb->transform()->NotifySubtree(TransformWatch::kHierarchy);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  auto& L = rb->link_;
  if (!L.body) return;
  // Re-enabling carries on with the motion the body had.
  rb->velocity_ = V(L.body->GetLinearVelocity());
  rb->angularVelocity_ = L.body->GetAngularVelocity() * Mathf::Rad2Deg;
  // Its colliders look for another body (or stand on their own) at the next sync.
  std::vector<Collider2D*> attached;
  attached.swap(L.attached);
  for (Collider2D* c : attached) {
    Detach(c);
    c->link_.rebody = true;
    QueueCollider(c);
  }
  attached.clear();
  L.attached.swap(attached);  // keeps the list's storage for the next time
  Transform::Unwatch(&L.watch);
  if (L.queued >= 0) queuedBodies_[static_cast<size_t>(L.queued)] = nullptr;
  L.queued = -1;
  world_->DestroyBody(L.body);
  L.body = nullptr;
  L.moving = false;
  std::erase(bodies_, rb);
}

void PhysicsWorld::ShapeChanged(Collider2D* c) {
  ColliderLink& L = c->link_;
  if (L.countedTrigger != c->isTrigger_) {
    liveTriggers_ += c->isTrigger_ ? 1 : -1;
    L.countedTrigger = c->isTrigger_;
  }
  L.shapeDirty = true;
  QueueCollider(c);
}

void PhysicsWorld::ApplySettings(Rigidbody2D* rb) {
  b2Body* b = rb->link_.body;
  if (!b) return;
  if (world_->IsLocked()) {
    Debug::LogError("Rigidbody2D settings cannot change during the physics step.");
    return;
  }
  b2BodyType type = TypeOf(rb->bodyType_);
  if (b->GetType() != type) b->SetType(type);
  b->SetLinearDamping(rb->drag_);
  b->SetAngularDamping(rb->angularDrag_);
  b->SetGravityScale(rb->gravityScale_);
  b->SetFixedRotation(rb->freezeRotation_);
  if (b->IsEnabled() != rb->simulated_) b->SetEnabled(rb->simulated_);
  RefreshMass(rb);
}

void PhysicsWorld::RefreshMass(Rigidbody2D* rb) {
  b2Body* b = rb->link_.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // The body weighs `mass` whatever its shapes; their layout only decides the centre and inertia.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  float m = std::max(rb->mass_, 1e-4f);
  if (md.mass > 0) {
    md.I *= m / md.mass;
    md.mass = m;
  } else {
    md.mass = m;
    md.center.SetZero();
    md.I = 0;
  }
  b->SetMassData(&md);
}

// ---------------------------------------------------------------------------------------------
// Keeping bodies and fixtures where the transforms are

Rigidbody2D* PhysicsWorld::FindBody(const Collider2D* c) const {
  // Live bodies watch their transforms: the nearest watcher that is a body is the one.
  for (const Transform* t = c->transform(); t; t = t->parent())
    for (const TransformWatch* w = t->watchers(); w; w = w->next)
      if (w->changed == &PhysicsWorld::BodyWatch) {
        auto* rb = static_cast<Rigidbody2D*>(w->owner);
        if (rb->isActiveAndEnabled() && rb->link_.body) return rb;
      }
  return nullptr;
}

void PhysicsWorld::Attach(Collider2D* c, Rigidbody2D* rb) {
  ColliderLink& L = c->link_;
  if (rb) {
    L.body = rb->link_.body;
    L.ownsBody = false;
    L.rigidbody = rb;
    rb->link_.attached.push_back(c);
  } else {
    Pose pose = PoseOf(c->transform());
    if (c->isTrigger_) {
      // Box2D would only search for pairs around it that its filter refuses.
      L.loose = true;
    } else {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = B(pose.p);
      def.angle = pose.deg * Mathf::Deg2Rad;
      L.body = world_->CreateBody(&def);
      L.ownsBody = true;
    }
    L.rigidbody.Reset();
    L.bodyPos = pose.p;
    L.bodyRot = pose.deg;
  }
  L.isBuilt = false;
}

void PhysicsWorld::Detach(Collider2D* c) {
  ColliderLink& L = c->link_;
  if (L.body) {
    // Box2D reports the end of every touching contact of these fixtures as they go.
    for (b2Fixture* f : L.fixtures) L.body->DestroyFixture(f);
    if (L.ownsBody) {
      world_->DestroyBody(L.body);
    } else if (Rigidbody2D* rb = L.rigidbody.Get()) {
      std::erase(rb->link_.attached, c);
      RefreshMass(rb);
    }
  }
  loose_->Remove(L.leaves);
  L.leaves = -1;
  L.fixtures.clear();
  L.body = nullptr;
  L.ownsBody = false;
  L.loose = false;
  L.rigidbody.Reset();
  L.isBuilt = false;
}

void PhysicsWorld::Sync() {
  if (!world_ || world_->IsLocked()) return;
  CompactColliders();
  if (queuedBodies_.empty() && queuedColliders_.empty()) return;
  // Bodies first: a collider on a body is placed relative to where its body now stands.
  for (size_t i = 0; i < queuedBodies_.size(); ++i)
    if (Rigidbody2D* rb = queuedBodies_[i]) {
      rb->link_.queued = -1;
      SyncBodyPose(rb);
    }
  queuedBodies_.clear();
  refresh_.clear();
  constexpr size_t kAhead = 4;  // colliders lie wherever the heap put them: ask ahead
  for (size_t i = 0; i < queuedColliders_.size(); ++i) {
    if (i + kAhead < queuedColliders_.size() && queuedColliders_[i + kAhead])
      __builtin_prefetch(&queuedColliders_[i + kAhead]->link_);
    if (Collider2D* c = queuedColliders_[i]) {
      c->link_.queued = -1;
      SyncCollider(c);
    }
  }
  queuedColliders_.clear();
  // Shapes edited in place reach the broad phase when their body is put where it already is.
  for (b2Body* b : refresh_) b->SetTransform(b->GetPosition(), b->GetAngle());
}

void PhysicsWorld::SyncBodyPose(Rigidbody2D* rb) {
  auto& L = rb->link_;
  if (!L.body) return;
  Pose pose = PoseOf(rb->transform());
  if (pose.p == L.writtenPos && pose.deg == L.writtenRot) return;
  L.body->SetTransform(B(pose.p), pose.deg * Mathf::Deg2Rad);
  L.writtenPos = pose.p;
  L.writtenRot = pose.deg;
  L.simPos = V(L.body->GetPosition());
  L.simAngle = L.body->GetAngle();
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
  ColliderLink& L = c->link_;
  // Re-parenting and bodies coming and going change which body a collider hangs on; without
  // one, turning into a trigger or out of one changes where it lives.
  bool attached = L.body || L.loose;
  bool onBody = L.body && !L.ownsBody;
  Rigidbody2D* have = onBody ? L.rigidbody.Get() : nullptr;
  Rigidbody2D* want = L.rebody || !attached || (onBody && !have) ? FindBody(c) : have;
  L.rebody = false;
  if (!attached || want != have || (!want && L.loose != c->isTrigger_)) {
    Detach(c);
    Attach(c, want);
  }
  Pose pose = want ? PoseOf(want->transform()) : PoseOf(c->transform());
  bool moved = !want && (pose.p != L.bodyPos || pose.deg != L.bodyRot);
  if (moved) {
    if (L.ownsBody) L.body->SetTransform(B(pose.p), pose.deg * Mathf::Deg2Rad);
    L.bodyPos = pose.p;
    L.bodyRot = pose.deg;
  }
  Transform::Affine rel = Relative(pose, c->transform()->worldMatrix());
  if (!L.isBuilt || L.shapeDirty || !SameGeometry(rel, L.built)) {
    Rebuild(c, rel);
  } else if (moved && L.loose) {
    loose_->Move(L.leaves, XfOf(pose.p, pose.deg));
  }
  CheckLayer(c);
}

void PhysicsWorld::CheckLayer(Collider2D* c) {
  int layer = c->gameObject()->layer();
  if (layer == c->link_.layer) return;
  c->link_.layer = layer;
  for (b2Fixture* f : c->link_.fixtures) f->Refilter();
  loose_->SetLayer(c->link_.leaves, layer);
}

void PhysicsWorld::Rebuild(Collider2D* c, const Transform::Affine& rel) {
  ColliderLink& L = c->link_;
  pieces_.clear();
  c->BuildShapes(rel, pieces_);
  if (L.loose) {
    PlaceLeaves(c);
    L.built = rel;
    L.isBuilt = true;
    L.shapeDirty = false;
    return;
  }
  bool sameLayout = pieces_.size() == L.fixtures.size();
  for (size_t i = 0; sameLayout && i < pieces_.size(); ++i)
    sameLayout = L.fixtures[i]->GetType() == ShapeTypeOf(pieces_[i].kind);
  if (sameLayout) {
    // Edited in place, so contacts (and the enter/exit callbacks) survive a scale animation.
    for (size_t i = 0; i < pieces_.size(); ++i) Assign(L.fixtures[i]->GetShape(), pieces_[i]);
    if (!pieces_.empty() && std::find(refresh_.begin(), refresh_.end(), L.body) == refresh_.end())
      refresh_.push_back(L.body);
  } else {
    for (b2Fixture* f : L.fixtures) L.body->DestroyFixture(f);
    L.fixtures.clear();
    for (const ShapePiece& piece : pieces_) {
      AnyShape shape(piece);
      b2FixtureDef def;
      def.shape = shape.shape;
      def.density = 1;
      def.friction = 0.4f;
      def.restitution = 0;
      def.isSensor = c->isTrigger_;
      def.userData.pointer = reinterpret_cast<uintptr_t>(c);
      L.fixtures.push_back(L.body->CreateFixture(&def));
    }
  }
  for (b2Fixture* f : L.fixtures)
    if (f->IsSensor() != c->isTrigger_) {
      f->SetSensor(c->isTrigger_);
      f->Refilter();
    }
  L.built = rel;
  L.isBuilt = true;
  L.shapeDirty = false;
  if (!L.ownsBody)
    if (Rigidbody2D* rb = L.rigidbody.Get()) RefreshMass(rb);
}

void PhysicsWorld::PlaceLeaves(Collider2D* c) {
  ColliderLink& L = c->link_;
  L.leaves = loose_->Place(L.leaves, c, pieces_, XfOf(L.bodyPos, L.bodyRot), L.layer);
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::OnPhysicsStep(float dt) {
  if (colliders_.empty() && bodies_.empty()) return;
  Sync();
  ApplyMoves(dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  WriteBack();
  FindTriggers();
}

void PhysicsWorld::ApplyMoves(float dt) {
  for (Rigidbody2D* rb : bodies_) {
    auto& L = rb->link_;
    if (!L.moving) continue;
    if (L.body->GetType() == b2_staticBody) {
      L.body->SetTransform(B(L.moveTarget), L.body->GetAngle());
      continue;
    }
    // Swept there by velocity, so a dynamic body stops at what it hits and pushes what it meets.
    L.keptVelocity = V(L.body->GetLinearVelocity());
    L.body->SetLinearVelocity(B((L.moveTarget - V(L.body->GetPosition())) / dt));
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    auto& L = rb->link_;
    if (L.moving) {
      L.moving = false;
      if (L.body->GetType() == b2_kinematicBody) L.body->SetTransform(B(L.moveTarget), L.body->GetAngle());
      if (L.body->GetType() != b2_staticBody) L.body->SetLinearVelocity(B(L.keptVelocity));
    }
    Vec2 p = V(L.body->GetPosition());
    float a = L.body->GetAngle();
    if (p == L.simPos && a == L.simAngle) continue;
    Transform* t = rb->transform();
    t->SetPosition({p.x, p.y, t->position().z});
    if (a != L.simAngle) t->SetRotation(a * Mathf::Rad2Deg);
    Pose now = PoseOf(t);
    L.writtenPos = now.p;
    L.writtenRot = now.deg;
    L.simPos = p;
    L.simAngle = a;
  }
}

void PhysicsWorld::FindTriggers() {
  found_.clear();
  // Two colliders that cannot move never meet, so every meeting has a fixture on a body that
  // moves: the search starts from those alone, and still triggers (the soul pickups, however
  // many) cost nothing until something that moves comes near.
  for (size_t i = 0; liveTriggers_ > 0 && i < bodies_.size(); ++i) {
    b2Body* body = bodies_[i]->link_.body;
    if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* self = ColliderOf(f);
      if (!self) continue;
      int selfLayer = self->gameObject()->layer();
      auto meet = [&](Collider2D* o, int layer, const b2Shape* shape, const b2Transform& xf) {
        if (!LayersMeet(selfLayer, layer)) return true;
        Vec2 pa, pb;
        if (Gap(f->GetShape(), body->GetTransform(), shape, xf, pa, pb) > kTouch) return true;
        PairKey k = KeyOf(self, o);
        Pair p;
        p.a = k.lo == self->GetInstanceID() ? self : o;
        p.b = k.lo == self->GetInstanceID() ? o : self;
        // A pair that no one hears is kept (what touches what stays known) but sends nothing:
        // the soul pickups over the hero, however many, cost no calls.
        p.heard = HearsTriggers(self) || HearsTriggers(o);
        found_.emplace_back(k, p);
        return true;
      };
      QueryFn q([&](b2Fixture* g) {
        if (!f->IsSensor() && !g->IsSensor()) return true;
        Collider2D* o = ColliderOf(g);
        if (!o || o == self || g->GetBody() == body) return true;
        return meet(o, o->gameObject()->layer(), g->GetShape(), g->GetBody()->GetTransform());
      });
      world_->QueryAABB(&q, f->GetAABB(0));
      // The leaves carry their layers: the pickups around the hero are passed over on them alone.
      loose_->Query(f->GetAABB(0),
                    [&](const TriggerTree::Leaf& l) { return meet(l.collider, l.layer, l.Shape(), l.xf); });
    }
  }
  std::sort(found_.begin(), found_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  found_.erase(std::unique(found_.begin(), found_.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
               found_.end());

  // Both lists are sorted by key: one merge walk tells entries, stays and exits apart.
  auto before = triggers_.begin();
  for (auto& [key, pair] : found_) {
    while (before != triggers_.end() && before->first < key) {
      if (before->second.heard) QueueEvent(Event::TriggerExit, before->second.a, before->second.b);
      ++before;
    }
    bool stays = before != triggers_.end() && before->first == key;
    if (stays) ++before;
    if (pair.heard) QueueEvent(stays ? Event::TriggerStay : Event::TriggerEnter, pair.a, pair.b);
  }
  for (; before != triggers_.end(); ++before) {
    if (before->second.heard) QueueEvent(Event::TriggerExit, before->second.a, before->second.b);
  }
  triggers_.swap(found_);
  found_.clear();
}

void PhysicsWorld::QueueEvent(Event::Kind kind, const Handle<Collider2D>& a, const Handle<Collider2D>& b) {
  Event e;
  e.kind = kind;
  e.a = a;
  e.b = b;
  pending_.push_back(e);
}

const PhysicsWorld::Pair* PhysicsWorld::FindTrigger(const PairKey& key) const {
  auto it = std::lower_bound(triggers_.begin(), triggers_.end(), key,
                             [](const auto& entry, const PairKey& k) { return entry.first < k; });
  return it != triggers_.end() && it->first == key ? &it->second : nullptr;
}

void PhysicsWorld::DropTriggerPairs(const Collider2D* c) {
  // By the key, which holds both ids: the pairs are read in a row, without looking up handles.
  std::uint64_t id = c->GetInstanceID();
  std::erase_if(triggers_, [&](const auto& entry) {
    if (entry.first.lo != id && entry.first.hi != id) return false;
    const Pair& p = entry.second;
    if (p.heard) QueueEvent(Event::TriggerExit, p.a, p.b);
    return true;
  });
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b || a == b) return;
  PairKey key = KeyOf(a, b);
  Pair& pair = solid_[key];
  // Colliders made of several fixtures meet once, however many of their pieces touch.
  if (pair.count++ > 0) return;
  float flip = 1;
  if (a->GetInstanceID() != key.lo) {
    std::swap(a, b);
    std::swap(fa, fb);
    flip = -1;
  }
  pair.a = a;
  pair.b = b;
  Event e;
  e.kind = Event::CollisionEnter;
  e.a = a;
  e.b = b;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  e.normal = V(wm.normal) * flip;
  e.points = std::min(contact->GetManifold()->pointCount, 2);
  for (int i = 0; i < e.points; ++i) {
    e.point[static_cast<size_t>(i)] = V(wm.points[i]);
    e.separation[static_cast<size_t>(i)] = wm.separations[i];
  }
  e.velocityA = V(fa->GetBody()->GetLinearVelocity());
  e.velocityB = V(fb->GetBody()->GetLinearVelocity());
  pending_.push_back(e);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  auto it = solid_.find(KeyOf(a, b));
  if (it == solid_.end() || --it->second.count > 0) return;
  QueueEvent(Event::CollisionExit, it->second.a, it->second.b);
  solid_.erase(it);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  // Triggers never push; their overlaps come from FindTriggers.
  if (fa->IsSensor() || fb->IsSensor()) return false;
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return false;
  return LayersMeet(a->gameObject()->layer(), b->gameObject()->layer());
}

// ---------------------------------------------------------------------------------------------
// Callbacks

void PhysicsWorld::OnPhysicsCallbacks() {
  if (pending_.empty()) return;
  // Callbacks may disable colliders, which queues more events: those wait for the next step.
  delivering_.swap(pending_);
  for (const Event& e : delivering_) Deliver(e);
  delivering_.clear();
}

Rigidbody2D* PhysicsWorld::BodyOf(const Collider2D* c) {
  return c->link_.ownsBody ? nullptr : c->link_.rigidbody.Get();
}

bool PhysicsWorld::HearsTriggers(const Collider2D* c) const {
  const GameObject* own = c->gameObject();
  std::uint8_t hears = own->Hears();
  if (const Rigidbody2D* rb = BodyOf(c); rb && rb->gameObject() != own) hears |= rb->gameObject()->Hears();
  return (hears & kStepTriggers) != 0;
}

// The components that hear about a collider (of the kinds `hears` names): those on its object,
// then those on its body's.
template <class Call>
void PhysicsWorld::Send(const Collider2D* self, const Event& e, std::uint8_t hears, const Call& call) {
  // Kept between events so a delivery allocates nothing; deliveries never nest.
  std::vector<Handle<Component>>& targets = receivers_;
  targets.clear();
  GameObject* own = self->gameObject();
  GameObject* bodyObject = nullptr;
  if (Rigidbody2D* rb = BodyOf(self); rb && rb->gameObject() != own) bodyObject = rb->gameObject();
  for (GameObject* go : {own, bodyObject}) {
    if (!go) continue;
    for (const auto& c : go->components())
      if (c->isActiveAndEnabled() && (c->Steps() & hears)) targets.emplace_back(c.get());
  }
  for (const auto& h : targets) {
    // A receiver may destroy either collider; the rest then hear nothing about it.
    if (!e.a || !e.b) return;
    if (Component* c = h.Get(); c && c->isActiveAndEnabled()) call(c);
  }
}

void PhysicsWorld::Deliver(const Event& e) {
  // An event about a collider that has been destroyed since is dropped.
  Collider2D* a = e.a.Get();
  Collider2D* b = e.b.Get();
  if (!a || !b) return;
  switch (e.kind) {
    case Event::CollisionEnter:
    case Event::CollisionExit: {
      bool enter = e.kind == Event::CollisionEnter;
      auto make = [&](Collider2D* self, Collider2D* other, bool selfIsA) {
        Collision2D k;
        k.collider = other;
        k.otherCollider = self;
        k.rigidbody = BodyOf(other);
        k.otherRigidbody = BodyOf(self);
        k.transform = k.rigidbody ? k.rigidbody->transform() : other->transform();
        k.gameObject = k.transform->gameObject();
        if (enter) {
          k.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
          k.contactCount = e.points;
          Vec2 n = selfIsA ? -e.normal : e.normal;
          for (int i = 0; i < e.points; ++i)
            k.contacts[static_cast<size_t>(i)] = {e.point[static_cast<size_t>(i)], n, e.separation[static_cast<size_t>(i)]};
        }
        return k;
      };
      Collision2D forA = make(a, b, true);
      Send(a, e, kStepCollisions, [&](Component* c) { enter ? c->OnCollisionEnter2D(forA) : c->OnCollisionExit2D(forA); });
      a = e.a.Get();
      b = e.b.Get();
      if (!a || !b) return;
      Collision2D forB = make(b, a, false);
      Send(b, e, kStepCollisions, [&](Component* c) { enter ? c->OnCollisionEnter2D(forB) : c->OnCollisionExit2D(forB); });
      break;
    }
    case Event::TriggerEnter:
    case Event::TriggerStay:
    case Event::TriggerExit: {
      auto call = [kind = e.kind](Component* c, Collider2D* other) {
        if (kind == Event::TriggerEnter) c->OnTriggerEnter2D(other);
        else if (kind == Event::TriggerStay) c->OnTriggerStay2D(other);
        else c->OnTriggerExit2D(other);
      };
      Send(a, e, kStepTriggers, [&](Component* c) { call(c, b); });
      a = e.a.Get();
      b = e.b.Get();
      if (!a || !b) return;
      Send(b, e, kStepTriggers, [&](Component* c) { call(c, a); });
      break;
    }
  }
}

}  // namespace Engine::detail
