#pragma once
// Pointer and touch input as the game reads it. Fed once per frame by the window backend, or
// injected by tests and the input script. A touch also drives pointer button 0, as on phones.

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Screen position in pixels, origin bottom left.
  static Vec2 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // Feeding input. Events queued here take effect at the input step of the next frame.
  static void QueuePointerDown(Vec2 screen, int button = 0);
  static void QueuePointerUp(Vec2 screen, int button = 0);
  static void QueuePointerMove(Vec2 screen);
  static void QueueTouch(int fingerId, Vec2 screen, TouchPhase phase);
  /// Screen size in pixels (the window's, or the headless default 1080 x 1920).
  static void SetScreenSize(int width, int height);
  static int screenWidth();
  static int screenHeight();

  /// Applies queued events; called by the frame loop.
  static void BeginFrame();
  static void Reset();
};

}  // namespace Engine
