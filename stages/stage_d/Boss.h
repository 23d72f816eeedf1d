#pragma once
// The fourth stage's boss: a winged bat lord that hovers over the arena, flies to fixed arena
// points or along curves, summons bats that stay for the rest of the battle, fires bullets and
// can rise out of reach. It registers its six actions when it starts and lets the core scheduler
// pick them.

#include "battle/Boss.h"
#include "engine/audio/AudioClip.h"

class AlphaGroup;
class BodyFlash;
namespace Engine {
class BezierSpline;
class Collider2D;
}  // namespace Engine

namespace Game::StageD {

class Bat;
class BatFloat;
class BatsWorld;
class BossDie;
class Bullet;
class BulletWorld;

class Boss : public Game::Boss {
  ENGINE_COMPONENT(Boss)

  Boss() = default;
  Boss(const Boss&) = default;

  // ---- overrides of the core ----
  /// The store, the ground pieces under the stage floor, the six actions (MoveA, AttackA to
  /// AttackE), the core start step and the bullet template. Before the battle has started the boss
  /// stays hidden and unscheduled.
  void Start() override;
  /// The scheduler, then the wing flaps and bat squeaks.
  void Update() override;
  /// The core facing, then `flip` mirrors the picture (the art faces left).
  void FaceLeft() override;
  void FaceRight() override;
  /// False once the battle has ended or while the boss flies high; otherwise the overlap with
  /// `boxLand` while landed, else with the role's box (enabled or not). A hit flashes the body.
  bool Hit(Role* attacker, Engine::Collider2D* collider) override;
  using Role::Hit;
  /// The core death, then the death sequence.
  void Dead() override;
  /// Not while flying high: the hero cannot target the boss then.
  bool CouldAttack() const override;

  // ---- the boss's own ----
  /// Queues a burst of squeaks: a count in [min, max), the first in the next frame.
  void MakeNoise(int min, int max);
  /// "Mode" and a "Step" of 0; nothing once dead.
  void BodyMode(int mode);
  /// "Step"; nothing once dead.
  void BodyStep(int step);
  /// A bullet at the boss, registered with the bullet world; null without a template.
  Bullet* MakeBullet();
  /// A bat from the store's "Bat" at the boss, registered with the bats' world; null without one.
  Bat* BornBat();

  // ---- fields ----
  Engine::Handle<BatFloat> batFloat;
  Engine::Handle<BodyFlash> flash;
  Engine::Handle<Engine::Transform> flip;
  Engine::Handle<Engine::Transform> ground;  ///< moved under the stage floor and hidden
  Engine::Handle<Engine::BezierSpline> edge;  ///< the closed path around the arena the bats use
  Engine::Handle<Engine::Collider2D> boxLand;
  Engine::Handle<Engine::Transform> shadowScale;
  Engine::Handle<AlphaGroup> shadowAlpha;
  Engine::Handle<Engine::GameObject> flyHide;  ///< the normal body
  Engine::Handle<Engine::GameObject> flyBody;  ///< the streaking body of fly-bys
  Engine::Handle<Engine::Transform> center, top, right, bottom, left, topLeft, topRight, bottomRight, bottomLeft;
  Engine::Handle<Engine::Transform> extraWorld;  ///< moved under the stage floor and shown
  Engine::Handle<Engine::GameObject> prefabBullet;
  Engine::Handle<BulletWorld> bulletWorld;
  Engine::Handle<BatsWorld> batsWorld;
  float flySpeed = 5;     ///< straight flight, units per second
  bool isFixFace = false;  ///< spline flights do not turn the boss
  bool isHighFly = false;  ///< out of reach
  bool isOnLand = false;   ///< landed: only boxLand takes hits
  Engine::Handle<BossDie> bossDie;
  bool wingSound = false;
  float wingSec = 0.8f;
  float wingTimer = 0;
  Engine::AudioClipPtr audioFlapWing;
  int batNoise = 0;  ///< squeaks still queued
  float batTimer = 0;
  Engine::AudioClipPtr audioBatSound;
  Engine::AudioClipPtr audioBullet;
};

}  // namespace Game::StageD
