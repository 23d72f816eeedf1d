// Whole stage-B battles, headless, in the battle scene as it is built for the game: the stage
// loader copies the cave, the walk-in brings hero and dog in, and scripted taps play. In an
// expert run the player dodges and strikes to a win after every one of the dog's actions has
// run. (A hero who stands still or stops playing is beaten in every stage: tests/battle/BeatenHeroTest.)

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "StageBFixture.h"
#include "battle/BodyHalf.h"
#include "battle/HeroSkill.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/AlphaGroup.h"
#include "stages/stage_b/CounterAttack.h"
#include "stages/stage_b/DashAttack.h"
#include "stages/stage_b/HammerAttack.h"
#include "stages/stage_b/JumpAttack.h"
#include "stages/stage_b/ThrowAttack.h"
#include "stages/stage_b/ThrowNail.h"
#include "stages/stage_b/WalkClose.h"

namespace StageBTest {
namespace {

using Engine::Vec2;
using Game::BattleState;
namespace B = Game::StageB;

template <class T>
bool Is(const Game::EnemyAction* a, const Engine::Handle<T>& h) {
  return a && h && a == static_cast<const Game::EnemyAction*>(h.Get());
}

class BattleTest : public StageBFixture {
 protected:
  /// The game's own battle scene for stage B, with a hero of `hp` hit points; the cave's floor
  /// is where the player taps.
  void Enter(int hp) {
    tapArea = {-8.5f, -9.5f, 17, 17};
    EnterBattle(hp);
    dog = dynamic_cast<B::Boss*>(Game::Control::Boss());
    ASSERT_NE(dog, nullptr) << "the second battle is the dog's";
  }

  /// How threatened a point is now: 0 when safe.
  float Danger(Vec2 p) const {
    float danger = 0;
    for (B::ThrowNail* n : Under<B::ThrowNail>())
      if (Vec2::Distance(n->throwFinal, p) < 1.6f) danger += 1;
    Game::EnemyAction* a = dog->action.Get();
    float toDog = Vec2::Distance(dog->Position(), p);
    if (Is(a, dog->hammerAttack) && toDog < 6) danger += 1;
    if (Is(a, dog->jumpAttack) && dog->jumpAttack->IsAway() && toDog < 3.5f) danger += 2;
    if (Is(a, dog->dashAttack) && toDog < 4.5f) danger += 1;
    return danger;
  }

  /// One turn of the player: dodge what threatens, otherwise strike while the dog stands still;
  /// the counter stance is waited out.
  void Turn() {
    Game::EnemyAction* a = dog->action.Get();
    bool busy = Is(a, dog->counterAttack) || Is(a, dog->dashAttack) || Is(a, dog->jumpAttack) ||
                Is(a, dog->hammerAttack);
    PlayTurn([this](Vec2 p) { return Danger(p); }, 6.5f, !busy);
  }

