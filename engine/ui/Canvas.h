#pragma once
// The root of an interface: everything below a Canvas is laid out and drawn on the screen.
//
// A canvas covers the whole screen. With ScaleWithScreenSize it lays out its children at the
// reference resolution and scales them to the screen: the scale is 2^lerp(log2(w/rw),
// log2(h/rh), matchWidthOrHeight), so 0 keeps the reference width on screen and 1 the
// reference height. The canvas keeps its own Transform there (centre of the screen, that
// scale), so its children's world positions are screen pixels. Canvases draw and take the
// pointer in sortingOrder order (higher on top); equal orders go by enabling order. A Canvas
// below another Canvas is an ordinary element of the outer one.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

namespace detail {
class UiSystem;
}

class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas)

  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  int sortingOrder = 0;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  /// 0: match the width, 1: match the height, between: a blend.
  float matchWidthOrHeight = 0;

  /// Screen pixels per canvas unit for the current screen.
  float scaleFactor() const;
  /// True when no Canvas above this one is live.
  bool isRootCanvas() const;
  /// The nearest live root canvas at or above an object, or null.
  static Canvas* RootOf(const GameObject* object);

  /// Places this canvas on the screen (done by the interface before every pointer test and
  /// drawing; call it after changing the screen size or the fields above to read layouts at once).
  void UpdateLayout();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Enabling order, for ties in sortingOrder.
  std::uint64_t enableSerial() const { return serial_; }

 private:
  friend class detail::UiSystem;
  std::uint64_t serial_ = 0;
};

}  // namespace Engine
