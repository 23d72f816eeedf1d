// The stage-E knight itself: its actions, its glow and enraged particles, afterimages, hiding,
// the damage flash, the spots beside the hero, the rush and the expert time factor.

#include <set>
#include <vector>

#include "StageEFixture.h"
#include "battle/BodyFlash.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/Extensions.h"
#include "foundation/Shadow.h"
#include "stages/stage_e/AttackA.h"
#include "stages/stage_e/AttackB.h"
#include "stages/stage_e/AttackC.h"
#include "stages/stage_e/AttackD.h"
#include "stages/stage_e/AttackE.h"
#include "stages/stage_e/AttackF.h"
#include "stages/stage_e/AttackG.h"

namespace StageETest {
namespace {

using Engine::Vec2;
namespace E = Game::StageE;

// The tests read the knight's looks from the outside: the glow from its materials, and the
// afterimages from the objects under the stage's effects after a counted number of frames.
class BossTest : public StageEFixture {
 protected:
  float Power(Engine::SpriteRenderer* r) const { return r->sharedMaterial()->GetFloat("_Power"); }

  /// The afterimages the knight makes in the next frame.
  std::vector<Game::Shadow*> ShadowsOfOneFrame() {
    // Clearing everything first means that what is found afterwards was made in this one frame. It
    // also destroys the faded copies that were waiting to be used again.
    Extensions::DestoryChildren(stage->effects.Get());
    Frames(1);
    return Effects<Game::Shadow>();
  }
};

TEST_F(BossTest, RegistersAttackAToAttackGInOrderInNormalAndExpertRuns) {
  for (bool expert : {false, true}) {
    SCOPED_TRACE(expert);
    data->ExpertMode = expert;
    MakeDuel({0, 3}, {0, -3});
    ASSERT_EQ(knight->actions.size(), 7u);
    // A cast gives null when the slot holds another type, so each entry tells whether its slot
    // holds the expected attack. The slots matter because the whole-battle tests go through these
    // actions by index.
    std::vector<bool> is{dynamic_cast<E::AttackA*>(knight->actions[0].Get()) != nullptr,
                         dynamic_cast<E::AttackB*>(knight->actions[1].Get()) != nullptr,
                         dynamic_cast<E::AttackC*>(knight->actions[2].Get()) != nullptr,
                         dynamic_cast<E::AttackD*>(knight->actions[3].Get()) != nullptr,
                         dynamic_cast<E::AttackE*>(knight->actions[4].Get()) != nullptr,
                         dynamic_cast<E::AttackF*>(knight->actions[5].Get()) != nullptr,
                         dynamic_cast<E::AttackG*>(knight->actions[6].Get()) != nullptr};
    for (size_t i = 0; i < 7; ++i) {
      EXPECT_TRUE(is[i]) << "action " << i;
      EXPECT_FALSE(knight->actions[i]->enabled()) << "action " << i;
      EXPECT_GT(static_cast<E::BossAction*>(knight->actions[i].Get())->attackFreeze, 0) << "the template's own";
    }
    // The extra world must hang on the floor and no longer on the knight, or it would move along
    // with it.
    Engine::Transform* extra = knight->extraWorld->transform();
    EXPECT_EQ(extra->parent(), stage->floor->transform()) << "carried to the floor";
    EXPECT_TRUE(knight->extraWorld->activeSelf());
    EXPECT_EQ(extra->localPosition(), Engine::Vec3{});
    Engine::Destroy(knight->gameObject());
    Frames(1);
  }
}

TEST_F(BossTest, TheGlowRisesOnceWhenEnragedAndThenTheParticlesStart) {
  MakeDuel({0, 3}, {0, -3});
  Engine::SpriteRenderer* body = knight->bodyRed.Get();
  Engine::SpriteRenderer* sword = knight->swordRed.Get();
  EXPECT_FLOAT_EQ(Power(body), 1.2f);
  EXPECT_FLOAT_EQ(Power(sword), 2.2f);
  // Two separate materials are needed: with a shared one, raising the body's glow would raise the
  // sword's as well.
  EXPECT_NE(body->sharedMaterial(), sword->sharedMaterial());
  Engine::ParticleSystem* particles = knight->crazyParticles.Get();
  EXPECT_FALSE(particles->gameObject()->activeSelf());

  knight->Damage(100);
  Seconds(1);
  EXPECT_FALSE(knight->crazyRed) << "calm above 30 %";
  EXPECT_FLOAT_EQ(Power(body), 1.2f);

  Enrage();
  Frames(1);
  EXPECT_TRUE(knight->crazyRed);
  Seconds(0.5f);
  // The glow climbs by 1.1 over one second, so half-way it is 1.2 + 0.55 = 1.75.
  EXPECT_NEAR(Power(body), 1.2f + 1.1f * 0.5f, 0.05f);
  EXPECT_FALSE(particles->gameObject()->activeSelf()) << "not before the glow has risen";
  // Together with the 0.5 s above this passes the full second, so the glow must have stopped at
  // exactly 1.2 + 1.1 = 2.3.
  Seconds(0.55f);
  EXPECT_FLOAT_EQ(Power(body), 2.3f);
  EXPECT_FLOAT_EQ(Power(sword), 2.2f) << "only the body's glow rises";
  EXPECT_TRUE(particles->gameObject()->activeSelf());
  EXPECT_TRUE(particles->isPlaying());

  // Once: a further hit does not start it again.
  knight->Damage(1);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Power(body), 2.3f);

