#pragma once
// Engine internals: the live canvases, the walk over what they show, and the pointer state of
// the event system. Not for game code.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace Engine::detail {

class UiSystem final : public EngineSystem {
 public:
  /// The system, registered with the frame loop on first use.
  static UiSystem& Get();

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);

  /// Visits every live graphic under the root canvases, back to front, with the canvas groups'
  /// effect on it, its canvas and its depth in that canvas.
  /// `clip` is the screen rectangle the masks above a graphic leave it, null when none does.
  using Visitor = std::function<void(Graphic*, const CanvasGroup::Effect&, Canvas*, int depth, const Rect* clip)>;
  void Walk(const Visitor& visit);
  /// Places every root canvas on the screen.
  void UpdateCanvases();
  void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out);

  bool enabled = true;

  void OnInput() override;
  void OnReset() override;

 private:
  UiSystem() = default;
  void Press(Vec2 position);
  void Release(Vec2 position);
  /// Tells the pressed object once when a held pointer has moved off it.
  void Track(Vec2 position);

  bool registered_ = false;
  std::vector<Canvas*> canvases_;  // live canvases, in enabling order
  std::uint64_t nextSerial_ = 1;
  std::vector<Canvas*> order_;     // scratch: root canvases in drawing order
  std::vector<Canvas*> layout_;    // scratch: the canvases being laid out
  std::vector<RaycastResult> hits_;
  Handle<GameObject> pressed_;
  bool pressing_ = false;
  bool exited_ = false;  // the pressed object heard that the pointer left it
  Vec2 pressPosition_;
  Vec2 lastPosition_;
};

}  // namespace Engine::detail
