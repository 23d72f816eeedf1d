/*
 * Turns queued pointer and touch events into the per-frame state that the game polls. The Queue
 * methods only append, and BeginFrame replays the queue in order, so the getters give the same
 * answers throughout a frame. All of it lives in one static InputState, which has no lock. Mouse
 * events and the leading finger write to the same button 0 and the same mouse position.
 */
#include "engine/core/Input.h"

#include <array>

namespace Engine {
namespace {

struct Event {
  enum Kind { Down, Up, Move, TouchEvent } kind;
  Vec2 position;
  // For a TouchEvent this holds the finger id, not a button.
  int button = 0;
  TouchPhase phase = TouchPhase::Began;
};

struct InputState {
  std::vector<Event> queue;
  std::array<bool, 3> held{}, down{}, up{};
  Vec2 mouse;
  std::vector<Touch> touches;
  int pointerFinger = -1;  // the touch that drives pointer button 0, if any
  int width = 1080, height = 1920;
};

InputState& I() {
  static InputState s;
  return s;
}

}  // namespace

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && I().down[static_cast<size_t>(b)]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && I().held[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && I().up[static_cast<size_t>(b)]; }
Vec2 Input::mousePosition() { return I().mouse; }
int Input::touchCount() { return static_cast<int>(I().touches.size()); }
Touch Input::GetTouch(int index) {
  auto& t = I().touches;
  // An index out of range gives a default Touch, whose phase is Began, so check touchCount()
  // first.
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return I().touches; }

void Input::QueuePointerDown(Vec2 p, int button) { I().queue.push_back({Event::Down, p, button}); }
void Input::QueuePointerUp(Vec2 p, int button) { I().queue.push_back({Event::Up, p, button}); }
void Input::QueuePointerMove(Vec2 p) { I().queue.push_back({Event::Move, p, 0}); }
void Input::QueueTouch(int fingerId, Vec2 p, TouchPhase phase) {
  I().queue.push_back({Event::TouchEvent, p, fingerId, phase});
}

void Input::SetScreenSize(int w, int h) {
  // Kept at 1 or more, so that dividing by the size never divides by zero.
  I().width = w > 0 ? w : 1;
  I().height = h > 0 ? h : 1;
}
int Input::screenWidth() { return I().width; }
int Input::screenHeight() { return I().height; }

void Input::BeginFrame() {
  auto& s = I();
  // Down and up last one frame, while held carries over until an Up event.
  s.down.fill(false);
  s.up.fill(false);
  // Touches that ended last frame go; the rest become stationary until they move.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : s.touches) t.phase = TouchPhase::Stationary;
  // A press and release queued in the same frame leave down and up both true and held false, so a
  // quick tap is not lost.
  for (const Event& e : s.queue) {
    switch (e.kind) {
      case Event::Down:
        if (e.button >= 0 && e.button < 3) {
          s.down[static_cast<size_t>(e.button)] = true;
          s.held[static_cast<size_t>(e.button)] = true;
        }
        s.mouse = e.position;
        break;
      case Event::Up:
        if (e.button >= 0 && e.button < 3) {
          s.up[static_cast<size_t>(e.button)] = true;
          s.held[static_cast<size_t>(e.button)] = false;
        }
        s.mouse = e.position;
        break;
      case Event::Move: s.mouse = e.position; break;
      case Event::TouchEvent: {
        // One entry is kept per finger. If a finger begins and ends within one frame, touches()
        // shows only Ended, though button 0 can still report both down and up.
        Touch* found = nullptr;
        for (auto& t : s.touches)
          if (t.fingerId == e.button) found = &t;
        if (!found) {
          s.touches.push_back({e.button, e.position, e.phase});
        } else {
          found->position = e.position;
          found->phase = e.phase;
        }
        // The first finger down drives button 0 until it lifts, as a tap does on a phone.
        const bool lifted = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
        // With fingers 4 and 7 down in that order, 4 leads and 7 leaves the mouse alone. When 4
        // lifts, 7 does not take over; the next finger to begin does.
        if (s.pointerFinger < 0 && e.phase == TouchPhase::Began) {
          s.pointerFinger = e.button;
          s.down[0] = s.held[0] = true;
          s.mouse = e.position;
        } else if (e.button == s.pointerFinger) {
          s.mouse = e.position;
          if (lifted) {
            s.up[0] = true;
            s.held[0] = false;
            s.pointerFinger = -1;
          }
        }
        break;
      }
    }
  }
  s.queue.clear();
}

// The screen size is kept.
void Input::Reset() {
  auto& s = I();
  s.queue.clear();
  s.held.fill(false);
  s.down.fill(false);
  s.up.fill(false);
  s.touches.clear();
  s.pointerFinger = -1;
  s.mouse = {};
}

}  // namespace Engine
