/*
 * Gives roles their shared behaviour: facing, staying on the floor, timed moves, hit tests, death
 * and the chain lock. Update checks the floor in each frame, and a move looks at the chain flag at
 * every step, so ChainLock needs no list of running moves. The hit tests and Dead also work with
 * the hub's battle state and tolerate a missing hub.
 */
#include "battle/Role.h"

#include <memory>

#include "battle/Control.h"
#include "battle/RoleRoutine.h"
#include "engine/core/Core.h"
#include "engine/render/Animator.h"
#include "foundation/Shake.h"

namespace Game {

namespace {
// The mask is built at the first call and kept, so the "Floor" layer must be named before then.
int FloorMask() {
  static const int mask = Engine::LayerMask::GetMask({"Floor"});
  return mask;
}
}  // namespace

Engine::Vec2 Role::Position() const { return transform()->position(); }

void Role::SetPosition(Engine::Vec2 p) { transform()->SetPosition({p.x, p.y, 0}); }

void Role::Face(FaceTo to) {
  switch (to) {
    case FaceTo::Back: FaceUp(); break;
    case FaceTo::Left: FaceLeft(); break;
    case FaceTo::Right: FaceRight(); break;
    default: FaceDown(); break;
  }
}

void Role::Start() { FaceDown(); }

void Role::Update() {
  if (insideCheck) KeepOnFloor();
}

void Role::KeepOnFloor() {
  Engine::Vec2 p = Position();
  // A ray without length finds the floor colliders at the point itself.
  int n = Engine::Physics2D::Raycast(p, Engine::Vec2::Zero(), FloorMask(), rayHits.data(),
                                     static_cast<int>(rayHits.size()), 10);
  isInside = n > 0;
  // Without insideKeep the role is only reported as off the floor, not moved.
  if (isInside || !insideKeep) return;
  // Off the floor: back onto its edge along the line toward the middle of the arena.
  Engine::RaycastHit2D edge = Engine::Physics2D::Raycast(p, (-p).Normalized(), 100, FloorMask());
  // From (3, 4) the ray runs along (-0.6, -0.8) and the role lands where it meets the floor. With
  // no hit within 100 units it goes to the middle.
  SetPosition(edge ? edge.point : Engine::Vec2::Zero());
  isInside = true;
}

void Role::FaceDown() { face = FaceTo::Front; }
void Role::FaceUp() { face = FaceTo::Back; }
void Role::FaceLeft() { face = FaceTo::Left; }
void Role::FaceRight() { face = FaceTo::Right; }

void Role::MoveTo(Engine::Vec2 to, float duration) {
  // Each move keeps its own handle so that a chain lock stops exactly that move; a later move
  // does not stop an earlier one.
  struct MoveState {
    Engine::RoutineHandle handle;
    bool stopped = false;
  };
  auto state = std::make_shared<MoveState>();
  Engine::Vec2 from = Position();
  // The tween may outlive the role, so it holds a handle and does nothing once the role is gone.
  Engine::Handle<Role> self(this);
  auto tween = std::make_shared<RoleRoutine>(this, duration, [self, state, from, to](float t) {
    Role* r = self.Get();
    if (!r || state->stopped) return;
    if (r->hasChain) {
      // The flag blocks further steps even when there is no routine handle to stop yet.
      state->stopped = true;
      if (state->handle) r->StopCoroutine(state->handle);
      return;
    }
    Engine::Vec2 p = Engine::Vec2::LerpUnclamped(from, to, t);
    r->transform()->SetLocalPosition({p.x, p.y, 0});
  });
  // A step that met the chain before the routine was started has set the flag, and the move is
  // then dropped.
  if (state->stopped) return;
  state->handle = StartCoroutine(Engine::WaitPtr(tween));
  coMove = state->handle;
}

// Nothing can be hit once the battle has ended. A disabled box or a missing collider also counts
// as a miss.
bool Role::Hit(Role*, Engine::Collider2D* collider) {
  Control* hub = Control::Share();
  if (hub && hub->BattleEnd()) return false;
  Engine::BoxCollider2D* b = box.Get();
  if (!b || !b->enabled() || !collider) return false;
  return b->Distance(collider).isOverlapped;
}

bool Role::Hit(Role*, const Engine::Ray2D& ray, float length) {
  Control* hub = Control::Share();
  if (hub && hub->BattleEnd()) return false;
  Engine::BoxCollider2D* b = box.Get();
  if (!b) return false;
  // Goes through every collider on the ray, so one lying in front does not hide this role's box.
  for (const Engine::RaycastHit2D& h :
       Engine::Physics2D::RaycastAll(ray.origin, ray.direction, length, Engine::Physics2D::AllLayers)) {
    if (h.collider.Get() == b) {
      Engine::Debug::Log("Hit Ray");
      return true;
    }
  }
  return false;
}

void Role::KnockBack(Engine::Vec2, float, float) {}

void Role::Dead() {
  isDead = true;
  if (Control* hub = Control::Share()) {
    hub->battleStart = false;
    // Adds the stretch since battleTimer: with the timer at 10 and the time at 25, 15 seconds are
    // added.
    hub->battleUsedTime += Engine::Time::time() - hub->battleTimer;
  }
}

void Role::ChainLock(bool v) {
  hasChain = v;
  if (Engine::Transform* s = scaler.Get()) {
    if (::Shake* shake = s->GetComponent<::Shake>()) shake->SetEnabled(v);
    // Centred on locking and on release, so no offset from the shake remains.
    s->SetLocalPosition({0, 0, 0});
  }
}

TimeLag* Role::GetLag() { return lag.Get(); }

TimeLag* Role::Lag(float, float) { return lag.Get(); }

void Role::OnCollisionEnter2D(const Engine::Collision2D& collision) { onRigid.Invoke(collision); }

TimeLag* Role::MakeLag(Engine::Animator* animator) {
  Engine::Handle<Engine::Animator> anim(animator);
  // The callback holds the animator by handle, so it does nothing if the animator has been
  // destroyed by then.
  return TimeLag::Of(*this, this, lag, [anim] {
    if (Engine::Animator* a = anim.Get()) a->speed = 1;
  });
}

}  // namespace Game
