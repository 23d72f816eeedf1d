#pragma once
// A sprite on the interface, optionally filled only in part (bars, cooldown sweeps).

#include <memory>

#include "engine/ui/Graphic.h"

namespace Engine {

class Image final : public Graphic {
  ENGINE_COMPONENT(Image)

  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  /// Null draws a plain rectangle in `color`.
  std::shared_ptr<Sprite> sprite;
  /// Filled images show only `fillAmount` of themselves.
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// 0 to 1 (clamped when drawn).
  float fillAmount = 1;
  /// Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360
  /// 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  /// Radial fills turn clockwise when true.
  bool fillClockwise = true;
};

}  // namespace Engine
