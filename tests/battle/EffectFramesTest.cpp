// Shared frame animation, hit sparks, the body flash, the knock-back, dodge stars and fades.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/AttackEffect.h"
#include "battle/AttackEffectGroup.h"
#include "battle/BodyFlash.h"
#include "battle/DodgeStars.h"
#include "battle/FadeElement.h"
#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"
#include "battle/KnockBack.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "support/World.h"

using namespace Engine;

namespace {

// Three of these steps make one 0.05 s animation frame.
constexpr float kFrame = 1.f / 60.f;

// Holds the sprites of the animator built last, so that a test can turn the sprite an item shows
// back into a frame number.
class EffectTest : public test::HeadlessTest {
 protected:
  // An animator keyed "Anim" with `count` frames of 0.05 s.
  // Built inactive, as templates are: an animator switches itself off when enabled without frames.
  FrameAnimator* MakeAnimator(int count, bool loop) {
    GameObject* go = GameObject::Create("Sparks");
    go->SetActive(false);
    auto* animator = go->AddComponent<FrameAnimator>();
    // Cleared because a test may build several animators; otherwise the sprites would pile up and
    // the later ones would get more than `count` frames.
    frames.clear();
    for (int i = 0; i < count; ++i) frames.push_back(Sprite::Box("spark" + std::to_string(i), {1, 1}, Color::White()));
    animator->frames = frames;
    // Despite its name, fps holds the seconds each frame lasts: 8 frames at 0.05 take 0.4 s for
    // one pass.
    animator->fps = 0.05f;
    animator->loop = loop;
    go->SetActive(true);
    return animator;
  }
  // The default key matches the animator's own. An item given another key still joins the list but
  // is not stepped.
  FrameAnimate* MakeItem(FrameAnimator* animator, const std::string& key = "Anim") {
    GameObject* go = GameObject::Create("Item");
    auto* item = go->AddComponent<FrameAnimate>();
    item->sprite = go->AddComponent<SpriteRenderer>();
    item->key = key;
    animator->Add(item);
    return item;
  }
  // Compares sprite pointers, not names. The result is -1 when the item shows none of the frames,
  // as for an item that has not been stepped and has no sprite yet.
  int Shown(const FrameAnimate* item) const {
    for (size_t i = 0; i < frames.size(); ++i)
      if (item->sprite->sprite == frames[i]) return static_cast<int>(i);
    return -1;
  }
  // Steps frames until `seconds` of game time have passed since `from`.
  static void StepUntil(float from, float seconds) {
    while (Time::time() - from < seconds - 1e-4f) Application::Step(kFrame);
  }

  std::vector<SpritePtr> frames;
};

}  // namespace

// The index is the elapsed time divided by 0.05, rounded down: 0.17 gives 3. A looping animator
// wraps at 0.4 s, so 0.47 counts as 0.07 and gives 1. Without a loop the index stops at 7, even at
// 2 s, where the division gives 40. The times 0.35 and 0.4 lie right on a boundary and belong to
// the frame that begins there.
TEST_F(EffectTest, FrameIndexFollowsTheTimeSinceTheItemStarted) {
  struct Case {
    bool loop;
    float elapsed;
    int frame;
  };
  const Case cases[] = {
      {true, 0.17f, 3},  {true, 0.4f, 0},  {true, 0.42f, 0}, {true, 0.47f, 1},
      {false, 0.17f, 3}, {false, 0.35f, 7}, {false, 2.f, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " at " << c.elapsed);
    FrameAnimator* animator = MakeAnimator(8, c.loop);
    EXPECT_EQ(animator->FrameAt(c.elapsed), c.frame);
  }
}

TEST_F(EffectTest, AnimatorStepsMatchingItemsAndShowsTheirFrames) {
  FrameAnimator* animator = MakeAnimator(8, true);
  FrameAnimate* item = MakeItem(animator);
  FrameAnimate* other = MakeItem(animator, "SlashA");
  // Kept so that both waits below are measured from the same moment: 0.17 s falls in frame 3, and
  // 0.41 s is just past the 0.4 s pass, back in frame 0.
  float start = item->start;
  StepUntil(start, 0.17f);
  EXPECT_EQ(item->frame, 3);
  EXPECT_EQ(Shown(item), 3);
  EXPECT_EQ(other->frame, 0) << "an item of another key is not stepped";
  EXPECT_EQ(Shown(other), -1);
  StepUntil(start, 0.41f);
  EXPECT_EQ(item->frame, 0) << "looped round";
  EXPECT_FALSE(animator->isPlaying) << "false again once the pass is over";
}

