#pragma once
// The third stage's boss: a giant cat behind a table. It never walks; its head and paws reach into
// the fight. It slams and sweeps its paws, punches from above, fires eye beams and throws balls,
// and at three hit-point thresholds smashes the floor, which drops one level. It can sink out of
// view below the table, and enough damage (or a ball batted into its head) knocks it down for a
// few seconds with a weak spot open. Every hit on it lands through one of its hit areas.

#include <vector>

#include "battle/Boss.h"
#include "engine/audio/AudioClip.h"

class BodyFlash;
class Shake;
namespace Engine {
class Collider2D;
class SortingGroup;
}  // namespace Engine

namespace Game::StageC {

class CatAngry;
class CatHide;
class CatHit;
class EyesFront;
class FloorC;
class HandIdle;
class Stage;

class Boss : public Game::Boss {
  ENGINE_COMPONENT(Boss)

  enum class StandSide : int { Front = 0, Left = 1, Right = 2 };

  Boss() = default;
  Boss(const Boss&) = default;

  // ---- overrides of the core ----
  /// Registers the five drawn actions (the beam's paths move under the stage's floor), runs the
  /// core start step and sets the first wink. Before the battle starts the cat stays unscheduled.
  void Start() override;
  /// The core step, then the idle wink.
  void Update() override;
  /// False once the battle has ended or while hidden; otherwise true through the first hit area
  /// (active, overlapping `collider`), which is remembered for the damage.
  bool Hit(Role* attacker, Engine::Collider2D* collider) override;
  using Role::Hit;
  /// The core death, then the death sequence.
  void Dead() override;
  /// Only while the cat is in view.
  bool CouldAttack() const override { return !isHide; }
  /// A ball the hero can bat, else the best active hit area, else the core point.
  Engine::Vec2 AttackPosition() const override;
  /// None while hidden; inserts the floor smash at a passed threshold; then the core choice.
  EnemyAction* NextAction() override;
  /// The core end; an uncancelled end counts toward the next stand check.
  void ActionEnd(bool cancel) override;
  /// Scales by the last hit area's multiplier (half to even), the core damage, then the stun roll.
  bool Damage(int point) override;

  // ---- the cat's own ----
  StandSide Stand() const { return GetStand(); }
  StandSide GetStand() const;
  /// The animator's "Mode" (and "Step" back to 0).
  void BodyMode(int mode);
  void BodyStep(int step);
  /// The head's draw order against the table and paws (behind it at -1).
  void HeadOrder(int order);
  void StandFit(bool force);
  /// Inserts the hide-and-return when forced or when the cat is not at the front.
  void StandFront(bool force);
  /// The stun request: refused at 0 hit points or while a stun is pending or running.
  void CatDown(bool shy);
  /// Puts `a` into the insert slot. A pending stun that this displaces is dropped for good, so
  /// that later stuns are not refused.
  void Insert(EnemyAction* a);

  /// The stage-C stage object, its floor controller and the floor level (0 without one).
  StageC::Stage* StageObject() const;
  FloorC* Floor() const;
  int FloorLevel() const;

  // ---- fields ----
  Engine::Handle<Engine::GameObject> front;  ///< the front body: "AttackA", "AttackB", "AttackD", "Hand Left", "Hand Right"
  Engine::Handle<Engine::GameObject> side;   ///< kept inactive in this stage
  Engine::Handle<::BodyFlash> bodyFlash, headFlash;
  Engine::Handle<::Shake> catShake;
  Engine::Handle<CatHide> catHide;
  Engine::Handle<Engine::SortingGroup> sortHead;  ///< the head against the table and paws
  Engine::Handle<EyesFront> eyes;
  Engine::Handle<HandIdle> handLeft, handRight;
  Engine::Handle<CatAngry> catAngry;
  Engine::Handle<Engine::GameObject> catShy;
  bool isHide = false;   ///< out of view: no action, no attack, no hit
  bool isDown = false;   ///< a stun was granted and has not finished
  float chanceFront = 0.7f;
  int atLeastAction = 2;
  int actionCount = 0;
  bool shouldWink = true;
  float winkTime = 0;
  int downChance = 0;    ///< damage gathered toward a stun
  std::vector<float> attackE{0.7f, 0.5f, 0.3f};  ///< hit-point shares that call the floor smash, by level
  std::vector<Engine::Handle<CatHit>> hitAreas;
  Engine::Handle<CatHit> lastHit;
  Engine::Handle<Engine::Collider2D> frontHead, sideHead;  ///< on only while a batted ball is traced
  Engine::Handle<Engine::Transform> frontBallHit, sideBallHit;
  Engine::AudioClipPtr audioMoe, audioDie, audioDie2;

 private:
  Engine::Routine DeadPlay();
};

}  // namespace Game::StageC
