// Pointer and touch input as the frame loop hands it to the game.

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "support/World.h"

using namespace Engine;

namespace {

class InputTest : public test::HeadlessTest {};

// One frame's view of button 0. The flags overlap: the press frame has both down and held set, the
// release frame has up alone.
struct PointerState {
  bool down, held, up;
  Vec2 at;
};

PointerState Pointer() {
  return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0), Input::mousePosition()};
}

// Reads the state left by the last Step, so call it after stepping: queued events show up only
// once a frame has taken them in.
void ExpectPointer(bool down, bool held, bool up, Vec2 at) {
  PointerState p = Pointer();
  EXPECT_EQ(p.down, down);
  EXPECT_EQ(p.held, held);
  EXPECT_EQ(p.up, up);
  EXPECT_FLOAT_EQ(p.at.x, at.x);
  EXPECT_FLOAT_EQ(p.at.y, at.y);
}

TEST_F(InputTest, APressIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  Input::QueuePointerDown({10, 20});
  Application::Step();
  ExpectPointer(true, true, false, {10, 20});
  Input::QueuePointerMove({30, 40});
  Application::Step();
  ExpectPointer(false, true, false, {30, 40});
  Input::QueuePointerUp({35, 45});
  Application::Step();
  ExpectPointer(false, false, true, {35, 45});
  // With nothing queued, this frame only clears up; the position stays where the pointer was
  // released.
  Application::Step();
  ExpectPointer(false, false, false, {35, 45});
}

TEST_F(InputTest, TheFirstFingerDownDrivesButtonZeroUntilItLifts) {
  Input::QueueTouch(0, {100, 200}, TouchPhase::Began);
  Application::Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  ExpectPointer(true, true, false, {100, 200});

  // A second finger is a touch of its own but leaves the pointer to the first.
  Input::QueueTouch(1, {500, 600}, TouchPhase::Began);
  // Queued after the second finger's Began but in the same frame: the pointer must land on {110,
  // 210}, not {500, 600}, whichever event comes first.
  Input::QueueTouch(0, {110, 210}, TouchPhase::Moved);
  Application::Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  ExpectPointer(false, true, false, {110, 210});

  // No events this frame: a resting finger turns from Moved to Stationary and still holds the
  // button.
  Application::Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  ExpectPointer(false, true, false, {110, 210});

  // Lifting the finger that doesn't drive must give no up and leave the position alone.
  Input::QueueTouch(1, {500, 600}, TouchPhase::Ended);
  Application::Step();
  ExpectPointer(false, true, false, {110, 210});

  // The second finger, reported as ended last frame, has dropped out by now, so the count of 1 is
  // the first finger alone.
  Input::QueueTouch(0, {120, 220}, TouchPhase::Ended);
  Application::Step();
  EXPECT_EQ(Input::touchCount(), 1) << "the lifted finger is still reported in the frame it lifts";
  ExpectPointer(false, false, true, {120, 220});
  Application::Step();
  EXPECT_EQ(Input::touchCount(), 0);
  ExpectPointer(false, false, false, {120, 220});

  // Once no finger drives it, the next one down does; a cancelled touch releases too.
  Input::QueueTouch(2, {300, 300}, TouchPhase::Began);
  Application::Step();
  ExpectPointer(true, true, false, {300, 300});
  Input::QueueTouch(2, {300, 300}, TouchPhase::Canceled);
  Application::Step();
  ExpectPointer(false, false, true, {300, 300});
}

TEST_F(InputTest, ResetForgetsTheFingerThatDroveThePointer) {
  Input::QueueTouch(0, {1, 1}, TouchPhase::Began);
  Application::Step();
  // Finger 0 never lifts. Were it still remembered as the driver, finger 3 would count as a second
  // finger, and the pointer would show no new press at {2, 2}.
  Application::Reset();
  Input::QueueTouch(3, {2, 2}, TouchPhase::Began);
  Application::Step();
  ExpectPointer(true, true, false, {2, 2});
}

}  // namespace
