// Soul pickups: the hop, the flight after the hero, and the credit on touch or at the deadline.

#include <gtest/gtest.h>

#include "battle/Soul.h"
#include "content/battle_parts/SoulPickup.h"
#include "StageFixture.h"

using namespace Engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Drops pickups the way the battle does, from an inactive template copied under an effects parent,
// near a hero whose own component is off.
class SoulTest : public StageTest::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    MakeHub();
    MakeHud();
    hero = MakeStillHero();
    original = Content::BattleParts::BuildSoul();
    effects = GameObject::Create("Effects")->transform();
  }
  // A pickup dropped at `at`, as the hub drops one: copied under the effects, count set, Drop.
  Game::Soul* DropAt(Vec2 at, Vec2 dir, int count = 3) {
    Game::Soul* soul = Instantiate(original, effects);
    soul->transform()->SetPosition({at.x, at.y, 0});
    soul->count = count;
    // Position and count come first: Drop starts the hop from where the pickup stands, and it
    // lands at that point plus dir.
    soul->Drop(dir);
    return soul;
  }
  void PlaceHero(Vec2 at) { hero->transform()->SetPosition({at.x, at.y, 0}); }
  // Seconds of game time until the pickup is gone, or -1 after `limit`.
  static float Life(const Handle<Game::Soul>& soul, float limit) {
    float start = Time::time();
    while (soul) {
      if (Time::time() - start > limit) return -1;
      Application::Step(kFrame);
    }
    return Time::time() - start;
  }

  Game::MyHero::Hero* hero = nullptr;
  Game::Soul* original = nullptr;
  Transform* effects = nullptr;
};

}  // namespace

TEST_F(SoulTest, HopsOutThenFliesToTheHeroAndCreditsOnTouch) {
  PlaceHero({4, 0});
  Handle<Game::Soul> soul = DropAt({0, 0}, {0, 1});
  RunFor(0.5f);
  // The lift is on soulMover alone, while the pickup's root travels along the ground to its
  // landing point.
  EXPECT_GT(soul->soulMover->localPosition().y, 0.5f) << "lifted in the middle of the hop";
  // 0.5 + 0.55 = 1.05 s, just after the one-second hop and inside the half-second wait, so the
  // pickup still lies where it landed.
  RunFor(0.55f);
  Vec3 landed = soul->transform()->position();
  EXPECT_NEAR(landed.x, 0, 1e-4f);
  EXPECT_NEAR(landed.y, 1, 1e-4f) << "the hop ends at the drop point plus dir";
  EXPECT_TRUE(soul->particle->isPlaying()) << "the trail starts as the hop ends";
  EXPECT_EQ(hud->souls->current, 0);

  // Life counts from its own call, so the 1.05 s already run are added to get the time since the
  // drop.
  float flight = Life(soul, 3) + 1.05f;
  EXPECT_GT(flight, 1.5f) << "waits half a second before flying";
  EXPECT_LT(flight, 1.5f + Game::Soul::kFlightLimit) << "reached the hero before the deadline";
  EXPECT_EQ(hud->souls->current, 3);
}

TEST_F(SoulTest, PickupThatNeverReachesTheHeroIsCreditedAtTheDeadline) {
  PlaceHero({200, 0});
  struct Case {
    int count;
  };
  for (const Case c : {Case{5}, Case{0}}) {  // a bonus past the limit is worth 0 and still flies
    hud->souls->current = 0;
    // The counter must be at rest after the previous case, or isJumping below could still be true
    // from that one. For the count of 0 it is the only sign that the pickup was credited.
    ASSERT_TRUE(RunUntil([this] { return !hud->souls->isJumping; }, 1));
    Handle<Game::Soul> soul = DropAt({0, 0}, {1, 0}, c.count);
    // One second of hop, half a second of wait, then the whole flight limit.
    EXPECT_NEAR(Life(soul, 5), 1 + 0.5f + Game::Soul::kFlightLimit, 0.05f);
    EXPECT_TRUE(hud->souls->isJumping) << "the counter took the pickup";
    EXPECT_EQ(hud->souls->current, c.count);
  }
}

TEST_F(SoulTest, PauseHoldsTheHopTheFlightAndTheCredit) {
  PlaceHero({200, 0});
  Handle<Game::Soul> soul = DropAt({0, 0}, {1, 0});
  // Hop and wait take 1.5 s, so the pause falls half a second into the flight.
  RunFor(2);
  Vec3 at = soul->transform()->position();
  Time::setTimeScale(0);
  RunFor(5);
  EXPECT_TRUE(soul);
  EXPECT_EQ(soul->transform()->position(), at);
  Time::setTimeScale(1);
  // 2 + 1.3 = 3.3 s of game time, past the deadline; the five stopped seconds do not count.
  RunFor(1.3f);
  EXPECT_FALSE(soul);
  EXPECT_EQ(hud->souls->current, 3);
}

TEST_F(SoulTest, DropWakesACopyOfTheInactiveTemplate) {
  Game::Soul* soul = Instantiate(original, effects);
  // The copy is as inactive as its template, so Drop has to switch it on before anything can run.
  ASSERT_FALSE(soul->gameObject()->activeSelf());
  soul->Drop({0.5f, 0});
  EXPECT_TRUE(soul->gameObject()->activeInHierarchy());
}
