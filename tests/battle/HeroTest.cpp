// The hero: facing, the teleport and its mana, the combo with its damage rolls and camera zoom,
// and the hit rules (dodge, hurt, invulnerability, extra life, golden body, death).

#include <cmath>

#include "BattleFixture.h"
#include "battle/KnockBack.h"
#include "battle/StageCamera.h"

namespace BattleTest {
namespace {

using Game::BattleState;
using Game::MyHero::Hero;
using F = Game::Role::FaceTo;

// Plays the hero against a boss with the HUD, hub and stage around it. Tests give orders as the
// game does, through taps, MoveTo, Hit or the strike events, let time pass with Seconds, and read
// the outcome from the HUD bars, the run's data and the hero's state fields. Many set those fields
// by hand first to reach a moment directly.
class HeroTest : public BattleFixture {
 protected:
  /// A collider over the hero, as a boss's attack would enable it.
  Engine::Collider2D* Blow() {
    // The collider is made on the first call and reused after that.
    if (!blow) {
      auto* go = Engine::GameObject::Create("Blow");
      auto* c = go->AddComponent<Engine::BoxCollider2D>();
      c->SetIsTrigger(true);
      blow = c;
    }
    // Moved on every call, because the hero may have teleported or been placed elsewhere since the
    // last blow.
    blow->transform()->SetPosition(hero->transform()->position());
    return blow.Get();
  }
  Engine::Handle<Engine::Collider2D> blow;

