// The menu widgets: the press effects, the free-souls countdown, the black mask and the advert
// place.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Button.h"
#include "menus/ButtonEffectPosition.h"
#include "menus/ButtonEffectRotation.h"
#include "menus/ButtonEffectScale.h"
#include "menus/FreeSouls.h"
#include "menus/MenuAds.h"
#include "menus/MenuFixture.h"
#include "menus/Tutorial.h"
#include "services/net/ServerTime.h"

using namespace MenuTests;

namespace {

// Steps the small menu widgets through time and checks the pose, text or visibility they leave
// behind. Press effects are driven either by pointer events and elapsed time or by setting their
// progress directly, while the countdown is given deadlines relative to a synced server clock. A
// component gets one frame after wiring before its results are read, because the effects take
// their starting pose and the countdown checks its parts by then.
class WidgetsTest : public MenuTest {
 protected:
  // One default event is shared by the presses; the tests never fill it in, as only the kind of
  // event matters to them.
  static Engine::PointerEventData& Pointer() {
    static Engine::PointerEventData data;
    return data;
  }
};

TEST_F(WidgetsTest, RaisingACurveValueKeepsZeroAndTurnsNotANumberIntoZero) {
  struct Case {
    float c, power, expected;
  };
  // A negative base with a fractional power, such as -2 to the 1.25, has no real result and would
  // be not-a-number, which must not reach a transform. With power 1 it stays -2.
  for (const Case& c : {Case{0, 1.5f, 0}, Case{2, 2, 4}, Case{-2, 1, -2}, Case{-2, 1.25f, 0}, Case{0.5f, 2.2f, 0.2176376f},
                        Case{std::numeric_limits<float>::quiet_NaN(), 1, 0}}) {
    SCOPED_TRACE(c.c);
    EXPECT_NEAR(Game::ButtonEffect::Raise(c.c, c.power), c.expected, 1e-5f);
  }
}

TEST_F(WidgetsTest, AShortPressOfAScaleEffectStillRunsToTheEndBeforePlayingBack) {
  GameObject* go = GameObject::Create("Button");
  go->transform()->SetLocalScale({2, 2, 1});
  auto* effect = go->AddComponent<Game::ButtonEffectScale>();
  effect->curveWidth = Engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
  effect->curveHeight = Engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
  Frames(1);
  EXPECT_EQ(effect->e, 0.25f);
  EXPECT_EQ(go->transform()->localScale().x, 2) << "at 0 the pose it had";

  effect->OnPointerDown(Pointer());
  // Released after 0.08 s, yet the effect is still going forward at about 0.18 s, so letting go
  // only marks the way back for later.
  StepFor(0.08f);
  effect->OnPointerUp(Pointer());
  StepFor(0.1f);  // 0.18 s: still going forward
  EXPECT_GT(effect->sec, 0.15f);
  EXPECT_EQ(effect->dir, 1);
  ASSERT_TRUE(StepUntil([&] { return effect->dir < 0; }, 0.2f));
  EXPECT_NEAR(effect->t, 1, 0.01f);
  // At t = 1 the curve gives 0.5, raised to 2.2.
  EXPECT_NEAR(go->transform()->localScale().x, 2 * std::pow(0.5f, 2.2f), 0.01f);
  // Playing back must land on exactly 0 and the original scale, or repeated presses would let the
  // button drift.
  StepFor(0.3f);
  EXPECT_EQ(effect->t, 0);
  EXPECT_EQ(go->transform()->localScale().x, 2);
}

TEST_F(WidgetsTest, PositionAndRotationEffectsFollowTheirCurvesAtTheEffectValue) {
  GameObject* go = GameObject::Create("Button");
  go->transform()->SetLocalPosition({10, 20, 0});
  go->transform()->SetLocalEulerAngles({0, 0, 5});
  auto* move = go->AddComponent<Game::ButtonEffectPosition>();
  move->curveX = Engine::AnimationCurve::Constant(0, 1, -2);
  move->curveY = Engine::AnimationCurve::Constant(0, 1, 3);
  Frames(1);
  EXPECT_EQ(go->transform()->localPosition().x, 10 - 2) << "power 1 at t = 0";
  move->Set(0.5f);
  EXPECT_EQ(go->transform()->localPosition().x, 10) << "power 1.25 of a negative value is 0";
  // The offset is added to the starting pose: 3 to the 1.25 is about 3.95, so y is about 23.95.
  EXPECT_NEAR(go->transform()->localPosition().y, 20 + std::pow(3.f, 1.25f), 1e-4f);

  GameObject* other = GameObject::Create("Other");
  other->transform()->SetLocalEulerAngles({0, 0, 5});
  auto* turn = other->AddComponent<Game::ButtonEffectRotation>();
  turn->curveRotation = Engine::AnimationCurve::Linear(0, 0, 1, 10);
  Frames(1);
  turn->Set(0.5f);
  // The curve gives 5 at the middle and the start is 5 degrees, hence 10. The angle is not raised
  // to a power; that would give about 12.5.
  EXPECT_NEAR(other->transform()->localEulerAngles().z, 10, 1e-4f);
  // Leaving the button plays back at once, even while held.
  turn->OnPointerDown(Pointer());
  StepFor(0.1f);
  turn->OnPointerExit(Pointer());
  EXPECT_EQ(turn->dir, -1);
  EXPECT_FALSE(turn->isPress);
}

TEST_F(WidgetsTest, FreeSoulsCountsDownInMinutesAndSecondsThenShowsTheGift) {
  // Hours are not split off: 3725 s is 62 minutes and 5 seconds. Minutes may grow past two digits,
  // as 6000 does.
  EXPECT_EQ(Game::FreeSouls::Countdown(3725), "62:05");
  EXPECT_EQ(Game::FreeSouls::Countdown(1), "00:01");
  EXPECT_EQ(Game::FreeSouls::Countdown(6000 * 60), "6000:00");

  ServerTime::Sync("1700000000");
  GameObject* go = GameObject::Create("FreeSouls");
  auto* free = go->AddComponent<Game::FreeSouls>();
  free->button = go->AddComponent<Engine::Button>();
  free->timer = GameObject::Create("Timer", go->transform())->AddComponent<Engine::Text>();
  free->gift = GameObject::Create("Gift", go->transform());
  Frames(1);
  free->Set(ServerTime::Now() + 3725);
  EXPECT_EQ(free->timer->text, "62:05");
  EXPECT_FALSE(free->button->interactable);
  EXPECT_FALSE(free->gift->activeSelf());
  free->Set(ServerTime::Now() + 1);
  EXPECT_EQ(free->timer->text, "00:01");
  // A deadline equal to the present already counts as reached, so the gift shows without a "00:00"
  // stage.
  free->Set(ServerTime::Now());
  EXPECT_TRUE(free->button->interactable);
  EXPECT_FALSE(free->timer->gameObject()->activeSelf());
  EXPECT_TRUE(free->gift->activeSelf());

  GameObject* bare = GameObject::Create("Bare");
  auto* lonely = bare->AddComponent<Game::FreeSouls>();
  Frames(1);
  EXPECT_FALSE(lonely->enabled()) << "without its button and countdown";
}

TEST_F(WidgetsTest, TheMaskFadesFromBlackAndBackAndTheAdvertPlaceLoadsNothing) {
  GameObject* go = GameObject::Create("Mask");
  go->SetActive(false);
  auto* mask = go->AddComponent<Game::Menu::Tutorial>();
  mask->mask = go->AddComponent<Engine::Image>();
  // The fades run on a separate object, since the mask's own object is inactive before Show and
  // again after Hide.
  auto* runner = GameObject::Create("Runner")->AddComponent<Runner>();
  runner->StartCoroutine(mask->Show());
  // No frame has passed yet, so Show must activate and blacken the mask as soon as it is started.
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(mask->mask->color, (Engine::Color{0, 0, 0, 1}));
  StepFor(0.4f);
  EXPECT_EQ(mask->mask->color.a, 0);
  Engine::RoutineHandle hide = runner->StartCoroutine(mask->Hide());
  ASSERT_TRUE(StepUntil([&] { return !hide.IsRunning(); }, 0.5f));
  // The mask ends fully black although hidden, the same state from which Show begins.
  EXPECT_EQ(mask->mask->color.a, 1);
  EXPECT_FALSE(go->activeSelf());

  Game::MenuAds::Show();  // no session object: nothing
  GameData* data = Session(false);
  auto* ads = GameObject::Create("Ads", data->transform())->AddComponent<Game::MenuAds>();
  EXPECT_EQ(ads->id, "MenuAds");
  // Nothing is asserted after these calls; the two frames only have to pass with the component
  // present.
  Game::MenuAds::Show();
  Game::MenuAds::Hide();
  Frames(2);
}

}  // namespace
