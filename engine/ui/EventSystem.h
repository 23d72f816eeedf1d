#pragma once
// Pointer events on the interface.
//
// Once per frame, after the input step, the event system looks at pointer button 0 (a touch
// drives it too). A press ray casts the interface at the pointer: the topmost graphic's object,
// or the nearest object above it that handles presses (IPointerDownHandler; failing that, one
// that handles clicks), becomes the pressed object and hears OnPointerDown. The release sends
// OnPointerUp to the pressed object, and OnPointerClick when the pointer is released over an
// element whose click handler is that same object. While the press is held, the pressed object
// hears OnPointerExit once when the pointer moves off it (a finger sliding off a button). Only
// live components hear events.
//
// Topmost: the canvas with the highest sortingOrder, and within a canvas the graphic drawn
// last (later in the hierarchy: children over parents, later siblings over earlier ones).
// Graphics without raycastTarget, or under a canvas group that does not block ray casts, are
// not hit at all.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

class Canvas;
class Graphic;

/// One interface element under a screen point.
struct RaycastResult {
  Handle<GameObject> gameObject;
  Handle<Graphic> graphic;
  Handle<Canvas> canvas;
  Vec2 screenPosition;
  int sortingOrder = 0;
  /// Drawing position within its canvas; higher is on top.
  int depth = 0;
};

/// What a pointer handler is told.
struct PointerEventData {
  Vec2 position;
  Vec2 pressPosition;
  int button = 0;
  /// The object that took the press.
  Handle<GameObject> pointerPress;
  /// The topmost element under the pointer when the event was raised (empty when none).
  RaycastResult pointerCurrentRaycast;
  bool eligibleForClick = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

class EventSystem {
 public:
  /// Every interface element under a screen point (pixels, origin bottom left), topmost first.
  static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
  /// The same into a list of yours (cleared first), so a per-frame test need not allocate.
  static void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& results);
  /// True when an interface element lies under the pointer now.
  static bool IsPointerOverGameObject();
  /// False stops pointer events (ray casts still answer). On again after Application::Reset.
  static void SetEnabled(bool enabled);
  static bool enabled();
};

}  // namespace Engine
