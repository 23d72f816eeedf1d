// The knight's sword attacks: three rush-and-slash steps (A), the dashes across the arena (B),
// vanishing and reappearing beside the hero (E) and the slashes at the centre (F), with their
// slash effects.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "StageEFixture.h"
#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"
#include "engine/physics/Collider2D.h"
#include "foundation/AlphaGroup.h"
#include "stages/stage_e/AttackA.h"
#include "stages/stage_e/AttackB.h"
#include "stages/stage_e/AttackE.h"
#include "stages/stage_e/AttackF.h"
#include "stages/stage_e/EffectA.h"
#include "stages/stage_e/EffectE.h"

namespace StageETest {
namespace {

using Engine::Vec2;
namespace E = Game::StageE;

// Runs the sword attacks and watches them from outside. The predicate given to Until looks at the
// knight between frames, notes changes of Moving, checkSword, hasSlash or Step in local lists and
// counters, and ends the wait when Done finds that the action slot no longer holds the attack; the
// lists are judged afterwards. Tests that loop over cases destroy the knight and step a frame
// before the next duel, so that two knights never fight at once. Damage is read from the hero's
// hit points, so a test either shields the hero or expects a loss.
class SwordTest : public StageEFixture {
 protected:
  int Hp() const { return hud->heroHp->current; }
  bool Done(Game::EnemyAction* a) const { return knight->action.Get() != a; }
};

TEST_F(SwordTest, AttackARushesBesideTheHeroThreeTimesAndSlashesAOnceEach) {
  MakeDuel({0, 4}, {-2, -3});
  Shield();
  E::AttackA* a = Action<E::AttackA>();
  Run(a);
  std::vector<std::string> keys;
  std::vector<Engine::Handle<E::EffectA>> seen;
  std::vector<float> besideHero;
  bool wasMoving = false;
  ASSERT_TRUE(Until([&] {
    for (E::EffectA* e : Effects<E::EffectA>()) {
      Engine::Handle<E::EffectA> h = e;
      // An effect lives for many frames, so it is recorded at first sight only; keys then holds
      // the slashes in the order they were made.
      if (std::none_of(seen.begin(), seen.end(), [&](const auto& s) { return s.SameTarget(h); })) {
        seen.push_back(h);
        keys.push_back(e->frameSprite->key);
      }
    }
    bool moving = knight->animator->GetBool("Moving");
    // Moving going from true to false marks the end of a rush, the moment when the knight must
    // stand 1.3 from the hero.
    if (wasMoving && !moving) besideHero.push_back(Vec2::Distance(knight->Position(), hero->Position()));
    wasMoving = moving;
    return Done(a);
  }, 10));
  EXPECT_EQ(keys, (std::vector<std::string>{"SlashA", "SlashB", "SlashC"}));
  ASSERT_EQ(besideHero.size(), 3u);
  for (float d : besideHero) EXPECT_NEAR(d, 1.3f, 1e-3f);
  EXPECT_EQ(knight->actCount, 1);
  EXPECT_EQ(Mode(), 0);
}

TEST_F(SwordTest, ASlashEffectHurtsOnceAndItsAreaGoesAfterOnePass) {
  MakeDuel({0, 0}, {-1.5f, 0});
  data->incredible = 0;  // nothing but the effect itself keeps it from hurting again
  // Makes the effect without running the attack, so only PlayA below sets it going.
  E::EffectA* e = Action<E::AttackA>()->Effect();
  ASSERT_NE(e, nullptr);
  e->PlayA();
  EXPECT_TRUE(e->boxA->gameObject()->activeSelf());
  int hp = Hp();
  Frames(10);
  // Ten frames of contact cost one point, although data->incredible gives the hero no protection
  // after the hit.
  EXPECT_EQ(Hp(), hp - 1);
  EXPECT_TRUE(e->hasHit);
  EXPECT_FALSE(e->boxA->gameObject()->activeSelf()) << "the area is gone once its animation made a pass";
  // It glows up and fades, grows, and goes a second after its time.
  EXPECT_LT(e->alpha->alpha, 1);
  EXPECT_GT(e->transform()->localScale().x, 1);
  Engine::Handle<E::EffectA> gone = e;
  Seconds(e->duration + 1.05f);
  EXPECT_FALSE(gone);
}

TEST_F(SwordTest, AttackBDashesAtThirtyAcrossTheArenaAndBack) {
  for (bool crazy : {false, true}) {
    SCOPED_TRACE(crazy);
    MakeDuel({0, 3}, {-3, -4});
    if (crazy) Enrage();
    Shield();
    E::AttackB* b = Action<E::AttackB>();
    Run(b);
    struct Dash {
      Vec2 from, to;
      float seconds;
    };
    std::vector<Dash> dashes;
    bool live = false;
    float began = 0;
    ASSERT_TRUE(Until([&] {
      // live holds the flag from the previous poll. The flag rising starts the clock; the flag
      // falling stores the dash, while the action's end points are still those of the dash just
      // finished.
      if (b->checkSword && !live) began = Engine::Time::time();
      if (!b->checkSword && live) dashes.push_back({b->a, b->b, Engine::Time::time() - began});
      live = b->checkSword;
      return Done(b);
    }, 20));
    // Calm is 1 + 1 + 1 dashes, enraged 1 + 3 + 1.
    ASSERT_EQ(dashes.size(), crazy ? 5u : 3u) << "from its spot, the passes, the return";
    // Enraged this is 40.5, so a pass of 40 units takes about 0.99 s instead of 1.33 s.
    float speed = crazy ? 30 * 1.35f : 30;
    for (const Dash& d : dashes) EXPECT_NEAR(d.seconds, Vec2::Distance(d.from, d.to) / speed, 0.05f);
    EXPECT_EQ(dashes[0].from, Vec2(0, 3 - 0.6f)) << "the first from where it stood";
    EXPECT_EQ(dashes[0].to, Vec2(-20, 3 - 0.6f)) << "toward the hero's side";
    // Leaves out the first dash and the last, which have their own end points: only index 1 when
    // calm, 1 to 3 when enraged.
    for (size_t i = 1; i + 1 < dashes.size(); ++i) {
      EXPECT_FLOAT_EQ(std::fabs(dashes[i].from.x), 20);
      EXPECT_FLOAT_EQ(dashes[i].to.x, -dashes[i].from.x) << "right across";
      EXPECT_NEAR(dashes[i].from.y, -4 - 1.2f, 1e-4f) << "at the hero's height";
    }
    const Dash& back = dashes.back();
    EXPECT_FLOAT_EQ(std::fabs(back.from.x), 20);
    EXPECT_LE(std::fabs(back.to.x), 2) << "just past the centre";
    // The end must lie across the centre from the start, as -1.5 does from 20. Zero is allowed
    // separately, because signbit gives it a side too.
    EXPECT_TRUE(back.to.x == 0 || std::signbit(back.to.x) != std::signbit(back.from.x));
    EXPECT_FALSE(knight->insideKeep) << "free to leave the floor from now on";
    EXPECT_FALSE(b->boxSword->gameObject()->activeSelf());
    Engine::Destroy(knight->gameObject());
    Frames(1);
  }
}

TEST_F(SwordTest, TheReturnDashEndsRPastTheCentreReadingAsTheVectorsLength) {
  struct Case {
    Vec2 a;
    float r;
    Vec2 b;
  };
  // The expected x is -r * a.x / |a|, with y kept. For (20, 5) and r = 2 the length is about
  // 20.616 and x about -1.940, where dividing by 20 would give -2.
  const float l = std::sqrt(20.f * 20.f + 5.f * 5.f);
  const Case cases[] = {
      {{20, 0}, 1.5f, {-1.5f, 0}},
      {{-20, 0}, 1.5f, {1.5f, 0}},
      {{20, 5}, 2, {-2 * 20 / l, 5}},  // |a| is the length of (20, 5), not its x
      {{-20, -5}, 1, {20 / l, -5}},
      {{0, 0}, 1, {0, 0}},  // no direction: the centre, never a NaN
  };
  for (const Case& c : cases) {
    Vec2 b = E::AttackB::ReturnPoint(c.a, c.r);
    EXPECT_NEAR(b.x, c.b.x, 1e-5f) << c.a.x << "," << c.a.y;
    EXPECT_NEAR(b.y, c.b.y, 1e-5f);
  }
}

TEST_F(SwordTest, TheDashingSwordHurtsAndPushesTheHeroAway) {
  // The hero stands on the line of the first dash, which runs at 3 - 0.6 = 2.4 from x = 0 to -20.
  // It is not shielded, so the hit shows in its hit points.
  MakeDuel({0, 3}, {-10, 2.4f});
  E::AttackB* b = Action<E::AttackB>();
  Run(b);
  int hp = Hp();
  ASSERT_TRUE(Until([&] { return Hp() < hp; }, 5)) << "the first dash runs through the hero";
  Vec2 hit = hero->Position();
  Frames(10);
  // The dash runs toward negative x, so being pushed along with it lowers x.
  EXPECT_LT(hero->Position().x, hit.x) << "pushed on, away from the sword";
}

TEST_F(SwordTest, AttackEReappearsBesideTheHeroOnceOrThreeTimesUnlessTheHeroIsWithinReach) {
  struct Case {
    bool crazy;
    bool stepIn;  // the hero stands within 1.01 of the reappearing knight
    bool hidden;  // ... but out of sight, teleporting
    int appearances;
  };
  // An enraged knight stops after one appearance if the hero is within reach, but goes on to three
  // if that hero is hidden.
  const Case cases[] = {{false, false, false, 1}, {true, false, false, 3}, {true, true, false, 1}, {true, true, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "crazy " << c.crazy << " step in " << c.stepIn << " hidden " << c.hidden);
    MakeDuel({0, 4}, {2, -2});
    if (c.crazy) Enrage();
    Shield();
    E::AttackE* e = Action<E::AttackE>();
    Run(e);
    std::vector<float> apart;
    int last = 0;
    bool hiddenSeen = false;
    ASSERT_TRUE(Until([&] {
      hiddenSeen |= knight->hideFromAttack;
      // Step stays at 3 for several frames; only the change to 3 counts as an appearance.
      if (Step() == 3 && last != 3) {
        // Measured before the hero steps in, which would turn the 1.3 into 0.5.
        apart.push_back(Vec2::Distance(knight->Position(), hero->Position()));
        if (c.stepIn) hero->SetPosition(knight->Position() + Vec2{0.5f, 0});
        hero->isHidden = c.hidden;
      }
      last = Step();
      return Done(e);
    }, 12));
    EXPECT_TRUE(hiddenSeen);
    EXPECT_EQ(e->Appearances(), c.appearances);
    ASSERT_EQ(apart.size(), static_cast<size_t>(c.appearances));
    for (float d : apart) EXPECT_NEAR(d, 1.3f, 1e-3f);
    EXPECT_FALSE(knight->hideFromAttack);
    Engine::Destroy(knight->gameObject());
    Frames(1);
  }
}

TEST_F(SwordTest, AttackEOnTheHerosVerySpotHurtsWithoutAPush) {
  MakeDuel({0, 4}, {0, 0});
  // No floor beside the hero: the knight reappears on the hero's own spot.
  stage->floor->gameObject()->SetActive(false);
  // Both checks go off together with the floor, so that neither role's position depends on a floor
  // that is inactive.
  hero->insideCheck = false;
  knight->insideCheck = false;
  E::AttackE* e = Action<E::AttackE>();
  Run(e);
  int hp = Hp();
  ASSERT_TRUE(Until([&] { return Done(e); }, 6));
  EXPECT_EQ(Hp(), hp - 1);
  EXPECT_EQ(knight->Position(), Vec2(0, 0));
  // Knight and hero share one position, so a push direction made from their difference would be 0
  // / 0. The test looks for NaN now and again half a second later, when a push would have had time
  // to act.
  EXPECT_TRUE(Finite(hero->Position()));
  Seconds(0.5f);
  EXPECT_TRUE(Finite(hero->Position()));
  EXPECT_NEAR(Vec2::Distance(hero->Position(), {0, 0}), 0, 1e-4f) << "no push along a direction it does not have";
}

TEST_F(SwordTest, AttackFSlashesAtTheCentreTurningAboutAndHurtsOncePerInvulnerability) {
  for (bool crazy : {false, true}) {
    SCOPED_TRACE(crazy);
    MakeDuel({4, 4}, {-1.4f, 0.6f});
    if (crazy) Enrage();
    data->incredible = 2;
    E::AttackF* f = Action<E::AttackF>();
    Run(f);
    int hp = Hp();
    int slashes = 0, turns = 0;
    bool was = false;
    Game::Role::FaceTo face = knight->face;
    ASSERT_TRUE(Until([&] {
      // hasSlash stays on over several frames, so only its rise is counted.
      if (f->hasSlash && !was) ++slashes;
      was = f->hasSlash;
      // Turns before the first slash are left out, as the knight may turn on its way to the
      // centre.
      if (knight->face != face && slashes > 0) ++turns;
      face = knight->face;
      // The hero changes sides with each turn, so every slash could reach it and only the 2 s of
      // invulnerability keep the loss at one point.
      hero->SetPosition({knight->FacingRight() ? 1.4f : -1.4f, 0.6f});  // always in front
      return Done(f);
    }, 10));
    EXPECT_EQ(knight->Position(), Vec2(0, 0));
    EXPECT_EQ(slashes, crazy ? 3 : 2);
    EXPECT_EQ(turns, slashes);
    EXPECT_EQ(Hp(), hp - 1) << "within one invulnerability";
    Engine::Destroy(knight->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace StageETest
