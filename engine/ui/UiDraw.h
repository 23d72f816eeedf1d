#pragma once
// What the window backend draws of the interface, after the world.
//
// CollectDrawList lists every visible graphic, back to front: canvases in sortingOrder order,
// and within a canvas in hierarchy order (parents before children, siblings in order). Each
// item is in screen pixels, origin bottom left: `rect` is the element's rectangle as it would
// stand unturned about its centre, `rotation` the degrees it is turned counter-clockwise about
// that centre. The colour has every canvas group's alpha applied; items that come out fully
// transparent are left out. Under a RectMask an item carries the screen rectangle it is cut to;
// items wholly outside it are left out.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  Rect rect;
  float rotation = 0;
  Color color;
  /// Drawn only inside `clip` (screen pixels, origin bottom left).
  bool clipped = false;
  Rect clip;

  // Image: the sprite (null: a plain rectangle) and how much of it shows.
  const Sprite* sprite = nullptr;
  const Material* material = nullptr;
  Image::Type imageType = Image::Type::Simple;
  Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;

  // Text: the string, its size in screen pixels, where it sits in `rect`.
  std::string text;
  float fontSize = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

namespace Ui {
/// Fills `out` (cleared first) with this frame's interface, back to front.
void CollectDrawList(std::vector<UiDrawItem>& out);
}  // namespace Ui

}  // namespace Engine