  // Hidden, the particles stop emitting; seen again, they start.
  knight->hideFromAttack = true;
  Frames(1);
  // Hiding acts on the emission flag, which follows hideFromAttack by the next frame in both
  // directions.
  EXPECT_FALSE(particles->emission.enabled);
  knight->hideFromAttack = false;
  Frames(1);
  EXPECT_TRUE(particles->emission.enabled);
}

TEST_F(BossTest, AfterimagesFollowEveryMoveAndStopWhileHidden) {
  MakeDuel({0, 3}, {0, -3});
  Frames(2);
  // Standing still: one a frame, where the knight stands, with the body's sprite.
  std::vector<Game::Shadow*> one = ShadowsOfOneFrame();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(Vec2(one[0]->transform()->position()), Vec2(0, 3));
  EXPECT_EQ(one[0]->target.Get(), knight->body.Get());

  // 0.5 units in one frame: five, at 0, 25, 50, 75 and 100 % of the way.
  knight->SetPosition({0.5f, 3});
  std::vector<Game::Shadow*> line = ShadowsOfOneFrame();
  ASSERT_EQ(line.size(), 5u);
  // Sorted by x, so the check does not depend on the order in which the afterimages were made.
  // Five over 0.5 units are 0.125 apart, both ends included.
  std::multiset<float> xs;
  for (Game::Shadow* s : line) xs.insert(s->transform()->position().x);
  std::vector<float> got(xs.begin(), xs.end());
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(got[static_cast<size_t>(i)], 0.125f * static_cast<float>(i), 1e-4f);

  // Facing right, the afterimage is mirrored with the body.
  knight->FaceRight();
  std::vector<Game::Shadow*> mirrored = ShadowsOfOneFrame();
  ASSERT_EQ(mirrored.size(), 1u);
  // Mirroring is done through a negative x scale, so the sign alone tells the facing.
  EXPECT_LT(mirrored[0]->transform()->localScale().x, 0);

  knight->hideFromAttack = true;
  EXPECT_TRUE(ShadowsOfOneFrame().empty());
  EXPECT_FALSE(knight->CouldAttack()) << "hidden, it cannot be attacked";
  knight->hideFromAttack = false;
  EXPECT_TRUE(knight->CouldAttack());
  // This switch works apart from hiding: the knight is visible and can be attacked here, yet
  // leaves no afterimage.
  knight->withShadow = false;
  EXPECT_TRUE(ShadowsOfOneFrame().empty());
}

TEST_F(BossTest, AfterimagesFadeOverTheirLifeAndTheKnightShowsThemAgain) {
  MakeDuel({0, 3}, {0, -3});
  Engine::Transform* effects = stage->effects.Get();
  std::vector<Game::Shadow*> made = ShadowsOfOneFrame();
  ASSERT_EQ(made.size(), 1u);
  Game::Shadow* shadow = made[0];
  Engine::SpriteRenderer* clone = shadow->clone.Get();
  ASSERT_NE(clone, nullptr);
  auto alpha = [&] { return clone->sharedMaterial()->GetFloat("_Alpha"); };
  EXPECT_FLOAT_EQ(alpha(), shadow->alpha) << "shown at its alpha at once";
  EXPECT_EQ(clone->sprite, knight->body->sprite);

  // Then, frame by frame, toward 0 over its life in game time; put away the frame after.
  float timer = 0;
  int frames = 0;
  // The timer repeats the afterimage's own clock by adding one frame length per step. The cap of
  // 100 frames ends the loop should the life be very long.
  while (timer < shadow->life && frames < 100) {
    Frames(1);
    timer += kFrame;
    ++frames;
    // The fade is linear, so at half its life the afterimage shows half its starting alpha.
    EXPECT_NEAR(alpha(), Engine::Mathf::Lerp(shadow->alpha, 0, Engine::Mathf::Clamp01(timer / shadow->life)), 1e-5f)
        << "frame " << frames;
    EXPECT_TRUE(shadow->gameObject()->activeSelf());
  }
  Frames(1);
  EXPECT_FALSE(shadow->gameObject()->activeSelf()) << "faded, put away";
  // A handle and not a plain pointer, because the object is destroyed further down and the handle
  // can then still be asked whether it exists.
  Engine::Handle<Game::Shadow> kept = shadow;
  EXPECT_TRUE(kept) << "kept for the next afterimages";

  // A standing knight leaves one a frame, and no more copies are made once the first have faded.
  Frames(30);
  int copies = effects->childCount();
  // An afterimage is on for the frame that shows it and for `frames` more. At one a frame, frames
  // + 1 copies are in use at once, and the bound leaves room for three more.
  EXPECT_LE(copies, frames + 4);
  Frames(120);
  // Over 120 further frames the number of copies stays the same, so each new afterimage must have
  // taken a faded one.
  EXPECT_EQ(effects->childCount(), copies);
  EXPECT_EQ(static_cast<int>(Effects<Game::Shadow>().size()), frames + 1) << "those still fading";

  // One shown again takes the body's sprite and pose of its own frame.
  auto pose = Engine::Sprite::Box("Boss E test pose", {1, 2}, Engine::Color::White());
  knight->body->sprite = pose;
  knight->SetPosition({0.5f, 3});
  Frames(1);
  int fresh = 0;
  for (Game::Shadow* s : Effects<Game::Shadow>())
    if (s->clone->sprite == pose) {
      ++fresh;
      // A copy used again had faded out before, so its alpha must have been set back to the full
      // value.
      EXPECT_FLOAT_EQ(s->clone->sharedMaterial()->GetFloat("_Alpha"), s->alpha);
      EXPECT_NEAR(s->transform()->position().y, 3, 1e-4f);
    }
  EXPECT_EQ(fresh, 5) << "half a unit in a frame: a line of five";
  // The line needs five copies in one frame. One was put away in time for it, so at most four have
  // to be new.
  EXPECT_LE(effects->childCount(), copies + 4) << "put-away ones first";

  // Emptied by a revive, the pool makes new copies.
  std::vector<Game::Shadow*> after = ShadowsOfOneFrame();
  ASSERT_EQ(after.size(), 1u);
  // ShadowsOfOneFrame destroyed this copy with the other children, so the pool must cope with
  // entries that are gone. The single child counted next is a new copy.
  EXPECT_FALSE(kept);
  EXPECT_EQ(effects->childCount(), 1);
}

TEST_F(BossTest, OnlyRealDamageFlashesTheBody) {
  MakeDuel({0, 3}, {0, -3});
  BodyFlash* flash = knight->flash.Get();
  int hp = hud->bossHp->current;
  // The zero hit comes before the real one, since a flash still showing from real damage would
  // hide the difference.
  knight->Damage(0);
  Frames(1);
  EXPECT_FALSE(flash->showing);
  EXPECT_EQ(hud->bossHp->current, hp);
  knight->Damage(5);
  Frames(1);
  EXPECT_TRUE(flash->showing);
  EXPECT_EQ(hud->bossHp->current, hp - 5);
}

TEST_F(BossTest, NearHeroTakesTheSideWithFloorAndTheNearerOneWhenAsked) {
  MakeDuel({3, 0}, {0, 0});
  E::AttackA* a = Action<E::AttackA>();
  struct Case {
    Vec2 hero, boss;
    bool mostNear;
    Vec2 expected;
  };
  // The spots lie 1.3 units left and right of the hero. For a hero at 9.5 the right one would be
  // 10.8, beyond the floor, so 8.2 is expected even without a preference. At -9.5 the knight at
  // -12 is nearer to -10.8, but floor comes before nearness and the answer is -8.2.
  const Case cases[] = {
      {{0, 0}, {3, 0}, true, {1.3f, 0}},      {{0, 0}, {-3, 0}, true, {-1.3f, 0}},
      {{0, 0}, {0, 5}, true, {1.3f, 0}},      // equally near: the right one
      {{9.5f, 2}, {0, 0}, true, {8.2f, 2}},   {{9.5f, 2}, {0, 0}, false, {8.2f, 2}},
      {{-9.5f, 2}, {-12, 0}, true, {-8.2f, 2}}, {{-9.5f, 2}, {0, 0}, false, {-8.2f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hero.x << "," << c.hero.y << " boss " << c.boss.x << " near " << c.mostNear);
    hero->SetPosition(c.hero);
    knight->SetPosition(c.boss);
    // Asked several times because the choice can be random: a wrong side could otherwise go
    // unnoticed by luck.
    for (int i = 0; i < 6; ++i) {
      Vec2 p = a->NearHero(c.mostNear);
      EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
      EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    }
  }
  // Without floor on either side: the hero's own spot.
  stage->floor->gameObject()->SetActive(false);
  hero->insideCheck = false;
  hero->SetPosition({0, 0});
  // The fallback puts the knight right on the hero, so callers get a usable point even when
  // neither side has floor.
  EXPECT_EQ(a->NearHero(true), Vec2(0, 0));
  stage->floor->gameObject()->SetActive(true);
  // With both sides free and no preference: either, at random.
  std::set<float> sides;
  // If both sides are equally likely, 40 draws miss one of them about once in 2^39 runs.
  for (int i = 0; i < 40; ++i) sides.insert(a->NearHero(false).x);
  // Exact floats can be compared because the hero stands at x = 0, so adding the offset rounds
  // nothing.
  EXPECT_EQ(sides, (std::set<float>{-1.3f, 1.3f}));
}

TEST_F(BossTest, TheRushRunsAtTenUnitsASecondAndFasterWhenEnraged) {
  for (bool crazy : {false, true}) {
    SCOPED_TRACE(crazy);
    MakeDuel({0, 3}, {0, -6});
    if (crazy) Enrage();
    E::AttackA* a = Action<E::AttackA>();
    float start = Engine::Time::time();
    // The rush is started as a routine of its own and not through Run, so no other step of the
    // attack adds to the measured times.
    Engine::RoutineHandle rush = a->StartCoroutine(a->MoveTo({5, 3}));
    Frames(1);
    EXPECT_TRUE(knight->animator->GetBool("Moving"));
    ASSERT_TRUE(Until([&] { return knight->Position().x >= 5 - 1e-4f; }, 2));
    // The way is 5 units: 0.5 s at 10 units a second, and 0.35 s when enraged, which is about 14.3
    // units a second.
    EXPECT_NEAR(Engine::Time::time() - start, crazy ? 0.35f : 0.5f, 0.03f);
    Frames(1);
    EXPECT_FALSE(knight->animator->GetBool("Moving"));
    // Then a pause of 0.35 s before the rush ends.
    float arrived = Engine::Time::time();
    ASSERT_TRUE(Until([&] { return !rush.IsRunning(); }, 2));
    // The pause is the same for the calm and the enraged knight; only the way there gets shorter.
    EXPECT_NEAR(Engine::Time::time() - arrived, 0.35f, 0.03f);
    Engine::Destroy(knight->gameObject());
    Frames(1);
  }
}

TEST_F(BossTest, ExpertRunsHalveTheActionsTimes) {
  for (bool expert : {false, true}) {
    SCOPED_TRACE(expert);
    // The mode is set before the duel is made, so both the knight's creation and the start of the
    // attack see it.
    data->ExpertMode = expert;
    MakeDuel({0, 3}, {0, -6});
    E::AttackA* a = Action<E::AttackA>();
    Run(a);
    // The factor multiplies the action's times, so 0.5 turns a wait of 1 s into 0.5 s, while 1
    // leaves a normal run as it is.
    EXPECT_FLOAT_EQ(a->timeMultiple, expert ? 0.5f : 1);
    Engine::Destroy(knight->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace StageETest
