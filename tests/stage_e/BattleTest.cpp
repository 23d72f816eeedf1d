// Whole stage-E battles, headless, in the battle scene as it is built for the game: the stage
// loader copies the dark arena, the walk-in brings hero and knight in, and scripted taps play.
// One player dodges and strikes to a win after it has seen every attack (the dark phase once the
// knight is enraged), and the win goes on to the ending. (A hero who stands still or stops
// playing is beaten in every stage: tests/battle/BeatenHeroTest.)

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "StageEFixture.h"
#include "battle/BlackBall.h"
#include "battle/FrameAnimate.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "stages/stage_e/AttackA.h"
#include "stages/stage_e/AttackB.h"
#include "stages/stage_e/AttackC.h"
#include "stages/stage_e/AttackD.h"
#include "stages/stage_e/AttackE.h"
#include "stages/stage_e/AttackF.h"
#include "stages/stage_e/AttackG.h"
#include "stages/stage_e/SlashEffect.h"
#include "stages/stage_e/SlashWorld.h"

namespace StageETest {
namespace {

using Engine::Vec2;
using Game::BattleState;
namespace E = Game::StageE;

class BattleTest : public StageEFixture {
 protected:
  /// The game's own battle scene for stage E, with a hero of `hp` hit points.
  void Enter(int hp) {
    data->maxHp = hp;
    data->currentHp = hp;
    data->bossHp = 500;
    Content::BuildBattleScene();
    hub = Game::Control::Share();
    camera = Engine::Camera::main();
    ASSERT_TRUE(Until([&] { return hub->battleStart; }, 10)) << "the walk-in starts the battle";
    knight = dynamic_cast<E::Boss*>(Game::Control::Boss());
    hero = Game::Control::Hero();
    hud = Game::Control::UI();
    ASSERT_NE(knight, nullptr) << "the loader built stage E";
    ASSERT_NE(hero, nullptr);
  }

  template <class T>
  bool Current() const {
    return dynamic_cast<T*>(knight->action.Get()) != nullptr;
  }

  /// How threatened a point is about to be: 0 when safe.
  float Danger(Vec2 p) {
    float danger = 0;
    Vec2 k = knight->Position();
    float toBoss = Vec2::Distance(k, p);
    bool moving = knight->animator->GetBool("Moving");
    for (Game::BlackBall* ball : Effects<Game::BlackBall>())
      if (ball->goFly && !ball->dead && Vec2::Distance(ball->transform()->position(), p) < 2.2f) danger += 1;
    if (E::SlashWorld* world = Action<E::AttackG>()->world.Get())
      for (E::SlashEffect* s : world->gameObject()->GetComponentsInChildren<E::SlashEffect>()) {
        // Near the slash's line, 7.2 long across its centre.
        Vec2 c = s->transform()->position();
        float a = s->transform()->rotation() * Engine::Mathf::Deg2Rad;
        Vec2 along{std::cos(a), std::sin(a)};
        Vec2 d = p - c;
        float u = Engine::Mathf::Clamp(d.x * along.x + d.y * along.y, -3.8f, 3.8f);
        if (Vec2::Distance(p, c + along * u) < 1.4f) danger += 2;
      }
    if (Current<E::AttackA>() && !moving && Mode() == 1 && toBoss < 2.6f) danger += 1;
    if (Current<E::AttackB>()) {
      E::AttackB* b = Action<E::AttackB>();
      bool coming = b->checkSword || std::fabs(k.x) > 10 || Step() == 2;
      if (coming && std::fabs(p.y - (k.y + 0.6f)) < 1.7f) danger += 1;
    }
    if (Current<E::AttackD>() && Action<E::AttackD>()->hasAttract && toBoss < 3.5f) danger += 1;
    if (Current<E::AttackE>() && Step() >= 3 && toBoss < 3) danger += 1;
    if (Current<E::AttackF>() && Mode() == 6 && Vec2::Distance(p, k) < 4.5f) danger += 1;
    if (Current<E::AttackG>() && !knight->hideFromAttack && toBoss < 2.5f) danger += 1;
    return danger;
  }

  /// How far from the knight a dodge should land.
  float Prefer() const { return Current<E::AttackD>() ? 10.f : 5.f; }

  /// The safest tappable point, or none.
  bool SafeSpot(Vec2& out) {
    return BestTappable(out, [&](Vec2 p) {
      return Danger(p) * 10 + std::fabs(Vec2::Distance(p, knight->Position()) - Prefer()) * 0.2f +
             Vec2::Distance(p, hero->Position()) * 0.02f;
    });
  }