// At 0.31 s the item is in frame 6. The long step takes it to about 0.81 s, index 16, well beyond
// the eight sprites, so the index has to be held at 7 and not used as it comes.
TEST_F(EffectTest, NonLoopingAnimatorHoldsTheLastFrameEvenWhenAStepJumpsPastIt) {
  FrameAnimator* animator = MakeAnimator(8, false);
  FrameAnimate* item = MakeItem(animator);
  StepUntil(item->start, 0.31f);
  ASSERT_EQ(item->frame, 6);
  Application::Step(0.5f);  // one long frame: from frame 6 far past the end
  EXPECT_EQ(item->frame, 7);
  EXPECT_EQ(Shown(item), 7);
  Application::Step(1.f);
  EXPECT_EQ(item->frame, 7);
}

// Setting the key an item already has must not restart it, or repeated calls would keep it on its
// first frame. A new key and AwakeUp both restart the clock, and AwakeUp also lifts the pause.
TEST_F(EffectTest, ItemRestartsOnlyForANewKeyOrAwakeUp) {
  FrameAnimator* animator = MakeAnimator(8, true);
  FrameAnimate* item = MakeItem(animator);
  StepUntil(item->start, 0.1f);
  float start = item->start;
  item->Set("Anim");
  EXPECT_EQ(item->start, start) << "the same key changes nothing";
  item->Set("SlashA");
  EXPECT_EQ(item->frame, 0);
  EXPECT_FLOAT_EQ(item->start, Time::time());
  item->pause = true;
  // Moves the time on from the restart made by the new key. Without this step the start would
  // already equal the current time and the check after AwakeUp would prove nothing.
  Application::Step(kFrame);
  item->AwakeUp();
  EXPECT_FALSE(item->pause);
  EXPECT_FLOAT_EQ(item->start, Time::time());
}

// The destroyed item was added before the one that stays, so its removal must not make the
// animator lose or skip the other. At 0.11 s the kept item is in frame 2.
TEST_F(EffectTest, AnimatorDropsDestroyedItemsAndKeepsSteppingTheRest) {
  FrameAnimator* animator = MakeAnimator(8, true);
  FrameAnimate* gone = MakeItem(animator);
  FrameAnimate* kept = MakeItem(animator);
  Destroy(gone->gameObject());
  StepUntil(kept->start, 0.11f);
  EXPECT_EQ(animator->list.size(), 1u);
  EXPECT_EQ(kept->frame, 2);
}

TEST_F(EffectTest, AnimatorWithoutFramesSwitchesItselfOff) {
  auto* animator = GameObject::Create("Empty")->AddComponent<FrameAnimator>();
  EXPECT_FALSE(animator->enabled());
}

