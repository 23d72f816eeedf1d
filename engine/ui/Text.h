#pragma once
// A line or block of text on the interface.

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

/// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Graphic {
  ENGINE_COMPONENT(Text)

  std::string text;
  /// In canvas units; the object's scale enlarges it further (the souls counter pulses so).
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace Engine