  /// Which of the dog's actions have run so far.
  void Watch(std::vector<bool>& acted) const {
    acted.resize(dog->actions.size());
    for (size_t i = 0; i < dog->actions.size(); ++i)
      if (Game::EnemyAction* a = dog->actions[i].Get(); a && (!a->isReady || dog->action.Get() == a)) acted[i] = true;
  }
};

TEST_F(BattleTest, InAnExpertRunScriptedTapsBeatTheDogAfterEveryOneOfItsActions) {
  data->ExpertMode = true;
  data->player.atk = 4;
  Enter(12);
  ASSERT_EQ(dog->actions.size(), 6u) << "the counter stance is there in expert runs";
  std::vector<bool> acted;
  Engine::Handle<B::Boss> target = dog;
  int caught = 0;
  for (int turn = 0; turn < 60 * 60 * 12 && target && !target->isDead && !hero->isDead; ++turn) {
    // Strike into the stance once, to see it answered.
    if (Is(dog->action.Get(), dog->counterAttack) && !dog->counterAttack->hasAttackBack && caught == 0 &&
        hub->battleState == BattleState::Play && !hero->isTeleport && !hero->isAttack) {
      int before = hud->bossHp->current;
      TapWorld(dog->AttackPosition());
      if (Until([&] { return dog->counterAttack->hasAttackBack || !Is(dog->action.Get(), dog->counterAttack); }, 2) &&
          dog->counterAttack->hasAttackBack) {
        ++caught;
        EXPECT_EQ(hud->bossHp->current, before) << "a caught strike does no damage";
      }
    }
    Turn();
    Watch(acted);
  }
  ASSERT_NO_FATAL_FAILURE(ExpectWonHavingSeen(target.Get(), acted));
  float blow = Engine::Time::time();
  EXPECT_EQ(hud->bossHp->current, 0);
  EXPECT_EQ(caught, 1) << "the stance caught one strike";

  // The stone, then the win: the next stage.
  ASSERT_TRUE(Until([&] { return data->nextStage == Game::BattleStage::C; }, 8));
  EXPECT_GT(Engine::Time::time() - blow, 2);
  EXPECT_FALSE(hub->battleStart);
}

TEST_F(BattleTest, WithTheChainLockFiredMidActionScriptedTapsStillBeatTheDogWhichNeverFreezes) {
  data->player.atk = 4;
  CarryChainLock(60);
  Enter(12);
  std::vector<bool> acted;
  Engine::Handle<B::Boss> target = dog;
  int locks = 0, doubled = 0;
  float lastEnd = Engine::Time::time(), longestStill = 0;
  int ends = CountLogged("Boss.ActionEnd");
  for (int turn = 0; turn < 60 * 60 * 12 && target && !target->isDead && !hero->isDead; ++turn) {
    if (ChainNow()) ++locks;
    Turn();
    Watch(acted);
    if (SequencesRunning() > 1) ++doubled;
    if (int n = CountLogged("Boss.ActionEnd"); n != ends) {
      ends = n;
      lastEnd = Engine::Time::time();
    }
    longestStill = std::max(longestStill, Engine::Time::time() - lastEnd);
  }
  ASSERT_NO_FATAL_FAILURE(ExpectWonHavingSeen(target.Get(), acted));
  EXPECT_GE(locks, 4);
  EXPECT_EQ(doubled, 0) << "frames with two actions at once";
  // The dash's eight dashes are the longest action, 8.2 s; then the boss's short idle pause.
  EXPECT_LT(longestStill, 10.5f) << "seconds of game time without an action ending";
  EXPECT_TRUE(Until([&] { return data->nextStage == Game::BattleStage::C; }, 8));
}

TEST_F(BattleTest, AHeroFelledUnderTheGoldenBodyGoesToTheLoseScreenWithoutAWordOfAnInactiveHero) {
  // Under the golden body the last hit point kills at once, with no stun: the hurt's blink is
  // still running when the lose sequence switches the battle world off.
  data->usingSkill = Game::HeroSkill::Assault;
  data->currentSkill = 60;
  Enter(1);
  Engine::Handle<Game::MyHero::Hero> player = hero;
  bool goldAtTheFall = false;
  ASSERT_TRUE(Until([&] {
    if (player->isDead) return true;
    if (!player->skill->isSkilling && hub->battleState == BattleState::Play) hub->SkillByButton();
    goldAtTheFall = player->goldBody;
    return false;
  }, 400)) << "still standing with " << hud->heroHp->current << " hit points";
  ASSERT_TRUE(goldAtTheFall) << "the fatal hit came under the golden body";
  ASSERT_TRUE(player->bodyHalf->enabled()) << "the blink runs at the fall";

  Game::Stage* s = Game::Control::Stage();
  ASSERT_TRUE(Until([&] { return s->lose && s->lose->activeSelf(); }, 6));
  ASSERT_FALSE(player->gameObject()->activeInHierarchy());
  Seconds(2);
  for (const std::string& line : logs) EXPECT_EQ(line.find("is inactive"), std::string::npos) << line;
  EXPECT_EQ(player->alpha->alpha, 1.f) << "the hero is left whole, not half seen";
}

}  // namespace
}  // namespace StageBTest