  /// One turn of the player: dodge what threatens, otherwise strike while `strike` allows.
  void Turn(bool strike) {
    if (hub->battleState != BattleState::Play || hero->isTeleport || hero->isHit) return Frames(1);
    Vec2 at = hero->Position();
    if (Danger(at) > 0) {
      Vec2 spot;
      if (!hero->isAttack && !hero->emptyMp && hud->heroMp->current > 0 && SafeSpot(spot) && Danger(spot) < Danger(at)) {
        TapWorld(spot);
        return;
      }
      return Frames(1);
    }
    // A strike needs mana to spare for the next dodge; none while the knight vanishes and
    // reappears.
    if (!strike || !knight->CouldAttack() || hud->heroMp->current < 2 || Current<E::AttackE>()) return Frames(1);
    Vec2 aim = knight->AttackPosition();
    bool still = !knight->animator->GetBool("Moving") && !Current<E::AttackB>();
    if (still && Danger(aim) == 0 && Tappable(aim)) return TapWorld(aim);
    Frames(1);
  }

  /// Which of the knight's actions have acted (run past their gate) so far.
  void Watch(std::array<bool, 7>& acted) const {
    if (Game::EnemyAction* a = knight->action.Get())
      for (size_t i = 0; i < 7 && i < knight->actions.size(); ++i)
        if (knight->actions[i].Get() == a && StartedPastGate(a)) acted[i] = true;
    if (Action<E::AttackG>()->world && knight->hideFromAttack && Current<E::AttackG>()) acted[6] = true;
  }

  /// Seen running past its gate: an action refused at its gate ends in its first frame.
  bool StartedPastGate(Game::EnemyAction* a) const {
    if (a == static_cast<Game::EnemyAction*>(Action<E::AttackG>())) return knight->hideFromAttack;
    return Mode() != 0 || knight->animator->GetBool("Moving");
  }

  static bool All(const std::array<bool, 7>& acted, size_t upTo = 7) {
    for (size_t i = 0; i < upTo; ++i)
      if (!acted[i]) return false;
    return true;
  }
};

TEST_F(BattleTest, ScriptedTapsBeatTheKnightAfterEveryAttackAndTheWinGoesOnToTheEnding) {
  data->player.atk = 4;
  Enter(12);
  std::array<bool, 7> acted{};
  Engine::Handle<E::Boss> target = knight;
  for (int turn = 0; turn < 60 * 60 * 15 && target && !target->isDead && !hero->isDead; ++turn) {
    // Strike until the knight is nearly enraged, wait until it has shown A to F, bring it below
    // 30 % and wait for its dark phase, then finish it.
    float share = hud->bossHp->Percent();
    bool strike = share > 0.4f || (All(acted, 6) && (share > 0.2f || acted[6]));
    Turn(strike);
    Watch(acted);
  }
  ASSERT_NO_FATAL_FAILURE(ExpectWonHavingSeen(target.Get(), acted));
  EXPECT_TRUE(target->crazy);

  // The death, the win, and after the fifth stage the win sequence goes on to the ending.
  auto endings = std::make_shared<int>(0);
  Engine::SceneManager::Register("All Game/Scene/Ending", [endings] { ++*endings; });
  float blow = Engine::Time::time();
  ASSERT_TRUE(Until([&] { return data->nextStage == Game::BattleStage::F; }, 10));
  EXPECT_NEAR(Engine::Time::time() - blow, 8.35f, 0.1f);
  ASSERT_TRUE(Until([&] { return *endings > 0; }, 20)) << "the win sequence asks for the ending";
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->path(), "All Game/Scene/Ending");
  EXPECT_EQ(data->battleFinish, 6);
}

TEST_F(BattleTest, WithTheChainLockFiredMidAttackScriptedTapsStillBeatTheKnightOneAttackAtATime) {
  data->player.atk = 4;
  CarryChainLock(60);
  Enter(12);
  std::array<bool, 7> acted{};
  Engine::Handle<E::Boss> target = knight;
  int locks = 0, doubled = 0;
  for (int turn = 0; turn < 60 * 60 * 15 && target && !target->isDead && !hero->isDead; ++turn) {
    if (ChainNow()) ++locks;
    float share = hud->bossHp->Percent();
    bool strike = share > 0.4f || (All(acted, 6) && (share > 0.2f || acted[6]));
    Turn(strike);
    Watch(acted);
    if (SequencesRunning() > 1) ++doubled;
  }
  ASSERT_NO_FATAL_FAILURE(ExpectWonHavingSeen(target.Get(), acted));
  EXPECT_GE(locks, 4);
  EXPECT_EQ(doubled, 0) << "frames with two attacks at once";
  // Nothing of an attack is left on after the death blow.
  Seconds(1);
  for (const char* area : {"Hole Area", "Sword Area", "Slash F Front", "Slash F Over"}) {
    for (Engine::Collider2D* c : knight->GetComponentsInChildren<Engine::Collider2D>(true))
      if (c->gameObject()->name() == area) {
        EXPECT_FALSE(c->gameObject()->activeInHierarchy()) << area;
      }
  }
  EXPECT_FALSE(knight->animator->GetBool("Moving"));
}

}  // namespace
}  // namespace StageETest
