#pragma once
// A 2D rigid body: gives the colliders of its object and of its children (down to the next body)
// one body in the physics world.
//
// Dynamic bodies are moved by the simulation and write their position and rotation back to the
// transform after each physics step. Kinematic and static bodies follow their transforms. Moving
// the transform of any body teleports it. There is no gravity unless Physics2D::SetGravity is
// called. Every setter may be called at any time outside the physics step; values set while the
// object is inactive apply when it becomes active.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class b2Body;

namespace Engine {

namespace detail {
class PhysicsWorld;
}

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
/// Force: a force in newtons, applied over the next step. Impulse: a change of momentum at once.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
  ENGINE_COMPONENT(Rigidbody2D)

  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  // ---- configuration ----
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  /// Mass in kilograms (1 by default), whatever the size of the colliders; dynamic bodies only.
  float mass() const { return mass_; }
  void SetMass(float mass);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// Linear and angular damping (0 and 0.05 by default).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  /// Keeps the body (and its transform) from turning.
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  /// False takes the body and all its colliders out of the simulation and of every query.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  // ---- motion ----
  /// World position of the body (its transform's before the body exists).
  Vec2 position() const;
  /// Teleports the body and its transform at once (z kept).
  void SetPosition(Vec2 position);
  /// Rotation in degrees.
  float rotation() const;
  void SetRotation(float degrees);
  /// Moves the body to `position` during the next physics step, sweeping it there so dynamic
  /// bodies stop at what they hit; the velocity is kept. A later call before that step replaces it.
  void MovePosition(Vec2 position);
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  /// Pushes a dynamic body through its centre of mass; other bodies ignore it.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  struct Link {
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }
    b2Body* body = nullptr;
    Vec2 writtenPos;  // the transform pose the body was last put at or wrote
    float writtenRot = 0;
    Vec2 simPos;  // the body pose after that
    float simAngle = 0;
    bool moving = false;  // MovePosition waiting for the next step
    Vec2 moveTarget;
    Vec2 keptVelocity;
    detail::TransformWatch watch;     // queues the body's pose for the next sync when it moves
    std::int32_t queued = -1;         // place in the world's body queue
    std::vector<Collider2D*> attached;  // the colliders hanging on this body
  };

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  Vec2 velocity_;
  float angularVelocity_ = 0;
  Link link_;
};

}  // namespace Engine
