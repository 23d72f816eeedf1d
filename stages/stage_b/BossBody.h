#pragma once
// The stage-B boss's body: relays the body animation's events to the boss and its actions, and
// keeps the flags the actions and the death wait on.

#include <functional>

#include "battle/BossBody.h"

namespace Game::StageB {

class Boss;

class BossBody : public Game::BossBody {
  ENGINE_COMPONENT(BossBody)

  /// Registers the body's animation events.
  void Awake() override;

  // ---- animation events ----
  /// Calls onEnd once, if set.
  void OnAnimateEnd();
  /// The slam frame: a shock ring at the boss ("HammerRing"), sized by the hammer's big flag and
  /// mirrored with the boss.
  void OnHammerHit();
  void OnHammerEnd() { isHammer = false; }
  void OnJump() { isJump = true; }
  /// The death clip's last frame: the stone may come.
  void OnReadyDie() { isLastFrame = true; }
  void OnCounterStart() { isCounter = true; }
  /// Closes the counter stance.
  void OnCounterEnd() { isCounter = false; }
  /// Releases the throw.
  void OnThrow() { waitThrow = true; }
  /// One walking step may begin.
  void OnWalkOpen();
  void OnWalkStep();
  void SfxHammer();
  void SfxMoe();

  Engine::Handle<Boss> boss;
  bool isHammer = false;
  bool isJump = false;
  bool isLastFrame = false;
  bool isCounter = false;  ///< the counter stance is open
  bool waitThrow = false;
  std::function<void()> onEnd;
  std::function<void()> onWalkOpen;
  std::function<void()> onWalkStep;
};

}  // namespace Game::StageB
