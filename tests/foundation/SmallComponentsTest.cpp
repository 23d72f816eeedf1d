/*
 * Exercises small visual, audio and physics components one at a time in a headless engine. A
 * typical test builds objects, sets public fields before the first step because components read
 * them when they start, then steps the clock and inspects the renderer, material, body or slider
 * that the component writes to. Sprite frames come from the fixture, which remembers the renderer
 * and the frame list of its latest framer. Table-driven tests reset the application between cases
 * where objects are built anew. Handles stand in for raw pointers where an object is expected to
 * destroy itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Slider.h"
#include "foundation/BackClouds.h"
#include "foundation/BossHp.h"
#include "foundation/DashShadow.h"
#include "foundation/FlameCrack.h"
#include "foundation/Hooks.h"
#include "foundation/JumpDust.h"
#include "foundation/LavaFlash.h"
#include "foundation/RandomMass.h"
#include "foundation/RushDust.h"
#include "foundation/SameSprite.h"
#include "foundation/SelfDestroy.h"
#include "foundation/SfxRap.h"
#include "foundation/Shadow.h"
#include "foundation/SimpleFramer.h"
#include "foundation/SpriteLoop.h"
#include "support/World.h"

using namespace Engine;

namespace {

class SmallComponentsTest : public test::HeadlessTest {
 protected:
  // A renderer with a framer of `count` frames at 0.1 s each.
  Game::SimpleFramer* MakeFramer(int count, bool loop, bool reverse) {
    GameObject* go = GameObject::Create("Smoke");
    renderer = go->AddComponent<SpriteRenderer>();
    auto* framer = go->AddComponent<Game::SimpleFramer>();
    // Despite its name the field holds seconds per frame: with 0.1 the framer has moved on two
    // frames after 0.25 s.
    framer->fps = 0.1f;
    framer->loop = loop;
    framer->reverse = reverse;
    // The list doubles as the lookup table for Shown, so frames of an earlier framer must not stay
    // in it.
    frames.clear();
    for (int i = 0; i < count; ++i) frames.push_back(Sprite::Box("f" + std::to_string(i), {1, 1}, Color::White()));
    framer->frames = frames;
    return framer;
  }
  // Finds the displayed frame by sprite identity and returns its index. The result is -1 when the
  // renderer shows nothing or a sprite from outside the current list.
  int Shown() const {
    for (size_t i = 0; i < frames.size(); ++i)
      if (renderer->sprite == frames[i]) return static_cast<int>(i);
    return -1;
  }

  // Belongs to the framer made last; a further MakeFramer call redirects both this pointer and the
  // list below.
  SpriteRenderer* renderer = nullptr;
  std::vector<SpritePtr> frames;
};

}  // namespace

TEST_F(SmallComponentsTest, FramerShowsTheFrameThatTheTimeSinceStartHasReached) {
  struct Case {
    bool loop, reverse;
    float after;  // seconds after the start frame
    int frame;
  };
  // The frame is the number of whole 0.1 s periods gone by, counted up from 0 or down from 5.
  // After 0.25 s that is 2 periods, giving frame 2 or 5 - 2 = 3; after 0.6 s it is 6, which a loop
  // of six frames takes back to its start.
  const Case cases[] = {
      {true, false, 0.25f, 2},
      {true, false, 0.6f, 0},  // 0.6 / 0.1 is 6 in single precision: the loop wraps
      {true, true, 0.25f, 3},
      {true, true, 0.6f, 5},
      {false, false, 0.6f, 5},   // capped at the last frame
      {false, false, 10.f, 5},
      {false, true, 0.25f, 3},
      {false, true, 10.f, 0},    // down to the first frame and no further
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " reverse " << c.reverse << " after " << c.after);
    Application::Reset();
    MakeFramer(6, c.loop, c.reverse);
    // The length of this first step does not count towards the animation: though it lasts 0.25 s,
    // the framer still shows its first frame, or its last when reversed.
    Application::Step(0.25f);  // start frame
    EXPECT_EQ(Shown(), c.reverse ? 5 : 0);
    Application::Step(c.after);
    EXPECT_EQ(Shown(), c.frame);
  }
}

TEST_F(SmallComponentsTest, NonLoopingFramerStopsAtItsEnd) {
  Game::SimpleFramer* framer = MakeFramer(6, false, false);
  Application::Step(0.25f);
  // 0.75 s is worth 7 frames, more than the list holds, so the index must be capped at 5 and not
  // run off the end.
  Application::Step(0.75f);  // jumps past the end in one step
  EXPECT_EQ(framer->index, 5);
  // An empty sprite serves as a probe: had the framer written once more, a frame would be back.
  renderer->sprite = nullptr;
  Application::Step(0.1f);
  EXPECT_EQ(renderer->sprite, nullptr) << "a finished player no longer touches the renderer";
}

TEST_F(SmallComponentsTest, FramerWithoutFramesOrWithoutARateDoesNothing) {
  // Kept alive beside the framers made below, so it is stepped along with them and must cope with
  // an empty list in every frame.
  Game::SimpleFramer* empty = MakeFramer(0, true, false);
  for (float rate : {0.f, -0.1f}) {
    SCOPED_TRACE(rate);
    Game::SimpleFramer* still = MakeFramer(3, true, true);
    still->fps = rate;
    renderer->sprite = nullptr;
    RunFor(0.5f);
    // Reversed play begins at the last of three frames, index 2. The starting index is set even
    // when the rate is unusable, but no sprite is written.
    EXPECT_EQ(still->index, 2);
    EXPECT_EQ(renderer->sprite, nullptr);
  }
  // This field holds the last valid index, not the count, which makes it -1 for an empty list.
  EXPECT_EQ(empty->len, -1);
  EXPECT_EQ(empty->index, 0);
}

TEST_F(SmallComponentsTest, SpriteLoopWithoutSpeedWritesItsOffsetsOnce) {
  GameObject* go = GameObject::Create("Water");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  auto shared = std::make_shared<Material>();
  sprite->SetSharedMaterial(shared);
  auto* loop = go->AddComponent<Game::SpriteLoop>();
  loop->sprite = sprite;
  loop->x = 0.25f;
  Application::Step();
  ASSERT_NE(loop->mat, nullptr);
  EXPECT_NE(loop->mat, shared) << "the loop scrolls a copy, not the shared material";
  EXPECT_FALSE(shared->HasProperty("_X"));
  EXPECT_FLOAT_EQ(loop->mat->GetFloat("_X"), 0.25f);
  EXPECT_TRUE(loop->mat->HasProperty("_Y"));
  // A value the loop would not produce itself. It survives the following frames, which shows that
  // an offset at rest is not rewritten.
  loop->mat->SetFloat("_X", 9);
  RunFor(0.2f);
  EXPECT_FLOAT_EQ(loop->mat->GetFloat("_X"), 9);

  // With a speed of 1 the 0.5 s step gives 0.25 + 0.5 = 0.75. The loop goes by its own offset and
  // overwrites the 9, and the time spent without speed has not been added.
  loop->loopX = 1;
  Application::Step(0.5f);
  EXPECT_FLOAT_EQ(loop->mat->GetFloat("_X"), 0.75f);
}

TEST_F(SmallComponentsTest, FlameCrackRestsThenGlowsThenRestsAgain) {
  GameObject* go = GameObject::Create("Crack");
  auto* sprite = GameObject::Create("Lava", go->transform())->AddComponent<SpriteRenderer>();
  auto* crack = go->AddComponent<FlameCrack>();
  crack->lava = {sprite};
  // A flat curve yields 0.8 at any moment of a glow, so the checks below depend on the phase alone
  // and not on the exact point within it.
  crack->curve = AnimationCurve::Constant(0, 1, 0.8f);
  const float step = 0.05f;
  RunFor(0.5f, step);
  EXPECT_EQ(sprite->color, (Color{1, 0.345f, 0, 0}));
  // The test never rotates the object; this tilt is the component's doing.
  EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().x, 75);
  RunFor(1.f, step);  // 1.5 s: glowing
  EXPECT_FLOAT_EQ(sprite->color.a, 0.8f);
  RunFor(1.f, step);  // 2.5 s: resting again
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  RunFor(1.f, step);  // 3.5 s: the second glow
  EXPECT_FLOAT_EQ(sprite->color.a, 0.8f);
}

TEST_F(SmallComponentsTest, AfterimagesFadeAndRemoveThemselves) {
  GameObject* body = GameObject::Create("Body");
  auto* target = body->AddComponent<SpriteRenderer>();
  target->sprite = Sprite::Box("pose", {1, 2}, Color::White());

  GameObject* shadowObject = GameObject::Create("Shadow");
  auto* clone = shadowObject->AddComponent<SpriteRenderer>();
  auto shared = std::make_shared<Material>();
  clone->SetSharedMaterial(shared);
  auto* shadow = shadowObject->AddComponent<Game::Shadow>();
  shadow->target = target;
  shadow->clone = clone;
  shadow->life = 0.5f;
  shadow->alpha = 0.8f;

  GameObject* dashObject = GameObject::Create("Dash");
  auto* dashSprite = dashObject->AddComponent<SpriteRenderer>();
  auto* dash = dashObject->AddComponent<DashShadow>();
  dash->colorA = {1, 0, 0, 1};
  dash->colorB = {0, 0, 1, 0};
  dash->duration = 0.2f;

  // The handles become false when their objects are destroyed, whereas the raw pointers above must
  // not be used after that.
  Handle<GameObject> shadowHandle = shadowObject, dashHandle = dashObject;
  Application::Step(0.1f);
  EXPECT_EQ(clone->sprite, target->sprite);
  EXPECT_NE(clone->sharedMaterial(), shared);
  EXPECT_FALSE(shared->HasProperty("_Alpha"));
  EXPECT_EQ(dashSprite->color, (Color{1, 0, 0, 1}));
  // The first step showed both images at full strength; fading counts from there. The dash is now
  // at 0.1 of 0.2 s, so red is half gone, and the shadow is at 0.1 of 0.5 s, so its alpha is 0.8 *
  // (1 - 0.2) = 0.64.
  Application::Step(0.1f);
  EXPECT_NEAR(dashSprite->color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(clone->sharedMaterial()->GetFloat("_Alpha"), 0.64f, 1e-5f);
  // Now 0.3 s have passed since the first step: more than the dash's 0.2 s, less than the shadow's
  // 0.5 s.
  RunFor(0.2f, 0.1f);
  EXPECT_FALSE(dashHandle) << "gone once its duration is over";
  EXPECT_TRUE(shadowHandle);
  RunFor(0.3f, 0.1f);
  EXPECT_FALSE(shadowHandle);
}

TEST_F(SmallComponentsTest, DustPuffPlaysOnceAndGoesAtItsAnimationsEnd) {
  auto idle = AnimationClip::Create("Idle", 1, true);
  auto puff = AnimationClip::Create("Puff", 0.3f, false);
  // The event sits at the clip's very end and calls the component by method name, which is how the
  // puff learns that it may remove itself.
  puff->AddEvent(0.3f, "OnFinish");
  auto controller = AnimatorController::Create("Dust");
  controller->AddTrigger("Play").AddState("Idle", idle).AddState("Puff", puff);
  AnimatorStateTransition toPuff;
  toPuff.destination = "Puff";
  toPuff.conditions = {{AnimatorConditionMode::If, "Play", 0}};
  controller->AddTransition("Idle", toPuff);

  GameObject* go = GameObject::Create("JumpDust");
  auto* animator = go->AddComponent<Animator>();
  animator->SetController(controller);
  auto* particles = go->AddComponent<ParticleSystem>();
  // Without this the particles could start by themselves, and isPlaying below would say nothing
  // about JumpDust.
  particles->main.playOnAwake = false;
  auto* dust = go->AddComponent<JumpDust>();
  dust->animator = animator;
  dust->particle = particles;
  dust->speed = 2;
  Handle<GameObject> handle = go;

  Application::Step(0.05f);
  EXPECT_FLOAT_EQ(animator->speed, 2);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Puff");
  // At double speed the 0.3 s clip takes 0.15 s. The puff is therefore still there 0.1 s after the
  // frame that started it and gone at 0.2 s.
  RunFor(0.1f, 0.05f);
  EXPECT_TRUE(handle);
  RunFor(0.1f, 0.05f);  // 0.3 s of clip at double speed
  EXPECT_FALSE(handle);
}

TEST_F(SmallComponentsTest, AnimationEventDestroysItsObjectAfterTheGivenDelay) {
  auto clip = AnimationClip::Create("Crack", 0.1f, false);
  AnimationEvent event;
  event.time = 0.1f;
  event.functionName = "DestroyMe";
  // The event's float is the delay before destruction. Fired at 0.1 s it puts the end near 0.6 s,
  // between the two checks at 0.5 s and 0.7 s.
  event.floatParameter = 0.5f;
  clip->AddEvent(event);
  auto controller = AnimatorController::Create("Crack");
  controller->AddState("Crack", clip);
  GameObject* go = GameObject::Create("Crack");
  go->AddComponent<SelfDestroy>();
  go->AddComponent<Animator>()->SetController(controller);
  Handle<GameObject> handle = go;
  RunFor(0.5f, 0.05f);
  EXPECT_TRUE(handle);
  RunFor(0.2f, 0.05f);
  EXPECT_FALSE(handle);
}

TEST_F(SmallComponentsTest, SoundRepeatPlaysAtOnceThenOncePerSecondOfGameTime) {
  int plays = 0;
  auto clip = AudioClip::Tone("wings", 300, 0.2f);
  // Counts only plays of this very clip. The lambda refers to locals of this test, so the hook
  // must be cleared before they go out of scope, which the null assignment further down also does.
  Hooks::PlayOnHub = [&](const AudioClipPtr& c) { plays += c == clip; };
  auto* rap = GameObject::Create("Bat")->AddComponent<Game::SfxRap>();
  rap->clip = clip;
  Application::Step(0.25f);
  EXPECT_EQ(plays, 1);
  // The sound played at 0.25 s and repeats at 1.25 s and 2.25 s, which makes three.
  RunFor(2.f, 0.25f);  // 2.25 s
  EXPECT_EQ(plays, 3);
  Time::setTimeScale(0);
  RunFor(3.f, 0.25f);
  EXPECT_EQ(plays, 3);

  Hooks::PlayOnHub = nullptr;  // no battle hub: nothing sounds, and nothing breaks
  Time::setTimeScale(1);
  RunFor(2.f, 0.25f);
  EXPECT_EQ(plays, 3);
}

TEST_F(SmallComponentsTest, RandomMassReachesTheBodiesItIsToldTo) {
  struct Case {
    bool includeChildren, includeInactive;
    float own, child, hidden;  // expected masses
  };
  const Case cases[] = {
      {true, true, 2, 2, 2},
      {true, false, 2, 2, 1},
      {false, true, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "children " << c.includeChildren << " inactive " << c.includeInactive);
    Application::Reset();
    GameObject* root = GameObject::Create("Rocks");
    auto* own = root->AddComponent<Rigidbody2D>();
    auto* child = GameObject::Create("Rock", root->transform())->AddComponent<Rigidbody2D>();
    GameObject* hiddenObject = GameObject::Create("Hidden", root->transform());
    auto* hidden = hiddenObject->AddComponent<Rigidbody2D>();
    // Switched off before RandomMass is added, so the component meets an inactive child when it
    // starts.
    hiddenObject->SetActive(false);
    auto* random = root->AddComponent<RandomMass>();
    random->includeChildren = c.includeChildren;
    random->includeInactive = c.includeInactive;
    // Equal bounds take the chance out of the draw: a body that was reached weighs 2, one that was
    // left alone keeps its mass of 1.
    random->massA = random->massB = 2;
    Application::Step();
    EXPECT_EQ(own->mass(), c.own);
    EXPECT_EQ(child->mass(), c.child);
    EXPECT_EQ(hidden->mass(), c.hidden);
    // The component switches itself off after handing out the masses, so they are drawn once and
    // not in each frame.
    EXPECT_FALSE(random->enabled());
  }
}

TEST_F(SmallComponentsTest, BossBarShowsTheShareOfHitPointsLeft) {
  auto* slider = GameObject::Create("Bar")->AddComponent<Slider>();
  auto* hp = GameObject::Create("BossHp")->AddComponent<BossHp>();
  hp->slider = slider;
  struct Case {
    int max, current;
    float shown;
  };
  // 150 of 600 is 0.25. Hit points below zero show as 0 and those above the maximum as 1, while a
  // maximum of zero or less gives 0 and is never divided by.
  const Case cases[] = {
      {600, 150, 0.25f}, {600, 0, 0}, {600, -30, 0}, {600, 900, 1}, {0, 50, 0}, {-5, 50, 0}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " of " << c.max);
    hp->max = c.max;
    hp->current = c.current;
    Application::Step();
    EXPECT_EQ(slider->value(), c.shown);
    EXPECT_EQ(hp->Percent(), c.shown);
  }
}

TEST_F(SmallComponentsTest, SameSpriteShowsItsTargetsSpriteInTheFrameTheTargetChangedIt) {
  MakeFramer(6, true, false);
  GameObject* outline = GameObject::Create("Outline");
  auto* mirror = outline->AddComponent<SpriteRenderer>();
  outline->AddComponent<Game::SameSprite>()->target = renderer;
  Application::Step(0.25f);  // start frame
  EXPECT_EQ(mirror->sprite, frames[0]);
  Application::Step(0.25f);  // the framer moves on in its Update; the mirror follows after it
  ASSERT_EQ(Shown(), 2);
  EXPECT_EQ(mirror->sprite, frames[2]);

  Destroy(renderer->gameObject());
  // Destruction waits for the end of the frame, so the mirror can still copy a sprite during this
  // step. What it holds afterwards is what it has to keep.
  Application::Step(0.25f);  // the target goes at the end of this frame
  SpritePtr last = mirror->sprite;
  ASSERT_NE(last, nullptr);
  Application::Step(0.25f);
  EXPECT_EQ(mirror->sprite, last) << "without a target the mirror keeps the last sprite";
}

TEST_F(SmallComponentsTest, LavaFlashGlowsOverItsPeriodOnAMaterialOfItsOwn) {
  GameObject* go = GameObject::Create("Lava");
  auto* layer = go->AddComponent<TilemapRenderer>();
  auto shared = std::make_shared<Material>();
  layer->SetSharedMaterial(shared);
  auto* flash = go->AddComponent<LavaFlash>();
  flash->lavaLayer = layer;
  // A straight line from 0 to 1 makes the curve's value equal to the share of the period, so the
  // power is 1 + 2 * share: 0.5 s of 2 s gives 1.5, and 2.5 s wraps to the same share.
  flash->curve = AnimationCurve::Linear(0, 0, 1, 1);
  flash->duration = 2;
  flash->min = 1;
  flash->max = 3;
  struct Case {
    float step;   // seconds of this frame
    float power;  // min + (max - min) * the share of the period at the frame's time
  };
  const Case cases[] = {{0.5f, 1.5f}, {1.f, 2.5f}, {1.f, 1.5f}};  // 0.5 s, 1.5 s, then 2.5 s: round again
  for (const Case& c : cases) {
    Application::Step(c.step);
    SCOPED_TRACE(testing::Message() << "at " << Time::time() << " s");
    ASSERT_EQ(layer->sharedMaterial(), flash->material);
    EXPECT_NEAR(flash->material->GetFloat("_Power"), c.power, 1e-4f);
  }
  EXPECT_NE(flash->material, shared);
  EXPECT_FALSE(shared->HasProperty("_Power")) << "the shared material never glows";

  // A period of zero would make the share a division by zero, so the component must leave the
  // material alone; the 7 shows whether it wrote.
  flash->duration = 0;
  flash->material->SetFloat("_Power", 7);
  Application::Step(0.5f);
  EXPECT_FLOAT_EQ(flash->material->GetFloat("_Power"), 7) << "no period, no glow";
}

TEST_F(SmallComponentsTest, MarkersGoWithTheCopiesOfTheirTemplates) {
  GameObject* clouds = GameObject::Create("Back Clouds");
  auto* cloudsMark = clouds->AddComponent<BackClouds>();
  GameObject* dust = GameObject::Create("Rush Dust");
  // The marker sits on a child here, so its copy is reached only if the whole hierarchy is cloned.
  GameObject::Create("Puff", dust->transform())->AddComponent<Game::RushDust>();

  GameObject* cloudsCopy = Instantiate(clouds);
  GameObject* dustCopy = Instantiate(dust);
  ASSERT_NE(cloudsCopy->GetComponent<BackClouds>(), nullptr);
  EXPECT_NE(cloudsCopy->GetComponent<BackClouds>(), cloudsMark);
  EXPECT_EQ(dustCopy->GetComponentsInChildren<Game::RushDust>().size(), 1u);
  // The search covers the scene, so the original and its copy are both counted.
  EXPECT_EQ(GameObject::FindObjectsOfType<Game::RushDust>().size(), 2u);
  EXPECT_EQ(GameObject::FindObjectsOfType<BackClouds>().size(), 2u);
}