// Follows a spark from template to end. Counted from the start of its item, the alpha checks fall
// at about 0.51 s, still opaque, and 0.81 s, part way through the fade. By about 1.21 s the 0.5 s
// delay and 0.5 s fade are over and the object has been destroyed.
TEST_F(EffectTest, HitSparkIsPlacedNearTheBlowPlaysFadesAndGoes) {
  FrameAnimator* animator = MakeAnimator(4, false);
  // The spark template: inactive, with its group, item and particles.
  GameObject* spark = GameObject::Create("Spark");
  spark->SetActive(false);
  auto* effect = spark->AddComponent<AttackEffect>();
  auto* look = GameObject::Create("Look", spark->transform());
  auto* item = look->AddComponent<FrameAnimate>();
  item->sprite = look->AddComponent<SpriteRenderer>();
  effect->animate = item;
  effect->alpha = spark->AddComponent<AlphaGroup>();
  effect->particle = spark->AddComponent<ParticleSystem>();
  // Play on awake would start the particles as soon as the copy becomes active, before the
  // animation has left its first frame.
  effect->particle->main.playOnAwake = false;
  effect->delay = 0.5f;
  effect->fadeout = 0.5f;

  auto* group = GameObject::Create("Hero")->AddComponent<AttackEffectGroup>();
  group->effect = effect;
  group->display = GameObject::Create("Worlds")->transform();
  group->frameAnimator = animator;

  // A Handle, not a plain pointer, because the copy destroys itself during the test and the handle
  // then reads as empty.
  Handle<AttackEffect> copy = group->Clone({2, 1});
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->transform()->parent(), group->display.Get());
  EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
  Vec3 p = copy->transform()->position();
  EXPECT_LE(Vec2::Distance({p.x, p.y}, {2, 1}), group->offset + 1e-4f);
  float scale = copy->transform()->localScale().x;
  EXPECT_GE(scale, group->scaleA);
  EXPECT_LE(scale, group->scaleB);
  float angle = copy->transform()->localRotation();
  EXPECT_EQ(angle, std::floor(angle)) << "whole degrees";
  // One entry means that only the copy was given to the animator; the template stays out of the
  // list.
  ASSERT_EQ(animator->list.size(), 1u);
  EXPECT_EQ(animator->list[0].Get(), copy->animate.Get());

  Application::Step(kFrame);
  EXPECT_FALSE(copy->particle->isPlaying()) << "waits for the animation to leave its first frame";
  // The first frame lasts 0.05 s, so at 0.06 s the item has just moved on and the particles may
  // start.
  StepUntil(copy->animate->start, 0.06f);
  EXPECT_TRUE(copy->particle->isPlaying());
  RunFor(0.45f);
  EXPECT_EQ(copy->alpha->alpha, 1.f) << "holds for its delay";
  RunFor(0.3f);
  EXPECT_LT(copy->alpha->alpha, 1.f) << "fading";
  RunFor(0.4f);
  EXPECT_FALSE(copy) << "gone after delay and fade";
}

// The curve falls from 1 to 0 over 0.5 s, so after 0.3 s the alpha is about 0.4. One step after
// the second Flash it is about 0.97; had the first run simply gone on, it would be about 0.37.
TEST_F(EffectTest, FlashDuringAFlashStartsOverFromTheBeginningOfTheCurve) {
  GameObject* boss = GameObject::Create("Boss");
  auto* body = boss->AddComponent<SpriteRenderer>();
  body->sprite = Sprite::Box("boss", {2, 2}, Color::Red());
  body->sortingOrder = 7;
  GameObject* overlay = GameObject::Create("Flash", boss->transform());
  auto* flash = overlay->AddComponent<BodyFlash>();
  flash->body = body;
  flash->sprite = overlay->AddComponent<SpriteRenderer>();
  flash->duration = 0.5f;
  flash->curve = AnimationCurve::Linear(0, 1, 1, 0);
  Application::Step(kFrame);  // Start: the overlay's own material

  flash->Flash();
  RunFor(0.3f);
  float late = flash->material->GetFloat("_Alpha");
  EXPECT_LT(late, 0.5f);
  EXPECT_TRUE(flash->showing);
  EXPECT_EQ(flash->sprite->sprite, body->sprite) << "the overlay copies the body while it shows";
  EXPECT_EQ(flash->sprite->sortingOrder, 7);

  flash->Flash();
  Application::Step(kFrame);
  EXPECT_GT(flash->material->GetFloat("_Alpha"), 0.9f) << "started over";
  RunFor(0.6f);
  // Showing, the coroutine handle and the alpha must all be back at rest, so that nothing of the
  // overlay is left over the body.
  EXPECT_FALSE(flash->showing);
  EXPECT_FALSE(flash->co);
  EXPECT_EQ(flash->material->GetFloat("_Alpha"), 0.f);
}

