#pragma once
// The game's battle scene for any of the five stages, with a hero who never gets hurt and carries
// the chain lock, and a watch over the boss's actions: which of them has a sequence running, each
// frame. Used to end the boss's actions from outside (the chain lock, a continue after a fall, the
// boss's death) and see what the boss does next.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "battle/HeroSkill.h"
#include "battle/Stage.h"
#include "battle/WalkLose.h"
#include "battle/ui/StageUI.h"
#include "battle/ui/UiSkill.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "foundation/BossHp.h"
#include "foundation/SfxRap.h"
#include "support/BossSnapshot.h"
#include "support/StageBattle.h"

namespace OutsideEnd {

class OutsideEndFixture : public test::StageBattle {
 protected:
  /// The battle scene of `stage` up to the start of the battle, the chain lock (1.5 s) in hand.
  void EnterStage(Game::BattleStage stage) {
    data->nextStage = stage;
    data->bossHp = 5000;
    data->usingSkill = Game::HeroSkill::ChainLock;
    data->currentSkill = 999;
    data->heroSetting.SkillFreeze = {1.5f};
    EnterBattle(9);
    boss = Game::Control::Boss();
    ASSERT_NE(boss, nullptr);
    // Past the gate of the action that waits for the boss's fourth action.
    boss->actCount = 10;
    Guard();
  }

  /// The hero cannot be hurt (the actions run as they would against a dodging player).
  void Guard() {
    if (hero) hero->incredible = 1e6f;
  }

  /// How many of the boss's actions (also those only forced in) have a sequence running now.
  int Running() const {
    int n = 0;
    for (Game::EnemyAction* a : boss->GetComponents<Game::EnemyAction>())
      if (a->coAct.IsRunning() || a->coRun.IsRunning()) ++n;
    return n;
  }

  /// Runs ended so far, over all the boss's actions.
  int AllRuns() const {
    int n = 0;
    for (Game::EnemyAction* a : boss->GetComponents<Game::EnemyAction>()) n += a->Runs();
    return n;
  }

  /// One frame, watched: at no frame may two actions run their sequences, and in play no end may
  /// be counted at a frame that starts and ends with the boss between actions and starts none
  /// (such an end is the late end of a run already ended from outside).
  void Step() {
    Guard();
    bool between = !boss->action && hub->battleState == Game::BattleState::Play;
    int counted = boss->actCount, runs = AllRuns();
    Frames(1);
    if (Running() > 1) ++doubled;
    if (between && !boss->action && hub->battleState == Game::BattleState::Play && AllRuns() == runs &&
        boss->actCount != counted)
      ++lateEnds;
  }
  /// Steps until `done` or `seconds` pass; true when done.
  template <class F>
  bool StepUntil(F done, float seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  void StepFor(float seconds) {
    StepUntil([] { return false; }, seconds);
  }

  /// The boss rests: no action, no sequence running.
  bool Resting() const { return !boss->action && Running() == 0; }

  /// Lets the boss rest, then makes `a` its next action and waits until it is current. False when
  /// the action ended at once (its gate refused it) or never came.
  bool Start(Game::EnemyAction* a) {
    if (!StepUntil([&] { return Resting(); }, 30)) return false;
    // The hero 4 units from the boss toward the arena's middle: near enough for a close attack,
    // far enough for a dash.
    Engine::Vec2 toMiddle = (Engine::Vec2::Zero() - boss->Position()).Normalized();
    if (toMiddle == Engine::Vec2::Zero()) toMiddle = Engine::Vec2::Right();
    if (!hero->isTeleport) hero->SetPosition(boss->Position() + toMiddle * 4);
    int runs = a->Runs();
    boss->insert = a;
    boss->timer = 0;
    if (!StepUntil([&] { return boss->action.Get() == a || a->Runs() != runs; }, 2)) return false;
    startedAt = Engine::Time::time();
    return boss->action.Get() == a;
  }

  /// The hero fires its skill from the HUD's button; true when the chain lock went on.
  bool ChainLock() {
    hub->SkillByButton();
    return boss->hasChain;
  }
  /// Steps until the chain lock is over.
  bool WaitUnlock() { return StepUntil([&] { return !boss->hasChain; }, 10); }

  /// Steps until the boss starts an action (any one, also one its gate refuses at once); the
  /// seconds it took, or -1.
  float UntilNextStart(float within) {
    float from = Engine::Time::time();
    std::vector<int> runs;
    for (const auto& h : boss->actions) runs.push_back(h ? h->Runs() : 0);
    auto started = [&] {
      if (boss->action) return true;
      for (size_t i = 0; i < boss->actions.size(); ++i)
        if (boss->actions[i] && boss->actions[i]->Runs() != runs[i]) return true;
      return false;
    };
    if (!StepUntil(started, within)) return -1;
    return Engine::Time::time() - from;
  }

  // ---- what the boss leaves on ----

  using Snapshot = test::BossSnapshot;
  Snapshot Take() const { return test::TakeBossSnapshot(*boss); }
  /// What `now` has on that `rest` had not, by name.
  static std::vector<std::string> LeftOn(const Snapshot& rest, const Snapshot& now) {
    return test::LeftOn(rest, now, false);
  }

  // ---- the continue ----

  /// The hero falls now, the lose screen comes, and the player continues; true when the battle
  /// is back in play.
  bool FallAndContinue() {
    hud->heroHp->Set(0);
    hero->Dead();
    if (!StepUntil([&] { return hub->battleState == Game::BattleState::Lose; }, 2)) return false;
    StepFor(2.5f);
    Game::WalkLose* walk = Game::Control::Stage()->GetComponent<Game::WalkLose>();
    if (!walk) return false;
    walk->Revive();
    bool back = StepUntil([&] { return hub->battleState == Game::BattleState::Play; }, 10);
    hero = Game::Control::Hero();
    return back;
  }

  Game::Boss* boss = nullptr;
  float startedAt = 0;
  int doubled = 0;   ///< frames at which two actions ran their sequences
  int lateEnds = 0;  ///< frames at which an end was counted with no action running
};

}  // namespace OutsideEnd