  /// Lands a strike step: the hit frame and the strike end, as the strike animation raises them.
  void Strike() {
    hero->AttackHit();
    hero->attackTap = false;
    hero->AttackEnd();
  }
};

// ---- facing ----

TEST_F(HeroTest, FacesTheWayOfThePointWithTheSidePoseMirroredForTheRight) {
  MakeBattle();
  struct Case {
    Engine::Vec2 point;
    F face;
    float mirror;
  } cases[] = {
      {{3, -3}, F::Left, -1}, {{-3, -2.5f}, F::Right, 1}, {{0.5f, 0}, F::Back, 1},
      {{-0.5f, -6}, F::Front, 1}, {{3, -2}, F::Left, -1},
  };
  for (const Case& c : cases) {
    hero->FaceToPoint(c.point);
    EXPECT_EQ(hero->face, c.face) << c.point.x << "," << c.point.y;
    EXPECT_EQ(hero->mover->localScale().x, c.mirror);
  }
  // The offset is about 0.07 long, so the face stays Left from the last case although the point
  // lies elsewhere.
  hero->FaceToPoint(hero->Position() + Engine::Vec2{0.05f, 0.05f});
  EXPECT_EQ(hero->face, F::Left) << "a point within 0.1 changes nothing";
  hero->FaceToBoss();
  EXPECT_EQ(hero->face, F::Back);
}

// ---- teleport and mana ----

TEST_F(HeroTest, ManaComesBackOneEveryHalfSecondWhileBelowTheMaximum) {
  MakeBattle();
  ui->heroMp->current = 2;
  // Seconds left until the next mana step. Setting it fixes the starting point, so the checks at
  // 0.45 s and 0.55 s lie on either side of the first step.
  hero->idleMp = 0.5f;
  Seconds(0.45f);
  EXPECT_EQ(ui->heroMp->current, 2);
  Seconds(0.1f);
  EXPECT_EQ(ui->heroMp->current, 3);
  // Two more steps, at 1.0 s and 1.5 s, fill the bar to 5. The second after that must not push it
  // past the maximum.
  Seconds(1.0f);
  EXPECT_EQ(ui->heroMp->current, 5);
  Seconds(1.0f);
  EXPECT_EQ(ui->heroMp->current, 5);

  // The timers stand still outside play.
  ui->heroMp->current = 2;
  hub->battleState = BattleState::MenuPause;
  // Long enough for four steps if the timer were running.
  Seconds(2);
  EXPECT_EQ(ui->heroMp->current, 2);
}

TEST_F(HeroTest, TheFastManaPerkShortensTheSecondsBetweenManaSteps) {
  // mpRestore (0.5 s) times the run's multiplier, from the landing on and between the steps.
  for (float extra : {1.f, 0.5f}) {
    SCOPED_TRACE(extra);
    // Empties the world between the rounds, so the run's data has to be made again, and filled in
    // before MakeBattle builds on it.
    Engine::Application::Reset();
    data = Engine::GameObject::Create("GameData")->AddComponent<Game::GameData>();
    data->reviveSkill = false;
    data->mpRestoreExtra = extra;
    MakeBattle();
    ui->heroMp->current = 3;
    hero->MoveTo({4, -3});
    // Stops at the frame of the landing, so the times below count from there to within a frame.
    // The limit of 120 frames keeps a teleport that never ends from hanging the test.
    for (int i = 0; i < 120 && hero->isTeleport; ++i) Frames(1);
    ASSERT_FALSE(hero->isTeleport);
    ASSERT_EQ(ui->heroMp->current, 2);
    // Gives 0.5 s in the first round and 0.25 s in the second.
    float step = data->mpRestore * extra;
    Seconds(step - 0.05f);
    EXPECT_EQ(ui->heroMp->current, 2);
    Seconds(0.1f);
    EXPECT_EQ(ui->heroMp->current, 3);
    // The four checks fall 0.05 s before and after the first step, then 0.05 s before and after
    // the second. That shows the shorter time also holds between steps, not only for the first one
    // after landing.
    Seconds(step - 0.1f);
    EXPECT_EQ(ui->heroMp->current, 3);
    Seconds(0.1f);
    EXPECT_EQ(ui->heroMp->current, 4);
  }
}

TEST_F(HeroTest, LastManaLocksTeleportsAndStrikesThenRefillsTheWholeBar) {
  MakeBattle();
  ui->heroMp->max = 12;  // the longest bar the HUD holds, longer than any fixed refill
  // The teleport costs one mana, so this one spends the last.
  ui->heroMp->current = 1;
  hero->MoveTo({4, -3});
  Seconds(1.1f);
  ASSERT_FALSE(hero->isTeleport);
  EXPECT_EQ(ui->heroMp->current, 0);
  EXPECT_TRUE(hero->emptyMp);
  EXPECT_GT(hero->idleMp, 2.5f) << "locked for mpRest (3) seconds from the landing";

  hero->MoveTo({-4, -3});
  EXPECT_FALSE(hero->isTeleport);
  TapWorld({0, 3});
  EXPECT_FALSE(hero->isAttack);

  // The lock counts from the landing, not from the order to move. This check comes shortly before
  // it runs out, and 0.2 s later the bar is full in one go, not step by step.
  Seconds(2.8f);
  EXPECT_EQ(ui->heroMp->current, 0);
  Seconds(0.2f);
  EXPECT_EQ(ui->heroMp->current, 12) << "the full bar of this HUD, not a fixed number";
  EXPECT_FALSE(hero->emptyMp);
  // After the refill the wait returns to the normal time between mana steps.
  EXPECT_FLOAT_EQ(hero->idleMp, data->mpRestore * data->mpRestoreExtra);
}

TEST_F(HeroTest, TeleportIsRefusedWhileTeleportingOrHurt) {
  MakeBattle();
  hero->MoveTo({4, -3});
  // Refused while the first teleport runs. The mana falls only from 5 to 4, and the hero still
  // lands at x 4.
  hero->MoveTo({-4, -3});
  EXPECT_EQ(ui->heroMp->current, 4);
  Seconds(1.1f);
  EXPECT_NEAR(hero->Position().x, 4, 1e-4f);
  hero->Hit(boss, Blow());
  hero->MoveTo({-4, -3});
  EXPECT_FALSE(hero->isTeleport);
}

TEST_F(HeroTest, ALandingEffectThatVanishesEarlyStillEndsTheTeleport) {
  MakeHub();
  MakeBoss({0, 3});
  // The battle is built piece by piece so that the landing effect can be told not to report back.
  // The hero must then end the teleport by itself once the effect is gone, or it would stay
  // hidden.
  MakeHero({0, -3}, /*landingReports=*/false);
  Play();
  hero->MoveTo({4, -3});
  Seconds(1.0f);
  EXPECT_TRUE(hero->isHidden);
  Seconds(0.4f);  // the effect is destroyed 0.6 s after it appeared
  EXPECT_FALSE(hero->isTeleport);
  EXPECT_FALSE(hero->isHidden);
  EXPECT_NEAR(hero->Position().x, 4, 1e-4f);
}

// ---- the combo ----

TEST_F(HeroTest, StrikeDamageRollsByStepAndLogs) {
  // The boss must outlive 1000 blows. At a base of 14 the highest roll is 1.5 times 1.4 times 14,
  // or 29, so 29,000 hit points are the most it can lose.
  MakeBattle(100000);
  data->player.atk = 3;
  int base = data->heroSetting.AtkAt(3);
  struct Case {
    int step;
    float power;
    float lo, hi;
  } cases[] = {{0, 1, 0.8f, 1.2f}, {2, 1, 0.8f, 1.2f}, {3, 1, 1.0f, 1.4f}, {3, 1.5f, 1.0f, 1.4f}, {5, 1, 0.8f, 1.2f}};
  for (const Case& c : cases) {
    int lo = 1 << 30, hi = 0;
    hero->powerUp = c.power;
    for (int i = 0; i < 200; ++i) {
      // Set again for every blow, because HitBoss itself puts a step above 3 back to 0.
      hero->attackStep = c.step;
      int before = ui->bossHp->current;
      ASSERT_TRUE(hero->HitBoss());
      int damage = before - ui->bossHp->current;
      lo = std::min(lo, damage);
      hi = std::max(hi, damage);
    }
    EXPECT_GE(lo, static_cast<int>(std::floor(c.power * c.lo * base))) << "step " << c.step;
    EXPECT_LE(hi, static_cast<int>(std::floor(c.power * c.hi * base))) << "step " << c.step;
    EXPECT_LT(lo, hi) << "the roll varies";
  }
  EXPECT_EQ(hero->attackStep, 0) << "a step above 3 starts over";
  // The log text is matched up to the damage, which varies with the roll.
  EXPECT_GT(CountLogged("Attack, Step:3, lv:3, base:14, Power:1.5, Damage:"), 0);
  EXPECT_GT(CountLogged("Attack, Step:0, lv:3, base:14, Power:1, Damage:"), 0);

  hero->powerUp = 0;
  EXPECT_FALSE(hero->HitBoss()) << "no damage, no blow";
}

TEST_F(HeroTest, FourLandedStepsCloseTheCameraInAndOnlyTheLastPushes) {
  MakeBattle(100000);
  auto* camGo = Engine::GameObject::Create("Camera Rig");
  auto* cam = camGo->AddComponent<Game::StageCamera>();
  hub->camera = cam;
  hero->SetPosition({0, 1.5f});  // within reach: no rush
  // Each landed step takes 0.9625 off the camera size, and the fourth reaches 4.65.
  const float sizes[] = {7.5375f, 6.575f, 5.6125f, 4.65f};
  for (int step = 0; step < 4; ++step) {
    hero->attackPoint = {0, 3};
    hero->attackTap = true;
    // Only the first strike is started here. The later ones are started by the AttackEnd of the
    // strike before, which finds a tap waiting.
    if (step == 0) hero->AttackEvent();
    ASSERT_TRUE(hero->isAttack) << step;
    EXPECT_EQ(cam->mode, Game::StageCamera::ZoomMode::HeroShot);
    EXPECT_NEAR(cam->cameraSize, sizes[step], 1e-4f) << step;
    int before = ui->bossHp->current;
    hero->AttackHit();
    EXPECT_LT(ui->bossHp->current, before) << step;
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.2f) << "a landed step stops the world briefly";
    EXPECT_EQ(boss->knocks, step == 3 ? 1 : 0) << step;
    // Set after the hit frame, because AttackEnd reads it to choose between the next step and the
    // end of the combo. The last step gets no tap, so the zoom goes back to normal.
    hero->attackTap = step < 3;
    hero->AttackEnd();
  }
  EXPECT_EQ(hero->attackStep, 0);
  EXPECT_FALSE(hero->isAttack);
  EXPECT_EQ(cam->mode, Game::StageCamera::ZoomMode::Normal);
  Seconds(0.15f);
  EXPECT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(HeroTest, AStrikeThatMissesRaisesOnHeroAttackAndStillAdvances) {
  MakeBattle();
  Engine::Collider2D* seen = nullptr;
  // The collider has to be noted inside the event, because the hero lets go of it once the hit
  // frame is over.
  hub->onHeroAttack.AddListener([&] { seen = hero->attackCollider.Get(); });
  // Far from the boss, so the blow finds nothing. The step still goes from 0 to 1 and the boss
  // keeps its full 600.
  hero->SetPosition({-8, -8});
  hero->FaceDown();
  hero->AttackHit();
  EXPECT_EQ(seen, hero->attackFront[0].Get());
  EXPECT_FALSE(hero->attackCollider);
  EXPECT_FALSE(hero->attackFront[0]->enabled());
  EXPECT_EQ(hero->attackStep, 1);
  EXPECT_EQ(ui->bossHp->current, 600);
}

TEST_F(HeroTest, RushStopsAtReachInFrontOfTheBoss) {
  MakeBattle();
  TapWorld({0, 3});
  ASSERT_TRUE(hero->isAttack);
  // Long enough for the rush to finish. The rush must have stopped by itself, and facing the boss
  // from below means Back.
  Seconds(0.3f);
  EXPECT_FALSE(hero->coAttack.IsRunning());
  EXPECT_EQ(hero->face, F::Back);
  // The tap hit the box's lower edge at y 2; the hero stops lengthBack (1) short of it.
  EXPECT_NEAR(hero->Position().y, 1, 0.05f);
  EXPECT_NEAR(hero->Position().x, 0, 0.05f);
}

TEST_F(HeroTest, TapOnTheBossDuringAStrikeContinuesTheCombo) {
  MakeBattle();
  hero->SetPosition({0, 1.2f});
  TapWorld({0, 3});
  ASSERT_TRUE(hero->isAttack);
  hero->AttackHit();
  // Clears the first tap by hand, so the flag checked next can only come from the second tap.
  hero->attackTap = false;
  TapWorld({0, 3});
  EXPECT_TRUE(hero->attackTap);
  // With a tap waiting, the strike end keeps the combo open at step 1 and does not return to 0.
  hero->AttackEnd();
  EXPECT_TRUE(hero->isAttack);
  EXPECT_EQ(hero->attackStep, 1);
  hero->AttackHit();
  hero->attackTap = false;
  hero->AttackEnd();  // no tap since: the combo ends
  EXPECT_FALSE(hero->isAttack);
  EXPECT_EQ(hero->attackStep, 0);
}

// ---- being hit ----

TEST_F(HeroTest, HurtCostsAHitPointStunsAndMakesInvulnerable) {
  MakeBattle();
  hero->SetPosition({0, 1.2f});
  // A strike is started first, so that the hurt has a combo to break.
  TapWorld({0, 3});
  ASSERT_TRUE(hero->isAttack);
  EXPECT_TRUE(hero->Hit(boss, Blow()));
  EXPECT_EQ(ui->heroHp->current, 2);
  EXPECT_EQ(data->currentHp, 2);
  EXPECT_TRUE(hero->isHit);
  EXPECT_FLOAT_EQ(hero->incredible, 1);
  EXPECT_FALSE(hero->isAttack) << "a hurt ends the combo";
  EXPECT_EQ(hero->attackStep, 0);

  // Invulnerable: neither a hurt nor a dodge.
  EXPECT_FALSE(hero->Hit(boss, Blow()));
  // The ray starts at x -5 and runs 10 units to the right at the hero's height, so it crosses the
  // hero. The false result comes from the invulnerability and not from a miss.
  EXPECT_FALSE(hero->Hit(boss, Engine::Ray2D({-5, 1.2f}, {1, 0}), 10));
  EXPECT_EQ(ui->heroHp->current, 2);

  // Stunned: no teleport, no strike, no mana.
  ui->heroMp->current = 3;
  hero->MoveTo({4, 0});
  EXPECT_FALSE(hero->isTeleport);
  Seconds(0.9f);
  EXPECT_TRUE(hero->isHit);
  EXPECT_EQ(ui->heroMp->current, 3);
  // At 1.05 s the stun and the invulnerability are both over, so the same ray as before now costs
  // a hit point.
  Seconds(0.15f);
  EXPECT_FALSE(hero->isHit);
  EXPECT_LE(hero->incredible, 0);
  EXPECT_TRUE(hero->Hit(boss, Engine::Ray2D({-5, 1.2f}, {1, 0}), 10));
  EXPECT_EQ(ui->heroHp->current, 1);
}

TEST_F(HeroTest, DodgeDuringATeleportPaysBonusSoulsOncePerTeleport) {
  data->HasDodgeBonus = true;
  data->bonusSouls = 0;
  MakeBattle();
  hero->MoveTo({4, -3});
  Seconds(0.2f);
  // False means the hero took no hit, but during a teleport the blow still counts as a dodge and
  // pays out.
  EXPECT_FALSE(hero->Hit(boss, Blow()));
  EXPECT_EQ(ui->heroHp->current, 3);
  // The roll includes dodgeMin but not dodgeMax. The soul that appears carries the same amount as
  // was added to the run.
  EXPECT_GE(data->bonusSouls, data->dodgeMin);
  EXPECT_LT(data->bonusSouls, data->dodgeMax);
  int first = data->bonusSouls;
  ASSERT_EQ(Souls().size(), 1u);
  EXPECT_EQ(Souls()[0]->count, first);
  EXPECT_NE(stage->effects->Find("Dodge Stars"), nullptr);
  EXPECT_FLOAT_EQ(hero->dodgeDisable, 1);

  // The second dodge of the same teleport: no souls, no new stars within their duration.
  Seconds(0.2f);
  EXPECT_FALSE(hero->Hit(boss, Blow()));
  EXPECT_EQ(data->bonusSouls, first);
  int stars = 0;
  for (Engine::Transform* t : stage->effects->children()) stars += t->name() == "Dodge Stars";
  EXPECT_EQ(stars, 1);
  // Lets the first teleport finish, so that the next order is accepted and counts as a new one.
  Seconds(1);

  // After the first dodgeTime of a teleport a dodge pays nothing.
  hero->MoveTo({-4, -3});
  Seconds(0.6f);
  EXPECT_FALSE(hero->Hit(boss, Blow()));
  EXPECT_EQ(data->bonusSouls, first);
}

TEST_F(HeroTest, DodgeBonusPastTheLimitIsZeroNeverNegative) {
  data->HasDodgeBonus = true;
  // With 20 more than the limit already earned, the rest would come out as -20. It is held at 0:
  // the total does not shrink, and a soul still appears with a count of 0.
  data->bonusSouls = data->dodgeLimit + 20;
  MakeBattle();
  hero->MoveTo({4, -3});
  Seconds(0.1f);
  EXPECT_FALSE(hero->Hit(boss, Blow()));
  EXPECT_EQ(data->bonusSouls, data->dodgeLimit + 20);
  ASSERT_EQ(Souls().size(), 1u);
  EXPECT_EQ(Souls()[0]->count, 0);
}

TEST_F(HeroTest, ExtraLifeHealsUpToThreeAndIgnoresKnockBacksForASecond) {
  data->reviveSkill = true;
  MakeBattle();
  // One hit point left makes the next blow fatal, which is what uses up the extra life.
  ui->heroHp->current = 1;
  EXPECT_TRUE(hero->Hit(boss, Blow()));
  EXPECT_EQ(ui->heroHp->current, 3);
  EXPECT_FALSE(data->reviveSkill);
  EXPECT_FALSE(hero->isHit) << "the extra life does not stun";
  EXPECT_FALSE(hero->isDead);
  EXPECT_NE(stage->effects->Find("Angel Wing"), nullptr);
  hero->KnockBack({1, 0}, 0.4f, 0);
  // A knock back works by adding a component to the hero, so its absence shows the push was
  // ignored. After 1.05 s the same call adds it with the force given.
  EXPECT_EQ(hero->GetComponent<KnockBack>(), nullptr);
  Seconds(1.05f);
  hero->KnockBack({1, 0}, 0.4f, 0);
  ASSERT_NE(hero->GetComponent<KnockBack>(), nullptr);
  EXPECT_FLOAT_EQ(hero->GetComponent<KnockBack>()->force, 0.4f);

  // With a smaller bar the heal stops at its maximum; once spent the next fatal hit kills.
  ui->heroHp->max = 2;
  ui->heroHp->current = 1;
  data->reviveSkill = true;
  // Clears the invulnerability left by the hit before. Otherwise this blow would be refused and
  // the extra life not used.
  hero->incredible = 0;
  hero->Hit(boss, Blow());
  EXPECT_EQ(ui->heroHp->current, 2);
}

TEST_F(HeroTest, GoldenBodyStillCostsHitPointsButNeverStunsAndTheLastOneKillsAtOnce) {
  MakeBattle();
  hero->goldBody = true;
  EXPECT_TRUE(hero->Hit(boss, Blow()));
  EXPECT_EQ(ui->heroHp->current, 2);
  EXPECT_FALSE(hero->isHit);
  EXPECT_GT(hero->incredible, 0);
  ui->heroHp->current = 1;
  hero->incredible = 0;
  EXPECT_TRUE(hero->Hit(boss, Blow()));
  // No time has passed since the blow. A golden body has no stun to wait for, so death and the
  // lost battle follow within the same call.
  EXPECT_TRUE(hero->isDead);
  EXPECT_EQ(stage->loses, 1);
  EXPECT_EQ(hub->battleState, BattleState::Lose);
}

TEST_F(HeroTest, TheLastHitPointKillsAfterTheStun) {
  MakeBattle();
  ui->heroHp->current = 1;
  hero->Hit(boss, Blow());
  EXPECT_FALSE(hero->isDead);
  // The stun lasts one second, and the death comes when it ends.
  Seconds(1.05f);
  EXPECT_TRUE(hero->isDead);
  EXPECT_EQ(stage->loses, 1);
  EXPECT_FALSE(hub->battleStart);
  // A second call finds the hero already dead and must not report another loss.
  hero->Dead();
  EXPECT_EQ(stage->loses, 1) << "once";

}

TEST_F(HeroTest, ALateDeathAfterTheBossFellDuringTheStunDoesNothing) {
  MakeBattle();
  ui->heroHp->current = 1;
  hero->Hit(boss, Blow());
  // Takes the boss's full 600 hit points, so the battle is won while the hero's fatal stun is
  // still running.
  boss->Damage(600);
  ASSERT_EQ(hub->battleState, BattleState::Win);
  Seconds(1.05f);
  // The end of the stun finds the battle already decided, so the hero stays alive and the win
  // stands.
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(stage->loses, 0);
  EXPECT_EQ(hub->battleState, BattleState::Win);
}

TEST_F(HeroTest, ALateDeathAfterTheBattleWasAlreadyLostDoesNotLoseItAgain) {
  MakeBattle();
  ui->heroHp->current = 1;
  hero->Hit(boss, Blow());
  // Only the state is written, so the stage has counted no loss yet. A count of 0 afterwards shows
  // that the late death added none.
  hub->battleState = BattleState::Lose;  // lost another way while the fatal stun runs
  Seconds(1.05f);
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(stage->loses, 0);
  EXPECT_EQ(hub->battleState, BattleState::Lose);
}

TEST_F(HeroTest, NoHitsOnceTheBattleEnded) {
  MakeBattle();
  hub->battleState = BattleState::Win;
  EXPECT_FALSE(hero->Hit(boss, Blow()));
  // Once the battle is over, a hit without a collider is refused just like a real one.
  EXPECT_FALSE(hero->Hit(boss, nullptr));
  EXPECT_EQ(ui->heroHp->current, 3);
}

}  // namespace
}  // namespace BattleTest
