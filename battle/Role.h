#pragma once
// The common base of the hero and of every boss: where the role stands and which way it faces,
// keeping it on the floor, straight timed moves, whether an attack reaches it, chain lock and
// death.

#include <array>
#include <cstdint>

#include "battle/RigidEvent.h"
#include "battle/TimeLag.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

class PrefabStore;
namespace Engine {
class Animator;
}

namespace Game {

class Role : public Engine::Component, public ITimeLag {
  ENGINE_ABSTRACT_COMPONENT(Role)

  /// Which way the role looks.
  enum class FaceTo : std::int32_t { Front = 0, Back = 1, Left = 2, Right = 3 };
  using RigidEvent = Game::RigidEvent;

  Role() = default;
  Role(const Role&) = default;

  // ---- position and facing ----
  /// World position in the x-y plane.
  Engine::Vec2 Position() const;
  /// Moves the role to the point, z 0.
  void SetPosition(Engine::Vec2 p);
  /// FaceUp for Back, FaceLeft for Left, FaceRight for Right, FaceDown for anything else.
  void Face(FaceTo to);

  // ---- virtual operations, in the order subclasses override them ----
  /// Faces down. Subclasses call the base first.
  void Start() override;
  /// The floor test. Subclasses call the base first.
  void Update() override;
  virtual void FaceDown();
  virtual void FaceUp();
  virtual void FaceLeft();
  virtual void FaceRight();
  /// Straight move of the local position to `to` over `duration` seconds of game time; stops
  /// where it stands when the role is chain-locked. A second move does not stop the first.
  virtual void MoveTo(Engine::Vec2 to, float duration);
  /// True when `collider` overlaps the role's box; false once the battle has ended or without an
  /// enabled box.
  virtual bool Hit(Role* attacker, Engine::Collider2D* collider);
  /// True when the ray reaches the role's box within `length`; false once the battle is won or lost.
  virtual bool Hit(Role* attacker, const Engine::Ray2D& ray, float length);
  /// The base does nothing.
  virtual void KnockBack(Engine::Vec2 direction, float force, float angleOffset);
  /// Marks the role dead and closes the battle timer's stretch of play.
  virtual void Dead();
  /// Chain lock on or off: the scaler's shake runs exactly while locked.
  virtual void ChainLock(bool v);
  /// Nothing in the battle calls it.
  virtual void AfterRevive() {}
  /// The base makes no timer.
  TimeLag* GetLag() override;
  TimeLag* Lag(float duration, float percent) override;

  /// Raises onRigid.
  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

  // ---- fields ----
  Engine::Handle<PrefabStore> store;        ///< the role's own templates; initialised when it starts
  FaceTo face = FaceTo::Front;
  Engine::Handle<Engine::Transform> mover;   ///< child mirrored to face left or right
  Engine::Handle<Engine::Transform> scaler;  ///< child that carries the chain-lock shake
  Engine::Handle<Engine::BoxCollider2D> box;  ///< the hit box
  bool insideCheck = true;  ///< run the floor test every frame
  bool insideKeep = true;   ///< pull the role back onto the floor when the test fails
  bool isInside = true;     ///< result of the last floor test
  std::array<Engine::RaycastHit2D, 8> rayHits{};  ///< fixed buffer of the floor test
  Engine::Handle<TimeLag> lag;  ///< the per-object slow-down timer, made by GetLag
  RigidEvent onRigid;
  bool hasChain = false;
  bool isDead = false;
  Engine::RoutineHandle coMove;  ///< the move started last by MoveTo

 protected:
  /// The floor test of Update, also used by subclasses that skip the rest of the base step.
  void KeepOnFloor();
  /// Makes the TimeLag on demand for roles that support one; its end sets `animator`'s speed to 1.
  TimeLag* MakeLag(Engine::Animator* animator);
};

}  // namespace Game
