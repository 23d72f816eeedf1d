/*
 * Keeps settings and velocities in the component's fields and mirrors them to the Box2D body while
 * one is linked. Setters store first, then push, so a value set without a body is still there when
 * OnEnable has the world add one. Pose takes another path: setters write the transform, and
 * getters sync the world before reading the body.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {
b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

// Takes velocities through the getters, since a linked body's current ones live in Box2D and the
// fields may be stale. The link keeps its defaults, so the copy shares no body and has no pending
// move.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType_(o.bodyType_),
      mass_(o.mass_),
      gravityScale_(o.gravityScale_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      freezeRotation_(o.freezeRotation_),
      simulated_(o.simulated_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
  // Without a body the world is left alone, as Get would create it on first use.
  if (link_.body) detail::PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody2D::OnEnable() { detail::PhysicsWorld::Get().AddBody(this); }
void Rigidbody2D::OnDisable() { detail::PhysicsWorld::Get().RemoveBody(this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (link_.body) detail::PhysicsWorld::Get().ApplySettings(this);
}
void Rigidbody2D::SetMass(float mass) {
  mass_ = mass;
  if (link_.body) detail::PhysicsWorld::Get().ApplySettings(this);
}
void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (link_.body) detail::PhysicsWorld::Get().ApplySettings(this);
}
void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (link_.body) detail::PhysicsWorld::Get().ApplySettings(this);
}
void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (link_.body) detail::PhysicsWorld::Get().ApplySettings(this);
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (link_.body) detail::PhysicsWorld::Get().ApplySettings(this);
}
void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (link_.body) detail::PhysicsWorld::Get().ApplySettings(this);
}

Vec2 Rigidbody2D::position() const {
  if (!link_.body) return transform()->position();
  // A transform moved since the last sync would otherwise give the old pose.
  detail::PhysicsWorld::Get().Sync();
  return V(link_.body->GetPosition());
}

void Rigidbody2D::SetPosition(Vec2 position) {
  // The body follows at the next sync, which every query and step does first.
  transform()->SetPosition({position.x, position.y, transform()->position().z});
}

float Rigidbody2D::rotation() const {
  if (!link_.body) return transform()->rotation();
  detail::PhysicsWorld::Get().Sync();
  return link_.body->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) { transform()->SetRotation(degrees); }

void Rigidbody2D::MovePosition(Vec2 position) {
  // Unlike a velocity, a target given without a body is dropped.
  if (!link_.body) return;
  link_.moving = true;
  link_.moveTarget = position;
}

Vec2 Rigidbody2D::velocity() const { return link_.body ? V(link_.body->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (link_.body) link_.body->SetLinearVelocity(B(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return link_.body ? link_.body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  // Box2D works in radians: 180 degrees per second becomes about 3.14.
  if (link_.body) link_.body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!link_.body || link_.body->GetType() != b2_dynamicBody) return;
  // Passing true wakes a sleeping body, which would otherwise ignore the push. An impulse of 4 on
  // mass 2 adds 2 to the velocity at once.
  if (mode == ForceMode2D::Impulse) link_.body->ApplyLinearImpulseToCenter(B(force), true);
  else link_.body->ApplyForceToCenter(B(force), true);
}

}  // namespace Engine
