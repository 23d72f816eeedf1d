#pragma once
// Engine internals: the Box2D world behind Physics2D, Rigidbody2D and the colliders. Not for
// game code.
//
// Bodies and fixtures are brought up to date lazily (Sync): before every query and every step.
// Each live collider and body watches its transform; a move (its own or an ancestor's), a
// re-parenting, a layer change, a shape edit or an enabling queues it, and a sync touches the
// queued ones only, so what stands still costs nothing. Solid contacts come
// from Box2D's contact listener; triggers are found by an overlap pass after each step (so a
// trigger meets static, kinematic and dynamic colliders alike, as long as one of the two has a
// body that is not static). Triggers on no body are not in Box2D at all: they are leaves of the
// world's own TriggerTree, which the trigger pass and the queries search beside Box2D's tree.
// Contact callbacks are queued and delivered after the step.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/TriggerTree.h"

namespace Engine::detail {

class PhysicsWorld final : public EngineSystem, private b2ContactListener, private b2ContactFilter {
 public:
  /// The world, registered with the frame loop and created on first use.
  static PhysicsWorld& Get();

  // ---- registration, from the components' OnEnable / OnDisable ----
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void ShapeChanged(Collider2D* c);
  void TriggerChanged(Collider2D* c);
  /// Pushes a body's settings (type, damping, flags, mass) to its Box2D body.
  void ApplySettings(Rigidbody2D* rb);

  /// Brings bodies and fixtures up to date with the transforms; cheap when nothing changed.
  void Sync();

  // ---- queries ----
  /// Writes up to `size` hits into `results` (and every hit into `all` when given); returns the
  /// number written to `results`.
  int Raycast(Vec2 origin, Vec2 direction, const ContactFilter2D& filter, float distance, RaycastHit2D* results,
              int size, std::vector<RaycastHit2D>* all);
  void Overlap(const ShapePiece& area, const ContactFilter2D& filter, std::vector<Collider2D*>& out, bool firstOnly);
  void OverlapPoint(Vec2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& out, bool firstOnly);
  ColliderDistance2D Distance(const Collider2D* a, const Collider2D* b);
  bool ColliderContains(const Collider2D* c, Vec2 point);
  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  int GetContacts(const Collider2D* c, Collider2D** results, int size) const;

  // ---- settings ----
  Vec2 gravity() const { return gravity_; }
  void SetGravity(Vec2 g);
  bool LayersMeet(int a, int b) const;
  void SetLayersMeet(int a, int b, bool meet);

  // ---- frame loop ----
  void OnPhysicsStep(float dt) override;
  void OnPhysicsCallbacks() override;
  void OnReset() override;

 private:
  struct PairKey {
    std::uint64_t lo = 0, hi = 0;
    auto operator<=>(const PairKey&) const = default;
  };
  struct Pair {
    Handle<Collider2D> a, b;  // a has the lower id
    int count = 0;            // Box2D contacts between their fixtures
    bool heard = true;        // a trigger pair: whether either side hears triggers
  };
  struct Event {
    enum Kind : std::uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
    Kind kind = CollisionEnter;
    Handle<Collider2D> a, b;
    Vec2 normal;  // from a toward b
    int points = 0;
    std::array<Vec2, 2> point{};
    std::array<float, 2> separation{};
    Vec2 velocityA, velocityB;
  };

  PhysicsWorld();
  void CreateWorld();
  static PairKey KeyOf(const Collider2D* a, const Collider2D* b);

  // Attachment and geometry.
  Rigidbody2D* FindBody(const Collider2D* c) const;
  void Attach(Collider2D* c, Rigidbody2D* rb);
  void Detach(Collider2D* c);
  void CheckLayer(Collider2D* c);
  float Reach(Vec2 origin) const;
  void SyncBodyPose(Rigidbody2D* rb);
  void SyncCollider(Collider2D* c);
  void Rebuild(Collider2D* c, const Transform::Affine& rel);
  /// Puts a loose trigger's leaves where its transform stands, for the pieces in `pieces_`.
  void PlaceLeaves(Collider2D* c);
  /// Calls `fn(shape, transform, box)` for each piece of `c` that is in the world.
  template <class F>
  void EachPiece(const Collider2D* c, F&& fn) const;
  void RefreshMass(Rigidbody2D* rb);
  void RefilterAll();

  // Step.
  void ApplyMoves(float dt);
  void WriteBack();
  void FindTriggers();
  void DropTriggerPairs(const Collider2D* c);
  /// Queues an event with no contact details (triggers, exits).
  void QueueEvent(Event::Kind kind, const Handle<Collider2D>& a, const Handle<Collider2D>& b);
  void Deliver(const Event& e);
  template <class Call>
  void Send(const Collider2D* self, const Event& e, std::uint8_t hears, const Call& call);
  /// Whether a component on the collider's object, or on its body's, hears triggers.
  bool HearsTriggers(const Collider2D* c) const;
  /// The body a collider hangs on now, without syncing.
  static Rigidbody2D* BodyOf(const Collider2D* c);

  // The sync queues.
  void QueueCollider(Collider2D* c);
  void QueueBody(Rigidbody2D* rb);
  static void ColliderWatch(TransformWatch* watch, std::uint8_t what);
  static void BodyWatch(TransformWatch* watch, std::uint8_t what);
  void CompactColliders();
  /// The trigger pair of `key`, or null.
  const Pair* FindTrigger(const PairKey& key) const;

  // Box2D callbacks.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  std::unique_ptr<b2World> world_;
  std::unique_ptr<TriggerTree> loose_;  // triggers on no body
  bool registered_ = false;
  std::vector<Collider2D*> colliders_;  // live colliders, in enabling order (null: gone since)
  std::size_t colliderHoles_ = 0;
  int liveTriggers_ = 0;  // without any, the trigger pass has nothing to look for
  std::vector<Rigidbody2D*> bodies_;    // live bodies
  std::uint64_t nextSerial_ = 1;
  std::vector<Collider2D*> queuedColliders_;  // to sync (null: gone since it was queued)
  std::vector<Rigidbody2D*> queuedBodies_;
  std::vector<b2Body*> refresh_;

  std::map<PairKey, Pair> solid_;                    // solid colliders in contact
  std::vector<std::pair<PairKey, Pair>> triggers_;  // trigger overlaps found at the last step, by key
  std::vector<Event> pending_;
  std::vector<Event> delivering_;
  std::vector<Handle<Component>> receivers_;

  Vec2 gravity_;
  std::array<std::uint32_t, 32> meet_{};

  // Scratch buffers kept between queries so casts do not allocate.
  struct Hit {
    Collider2D* collider;
    Vec2 point, normal;
    float distance, fraction;
  };
  std::vector<Hit> hits_;
  std::vector<ShapePiece> pieces_;
  std::vector<std::pair<PairKey, Pair>> found_;
};

}  // namespace Engine::detail