// With the time scale at 0 the game time does not advance, so any movement here must come from
// real time. A push of 0.3 s takes about 18 steps, and the check allows two more or fewer.
TEST_F(EffectTest, KnockBackPushesInRealTimeWhileTheGameStandsStill) {
  GameObject* hero = GameObject::Create("Hero");
  auto* knock = hero->AddComponent<KnockBack>();
  int calls = 0;
  knock->callback = [&calls] { ++calls; };
  knock->direction = {3, 0};
  knock->Knock();
  Time::setTimeScale(0);

  // Starts above the 0.2 limit on a single step, so the first comparison with the previous step
  // holds.
  float lastStep = 1;
  float previousX = 0;
  int frames = 0;
  // The component disables itself when the push is over, which ends the loop. The limit of 100
  // steps turns a push that never ends into a failed check instead of a hang.
  while (knock->enabled() && frames < 100) {
    Application::Step(kFrame);
    ++frames;
    float x = hero->transform()->localPosition().x;
    float step = x - previousX;
    EXPECT_LE(step, 0.2f + 1e-5f);
    EXPECT_LE(step, lastStep + 1e-5f) << "less as the push goes on";
    lastStep = step;
    previousX = x;
  }
  EXPECT_NEAR(frames * kFrame, 0.3f, 2 * kFrame) << "lasts 0.3 s of real time";
  EXPECT_GT(previousX, 1.f);
  EXPECT_EQ(hero->transform()->localPosition().y, 0.f) << "along the normalised direction";
  EXPECT_EQ(calls, 1);
  // Runs on after the end to show that the callback is not called a second time.
  RunFor(0.2f);
  EXPECT_EQ(calls, 1);
}

// With no direction set, Knock chooses one of length 1. The test cannot know which, so it checks
// only the length of the direction and the distance covered.
TEST_F(EffectTest, KnockWithoutDirectionPushesSomewhere) {
  GameObject* hero = GameObject::Create("Hero");
  auto* knock = hero->AddComponent<KnockBack>();
  knock->Knock();
  EXPECT_NEAR(knock->direction.Magnitude(), 1.f, 1e-5f);
  RunFor(0.5f);
  Vec3 p = hero->transform()->localPosition();
  EXPECT_GT((Vec2{p.x, p.y}).Magnitude(), 0.5f);
}

// Emission stops at about 1 s: it is still on at 0.95 s and off at 1.05 s. A particle born just
// before that lives 0.8 s more, so the object has to last until about 1.8 s and is gone at the
// final check, at about 2.05 s.
TEST_F(EffectTest, DodgeStarsLiveTheirTimeThenUntilTheLastParticleDies) {
  GameObject* stars = GameObject::Create("Dodge Stars");
  auto* particle = stars->AddComponent<ParticleSystem>();
  particle->main.playOnAwake = false;
  particle->main.startLifetime = 0.8f;
  particle->emission.rateOverTime = 30;
  auto* dodge = stars->AddComponent<DodgeStars>();
  dodge->particle = particle;
  Handle<GameObject> alive = stars;

  RunFor(0.95f);
  EXPECT_TRUE(alive);
  EXPECT_TRUE(particle->isEmitting());
  RunFor(0.1f);
  EXPECT_TRUE(alive) << "particles still in the air";
  EXPECT_FALSE(particle->isEmitting());
  RunFor(1.f);
  EXPECT_FALSE(alive);
}

// The resting place is recorded as origin before any fade, so the panel is positioned before the
// component is added. FadeIn starts 50 below it, 2 - 50 = -48, and ends exactly on it. FadeOut
// goes back down to -48 and ends fully transparent.
TEST_F(EffectTest, FadeInRisesFiftyUnitsIntoPlaceFromTransparent) {
  GameObject* panel = GameObject::Create("Halo");
  panel->transform()->SetLocalPosition({1, 2, 0});
  auto* group = panel->AddComponent<AlphaGroup>();
  auto* fade = panel->AddComponent<FadeElement>();
  fade->alpha = group;
  fade->mover = panel->transform();
  EXPECT_EQ(fade->origin, (Vec3{1, 2, 0}));

  fade->FadeIn();
  EXPECT_EQ(panel->transform()->localPosition(), (Vec3{1, -48, 0}));
  EXPECT_EQ(group->alpha, 0.f);
  RunFor(0.4f);
  EXPECT_EQ(panel->transform()->localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(group->alpha, 1.f);

  fade->FadeOut();
  RunFor(0.4f);
  EXPECT_EQ(panel->transform()->localPosition(), (Vec3{1, -48, 0}));
  EXPECT_EQ(group->alpha, 0.f);
}
