/*
 * Drives an Animator through a headless game and checks which state it is in, which events fired
 * and what was logged. A typical test builds clips and a controller in code, puts them on an
 * object through Make(), and advances time with Application::Step(), RunFor() or Evaluate(). Clip
 * events call the handlers of Receiver, which append to the file-wide list `fired`; errors and
 * warnings reach the fixture through a log subscription. SetUp() empties that list and registers
 * the handlers by name, so it must run before a clip with events is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "support/World.h"

using namespace Engine;

namespace {

// One fired event: its name, argument and the game time it arrived at.
struct Fired {
  // A handler fills in the one argument it was given and leaves the others at zero or empty, so a
  // test reads the field that matches the event's type.
  std::string name;
  float time;
  float f = 0;
  int i = 0;
  std::string s;
};
// Shared by the receivers of every object, so it does not tell which object an event reached. A
// test that runs several cases has to clear it between them.
std::vector<Fired> fired;

// Puts each call on record with the game time at which it came, which lets the tests check order
// and timing after the run instead of during it.
class Receiver : public Component {
  ENGINE_COMPONENT(Receiver)
  void Hit() { fired.push_back({"Hit", Time::time(), 0, 0, ""}); }
  void End() { fired.push_back({"End", Time::time(), 0, 0, ""}); }
  void Power(float v) { fired.push_back({"Power", Time::time(), v, 0, ""}); }
  void Count(int v) { fired.push_back({"Count", Time::time(), 0, v, ""}); }
  void Say(const std::string& v) { fired.push_back({"Say", Time::time(), 0, 0, v}); }
  // An event without an asset arrives as a null pointer; it is recorded as "none", so that the
  // call can be told apart from no call at all.
  void Sound(std::shared_ptr<std::string> clip) { fired.push_back({"Sound", Time::time(), 0, 0, clip ? *clip : "none"}); }
  // An event that sends the animator elsewhere in the middle of a pass.
  void Jump() {
    fired.push_back({"Jump", Time::time(), 0, 0, ""});
    // Needs an Animator on the same object and a state named "Other" in its controller. The state
    // changes while the old clip's events are still being worked through.
    GetComponent<Animator>()->Play("Other");
  }
};

// A derived receiver overrides nothing but must still get the base's events, once.
class LoudReceiver : public Receiver {
  ENGINE_COMPONENT(LoudReceiver)
};

// The comparison adds 1 for a match and 0 otherwise. Names are compared exactly, and events from
// all receivers count.
int Count(const std::string& name) {
  int n = 0;
  for (auto& f : fired) n += f.name == name;
  return n;
}

// Gives each test its own lists of logged errors and warnings, so that the number of reports can
// be checked as well as their text.
class AnimatorTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    fired.clear();
    // Clips refer to handlers by these strings. "AttackHit" is not among them, and the test for
    // missing handlers depends on that.
    AnimationEvents::Register<Receiver>("Hit", &Receiver::Hit);
    AnimationEvents::Register<Receiver>("End", &Receiver::End);
    AnimationEvents::Register<Receiver>("Power", &Receiver::Power);
    AnimationEvents::Register<Receiver>("Count", &Receiver::Count);
    AnimationEvents::Register<Receiver>("Say", &Receiver::Say);
    AnimationEvents::Register<Receiver>("Sound", &Receiver::Sound);
    AnimationEvents::Register<Receiver>("Jump", &Receiver::Jump);
    // The callback holds `this`, so the subscription must end before the fixture does; TearDown()
    // uses logId for that. Other log types are dropped.
    logId = Debug::Subscribe([this](const LogEntry& e) {
      if (e.type == LogType::Error) errors.push_back(e.message);
      if (e.type == LogType::Warning) warnings.push_back(e.message);
    });
  }
  void TearDown() override {
    Debug::Unsubscribe(logId);
    HeadlessTest::TearDown();
  }

  // Takes the controller by value, so a caller that passes its own pointer keeps it and can give
  // the same controller to a second animator. The Receiver is added before the controller is
  // assigned, because event names without a handler are reported at set-up.
  static Animator* Make(AnimatorControllerPtr c, const char* name = "Body") {
    auto* go = GameObject::Create(name);
    go->AddComponent<Receiver>();
    auto* a = go->AddComponent<Animator>();
    a->SetController(std::move(c));
    return a;
  }

  // A body with an idle loop, a run loop on Mode == 1, a one-shot jump on a trigger from any
  // state that returns to idle at its end, and a death that holds on a bool.
  static AnimatorControllerPtr Body() {
    auto c = AnimatorController::Create("Body");
    c->AddInt("Mode").AddBool("Dead").AddTrigger("Jump").AddFloat("Speed");
    // Must stay the first state added: the first one is the default, and the tests expect to start
    // in it.
    c->AddState("Idle", AnimationClip::Create("Idle", 1, true));
    c->AddState("Run", AnimationClip::Create("Run", 0.5f, true));
    c->AddState("Jump", AnimationClip::Create("Jump", 0.5f, false));
    c->AddState("Dash", AnimationClip::Create("Dash", 1, true));
    c->AddState("Dead", AnimationClip::Create("Dead", 1, false));
    c->AddTransition("Idle", {"Run", {{AnimatorConditionMode::Equals, "Mode", 1}}});
    c->AddTransition("Run", {"Idle", {{AnimatorConditionMode::NotEqual, "Mode", 1}}});
    // Dash has no transition of its own, so once entered it is left only through the any-state
    // transitions below.
    c->AddTransition("Run", {"Dash", {{AnimatorConditionMode::Greater, "Speed", 2}}});
    // Without conditions, the exit time alone decides. It is a share of the clip, not seconds: 1
    // means the end of the 0.5 s clip, so the jump lasts 0.5 s.
    c->AddTransition("Jump", {"Idle", {}, true, 1});
    // The parameter and the state are both called "Jump" but are separate things: the first string
    // names the destination, the one in the condition names the trigger.
    c->AddAnyStateTransition({"Jump", {{AnimatorConditionMode::If, "Jump"}}});
    c->AddAnyStateTransition({"Dead", {{AnimatorConditionMode::If, "Dead"}}});
    return c;
  }

  int logId = 0;
  std::vector<std::string> errors, warnings;
};

// Reads the state as it is now, without advancing the animator, so it can be used between a change
// and the next step.
std::string State(const Animator* a) { return a->GetCurrentAnimatorStateInfo().name; }

}  // namespace

// One long run in which the parameters carry over: Mode stays 1 and Speed stays 2.5 after they are
// set, and the later expectations depend on both.
TEST_F(AnimatorTest, ReachesStatesOnParameterChanges) {
  Animator* a = Make(Body());
  EXPECT_EQ(State(a), "Idle") << "the first state is the default";
  Application::Step();
  EXPECT_EQ(State(a), "Idle");

  a->SetInteger("Mode", 1);
  Application::Step();
  EXPECT_EQ(State(a), "Run");
  a->SetFloat("Speed", 2);
  Application::Step();
  EXPECT_EQ(State(a), "Run") << "Greater is strict";
  a->SetFloat("Speed", 2.5f);
  Application::Step();
  EXPECT_EQ(State(a), "Dash");

  a->SetTrigger("Jump");
  // A trigger reads as a bool: true from the moment it is set until a transition uses it.
  EXPECT_TRUE(a->GetBool("Jump"));
  Application::Step();
  EXPECT_EQ(State(a), "Jump");
  EXPECT_FALSE(a->GetBool("Jump")) << "the transition uses the trigger up";
  Application::Step();
  EXPECT_EQ(State(a), "Jump") << "a used trigger does not restart the state";

  // The jump clip is 0.5 s and leaves for Idle at its end; Idle then goes on to Run (Mode 1).
  int frames = 1;  // the jump has run one frame
  // The bound of 100 ends the loop with a failed check if the jump is never left, instead of
  // hanging the run.
  while (State(a) == "Jump" && frames < 100) {
    Application::Step();
    ++frames;
  }
  // At 60 steps a second, 0.5 s is 30 steps. The step that entered the state is not counted, which
  // is why the count began at 1 after two steps.
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(State(a), "Idle");
  // Idle was visible for one whole step although Mode was already 1: leaving Jump and leaving Idle
  // take a step each.
  Application::Step();
  EXPECT_EQ(State(a), "Run");

  // Speed is still 2.5, so Run's transition to Dash holds in this step too; the any-state
  // transition to Dead has to win.
  a->SetBool("Dead", true);
  Application::Step();
  EXPECT_EQ(State(a), "Dead");
  RunFor(0.5f);
  EXPECT_EQ(State(a), "Dead") << "an any-state transition does not restart the state it is in";
  // Dead stays true, so its condition holds at every step. If that entered the state again each
  // time, the time would stay near 0 instead of reaching about 0.5 of the 1 s clip.
  EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);
}

TEST_F(AnimatorTest, ParameterMistakesAreWarningsNotChanges) {
  Animator* a = Make(Body());
  // The name is misspelt on purpose, and the expected warning quotes it in this form.
  a->SetInteger("Mdoe", 1);
  a->SetBool("Mode", true);
  Application::Step();
  EXPECT_EQ(State(a), "Idle");
  EXPECT_EQ(a->GetInteger("Mode"), 0);
  // Exactly two: the step in between adds no warning of its own.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"Mdoe\" does not exist"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("is a int, not a bool"), std::string::npos) << warnings[1];
}

TEST_F(AnimatorTest, ControllerProblemsAreReportedWhenAssigned) {
  auto c = AnimatorController::Create("Broken");
  c->AddBool("On");
  // A state without a clip is allowed; it accounts for none of the three errors below.
  c->AddState("A", nullptr);
  c->AddTransition("A", {"B", {{AnimatorConditionMode::If, "On"}}});
  c->AddTransition("A", {"A", {}});
  c->AddTransition("A", {"A", {{AnimatorConditionMode::Greater, "On", 1}}});
  Make(c);
  // The errors come in the order in which the transitions were added: a missing destination,
  // nothing that could ever start the transition, and a numeric comparison on a bool. A state
  // leading to itself is not an error.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("A -> B: no such destination state"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("no condition and no exit time"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("does not fit the bool parameter \"On\""), std::string::npos) << errors[2];
}

// The names of states and parameters are looked up once, when the controller is taken (and again
// after it is built further): the unknown ones stay unknown, and animators that share it step alike.
TEST_F(AnimatorTest, TransitionsFollowTheNamesResolvedWithTheController) {
  auto c = AnimatorController::Create("Walker");
  c->AddInt("Mode").AddTrigger("Go");
  c->AddState("Idle", AnimationClip::Create("Idle", 1, true));
  c->AddState("Walk", AnimationClip::Create("Walk", 1, true));
  c->AddState("Spin", AnimationClip::Create("Spin", 1, true));
  // The first transition leads nowhere and the second tests a parameter that does not exist:
  // neither is ever taken, and the third one is.
  c->AddTransition("Idle", {"Nowhere", {{AnimatorConditionMode::Equals, "Mode", 1}}});
  c->AddTransition("Idle", {"Spin", {{AnimatorConditionMode::Equals, "Mdoe", 1}}});
  c->AddTransition("Idle", {"Walk", {{AnimatorConditionMode::Equals, "Mode", 1}}});
  c->AddTransition("Walk", {"Idle", {{AnimatorConditionMode::Equals, "Mode", 0}}});
  c->AddAnyStateTransition({"Spin", {{AnimatorConditionMode::If, "Go"}}});
  Animator* a = Make(c, "A");
  Animator* b = Make(c, "B");
  // Two unknown names, "Nowhere" and "Mdoe", times two animators that take the controller make 4.
  EXPECT_EQ(errors.size(), 4u) << "both unknown names, for each animator";

  a->SetInteger("Mode", 1);
  Application::Step();
  EXPECT_EQ(State(a), "Walk");
  EXPECT_EQ(State(b), "Idle") << "its own parameters";
  b->SetInteger("Mode", 1);
  Application::Step();
  EXPECT_EQ(State(b), "Walk");

  a->SetTrigger("Go");
  Application::Step();
  EXPECT_EQ(State(a), "Spin");
  EXPECT_FALSE(a->GetBool("Go")) << "the trigger is used up";
  EXPECT_EQ(State(b), "Walk");
  a->SetInteger("Mode", 0);
  Application::Step();
  EXPECT_EQ(State(a), "Spin") << "Spin has no way out but the trigger";

  // Built further while in use: the new state and transition count from the next step on.
  c->AddState("Rest", AnimationClip::Create("Rest", 1, true));
  // The comparison is strict, so b, whose Mode is 1, stays in Walk until it is set to 2. That
  // value also keeps Walk's way back to Idle, which needs 0, out of play.
  c->AddTransition("Walk", {"Rest", {{AnimatorConditionMode::Greater, "Mode", 1}}});
  b->SetInteger("Mode", 2);
  Application::Step();
  EXPECT_EQ(State(b), "Rest");
  EXPECT_EQ(b->GetInteger("Mode"), 2);
  EXPECT_FALSE(b->HasParameter("Mdoe"));
  // Drops what was logged so far, so that the count below belongs to the GetInteger() call alone.
  warnings.clear();
  EXPECT_EQ(b->GetInteger("Mdoe"), 0);
  ASSERT_EQ(warnings.size(), 1u) << "an unknown name read is a warning";
  EXPECT_NE(warnings[0].find("\"Mdoe\" does not exist"), std::string::npos) << warnings[0];
}

// Events fire once per pass at their clip time divided by the animator's speed.
TEST_F(AnimatorTest, EventsFireOncePerPassScaledBySpeed) {
  struct Case {
    float speed;
    float hitAt, endAt;  // game time of the first pass's events
  };
  // The times are clip time over speed. At speed 2 the event at 0.25 s comes after 0.125 s and the
  // 1 s pass ends after 0.5 s.
  for (Case k : {Case{1, 0.25f, 1.0f}, Case{2, 0.125f, 0.5f}, Case{0.5f, 0.5f, 2.0f}}) {
    SCOPED_TRACE("speed " + std::to_string(k.speed));
    // The expected times are counted from zero, so each case needs a fresh clock and an empty
    // list.
    Application::Reset();
    fired.clear();
    auto clip = AnimationClip::Create("Swing", 1, true);
    clip->AddEvent(0.25f, "Hit");
    clip->AddEvent(1.0f, "End");  // at the very end of the clip
    auto c = AnimatorController::Create("Swing");
    c->AddState("Swing", clip);
    Animator* a = Make(c);
    a->speed = k.speed;
    float passes = 3;
    // The third End falls exactly on 3 * endAt. Half a frame more keeps rounding from cutting off
    // that last step, and is far too short to reach the Hit of a fourth pass.
    RunFor(passes * k.endAt + 1.f / 120.f);
    ASSERT_EQ(Count("Hit"), 3);
    ASSERT_EQ(Count("End"), 3);
    std::vector<float> hits, ends;
    // Whatever is not a Hit goes to `ends`; this holds because the clip has only these two events.
    for (auto& f : fired) (f.name == "Hit" ? hits : ends).push_back(f.time);
    for (int p = 0; p < 3; ++p) {
      // Within one frame after the exact time.
      EXPECT_NEAR(hits[static_cast<size_t>(p)], k.hitAt + static_cast<float>(p) * k.endAt, 1.f / 60.f + 1e-4f);
      // An event may come late by up to a frame but never early; 1e-4 only absorbs float rounding.
      // For speed 2 and p = 1 the exact time is 0.125 + 0.5 = 0.625.
      EXPECT_GE(hits[static_cast<size_t>(p)] + 1e-4f, k.hitAt + static_cast<float>(p) * k.endAt);
      EXPECT_NEAR(ends[static_cast<size_t>(p)], static_cast<float>(p + 1) * k.endAt, 1.f / 60.f + 1e-4f);
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(AnimatorTest, OneShotClipEndsWithItsLastEventOnce) {
  auto clip = AnimationClip::Create("Die", 0.5f, false);
  clip->AddEvent(0, "Hit");
  clip->AddEvent(0.5f, "End");
  auto c = AnimatorController::Create("Die");
  c->AddState("Die", clip);
  Animator* a = Make(c);
  Application::Step();
  EXPECT_EQ(Count("Hit"), 1) << "an event at 0 fires when the state is entered";
  // Four times the clip's length, so a clip that wrongly looped would fire both events again.
  RunFor(2);
  EXPECT_EQ(Count("Hit"), 1);
  EXPECT_EQ(Count("End"), 1) << "the end event fires once and the clip then holds";
  // The time stops at 1 for a clip that does not loop, while a looping one counts on past it.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 1);
}

TEST_F(AnimatorTest, LargeStepsAndPausedTime) {
  auto clip = AnimationClip::Create("Loop", 0.1f, true);
  clip->AddEvent(0.05f, "Hit");
  auto c = AnimatorController::Create("Loop");
  c->AddState("Loop", clip);
  Animator* a = Make(c);
  // Advances the animator directly, without a game step. The event is due at 0.05, 0.15, 0.25 and
  // 0.35, so 0.37 s covers four.
  a->Evaluate(0.37f);
  EXPECT_EQ(Count("Hit"), 4) << "one step over several passes fires the event in each";
  // The whole part counts finished passes and the fraction is the place in the current one: 0.37 /
  // 0.1 = 3.7.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 3.7f, 1e-3f);

  fired.clear();
  Time::setTimeScale(0);
  RunFor(1);
  EXPECT_EQ(Count("Hit"), 0) << "a stopped game holds the animator";
  a->updateMode = AnimatorUpdateMode::UnscaledTime;
  // The time goes on from 0.37 to about 0.47 and crosses only the event at 0.45.
  RunFor(0.1f);
  EXPECT_EQ(Count("Hit"), 1) << "unless it runs in unscaled time";
}

TEST_F(AnimatorTest, EventArgumentsReachTheHandler) {
  auto clip = AnimationClip::Create("Args", 1, false);
  // After the time and the handler's name come the float, int, string and asset arguments. The
  // handler's own parameter type decides which of them it receives.
  AnimationEvent power{0.1f, "Power", 2.5f, 0, "", {}};
  AnimationEvent count{0.2f, "Count", 0, 7, "", {}};
  AnimationEvent say{0.3f, "Say", 0, 0, "hello", {}};
  AnimationEvent sound{0.4f, "Sound", 0, 0, "", std::make_shared<std::string>("clang")};
  AnimationEvent silent{0.5f, "Sound", 0, 0, "", {}};  // no asset: the handler gets an empty one
  for (auto& e : {power, count, say, sound, silent}) clip->AddEvent(e);
  auto c = AnimatorController::Create("Args");
  c->AddState("Args", clip);
  Make(c);
  RunFor(0.6f);
  // Must be an ASSERT, since the lines below index the list. The events were added in time order,
  // so fired[n] belongs to the n-th one.
  ASSERT_EQ(fired.size(), 5u);
  EXPECT_FLOAT_EQ(fired[0].f, 2.5f);
  EXPECT_EQ(fired[1].i, 7);
  EXPECT_EQ(fired[2].s, "hello");
  EXPECT_EQ(fired[3].s, "clang");
  EXPECT_EQ(fired[4].s, "none");
}

TEST_F(AnimatorTest, MissingHandlerIsReportedOnceWithClipEventAndObject) {
  auto clip = AnimationClip::Create("Strike", 0.2f, true);
  clip->AddEvent(0.1f, "AttackHit");
  clip->AddEvent(0.15f, "Hit");
  auto c = AnimatorController::Create("Hero");
  c->AddState("Strike", clip);
  Animator* a = Make(c, "Hero Body");
  // Each entry reads "clip / event". It is available before the first step.
  EXPECT_EQ(a->MissingEventReceivers(), (std::vector<std::string>{"Strike / AttackHit"}));
  RunFor(1);
  ASSERT_EQ(errors.size(), 1u) << "reported at set-up, not once per frame";
  EXPECT_NE(errors[0].find("\"AttackHit\""), std::string::npos);
  EXPECT_NE(errors[0].find("\"Strike\""), std::string::npos);
  EXPECT_NE(errors[0].find("\"Hero Body\""), std::string::npos);
  // The event is due at 0.15 s and every 0.2 s after it, five times in one second; asking for four
  // leaves room for rounding at the end.
  EXPECT_GE(Count("Hit"), 4) << "the handled event still fires";

  // A receiver on another object does not count: events go to the animator's own object.
  errors.clear();
  auto* other = GameObject::Create("Other");
  other->AddComponent<Receiver>();
  auto* go = GameObject::Create("Empty");
  // This object has no Receiver, so "Hit" is missing here as well as "AttackHit". The first
  // animator keeps looping during the step and must not report again, or there would be more than
  // two errors.
  go->AddComponent<Animator>()->SetController(c);
  Application::Step();
  EXPECT_EQ(errors.size(), 2u) << "neither event has a receiver on \"Empty\"";
}

TEST_F(AnimatorTest, DerivedReceiverGetsEachEventOnce) {
  auto clip = AnimationClip::Create("Hit", 0.2f, false);
  clip->AddEvent(0.1f, "Hit");
  auto c = AnimatorController::Create("Hit");
  c->AddState("Hit", clip);
  auto* go = GameObject::Create("Body");
  // Handlers are registered for Receiver only, so this one has to be found through its base class.
  go->AddComponent<LoudReceiver>();
  go->AddComponent<Animator>()->SetController(c);
  RunFor(0.3f);
  EXPECT_EQ(Count("Hit"), 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(AnimatorTest, EventThatChangesStateEndsTheOldPass) {
  auto clip = AnimationClip::Create("Main", 1, false);
  // Events at the same time fire in the order they were added, so Jump has to come before Hit
  // here.
  clip->AddEvent(0.2f, "Jump");
  clip->AddEvent(0.2f, "Hit");  // same instant, after the jump: must not fire
  auto other = AnimationClip::Create("Other", 1, false);
  other->AddEvent(0, "End");
  auto c = AnimatorController::Create("Main");
  c->AddState("Main", clip).AddState("Other", other);
  Animator* a = Make(c);
  RunFor(0.5f);
  EXPECT_EQ(State(a), "Other");
  EXPECT_EQ(Count("Jump"), 1);
  EXPECT_EQ(Count("Hit"), 0);
  // The record holds Jump and then End: the rest of Main's events are dropped, but the state that
  // was entered still starts from its own time 0.
  EXPECT_EQ(Count("End"), 1) << "the new state's start event fires";
}

TEST_F(AnimatorTest, KeyedChangesPoseTheChildren) {
  auto red = Sprite::Box("red", {1, 1}, Color::Red());
  auto blue = Sprite::Box("blue", {1, 1}, Color::Blue());
  auto clip = AnimationClip::Create("Walk", 1, true);
  clip->AddSpriteFrames("Body", {red, blue}, 0.5f);
  clip->SetCurve("Body", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 2));
  clip->SetCurve("Body", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0));
  clip->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 3));
  auto c = AnimatorController::Create("Walk");
  c->AddState("Walk", clip);
  Animator* a = Make(c);
  // Make() names the animator's own object "Body" too, yet the "Body" keys must move this child.
  // It is created after the controller was assigned, so its keys cannot be bound for good at that
  // moment.
  auto* body = GameObject::Create("Body", a->transform());
  auto* sr = body->AddComponent<SpriteRenderer>();

  // A quarter into the 1 s clip: y = 2 * 0.25 = 0.5, alpha = 1 - 0.25 = 0.75, scale = 1 + 2 * 0.25
  // = 1.5.
  a->Evaluate(0.25f);
  EXPECT_EQ(sr->sprite, red);
  EXPECT_NEAR(body->transform()->localPosition().y, 0.5f, 1e-4f);
  EXPECT_NEAR(sr->color.a, 0.75f, 1e-4f);
  EXPECT_NEAR(a->transform()->localScale().x, 1.5f, 1e-4f);
  // Evaluate() adds to the time, so this samples 0.75 and not 0.5: the second sprite, and y = 1.5.
  a->Evaluate(0.5f);
  EXPECT_EQ(sr->sprite, blue);
  EXPECT_NEAR(body->transform()->localPosition().y, 1.5f, 1e-4f);
  EXPECT_NEAR(body->transform()->localPosition().x, 0, 1e-6f) << "only keyed properties change";
}

TEST_F(AnimatorTest, ReenablingStartsOverUnlessKept) {
  Animator* a = Make(Body());
  a->SetInteger("Mode", 1);
  Application::Step();
  ASSERT_EQ(State(a), "Run");
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  // Checked without a step in between: the reset of state and parameters is part of switching off
  // and on.
  EXPECT_EQ(State(a), "Idle");
  EXPECT_EQ(a->GetInteger("Mode"), 0);

  a->keepAnimatorStateOnDisable = true;
  // The parameter has to be set again because the first half of the test reset it to 0. This time
  // only the component is switched, not the whole object.
  a->SetInteger("Mode", 1);
  Application::Step();
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_EQ(State(a), "Run");
}

TEST_F(AnimatorTest, CopyStartsAfreshWithTheSameController) {
  Animator* a = Make(Body());
  a->SetInteger("Mode", 1);
  a->speed = 3;
  Application::Step();
  GameObject* copy = Instantiate(a->gameObject());
  auto* b = copy->GetComponent<Animator>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->runtimeAnimatorController(), a->runtimeAnimatorController());
  // Settings such as speed are copied; the current state and the parameter values belong to the
  // running animator and start over.
  EXPECT_FLOAT_EQ(b->speed, 3);
  EXPECT_EQ(State(b), "Idle");
  EXPECT_EQ(b->GetInteger("Mode"), 0);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtATime) {
  auto clip = AnimationClip::Create("Spin", 2, false);
  clip->AddEvent(1, "Hit");
  auto c = AnimatorController::Create("Spin");
  c->AddState("Idle", nullptr).AddState("Spin", clip);
  Animator* a = Make(c);
  // The start time is a share of the clip: 0.5 of 2 s is 1 s, exactly where the event lies.
  a->Play("Spin", 0.5f);
  EXPECT_EQ(State(a), "Spin");
  Application::Step();
  EXPECT_EQ(Count("Hit"), 1) << "an event exactly at the start time fires on entry";
  a->Play("Nowhere");
  // An unknown state costs a warning and leaves the animator where it was.
  EXPECT_EQ(State(a), "Spin");
  EXPECT_EQ(warnings.size(), 1u);
}
