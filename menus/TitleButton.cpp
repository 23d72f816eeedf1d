/*
 * Drives position and opacity of a title button from one value, t. TransIn runs it from 0 to 1 and
 * TransOut from 1 to 0, both through Set.
 */
#include "menus/TitleButton.h"

#include <memory>

#include "engine/ui/RectTransform.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::Menu {

void TitleButton::Set(float t) {
  if (Engine::RectTransform* rect = trans.Get()) rect->SetAnchoredPosition(Engine::Vec2::Lerp(a, b, t));
  if (AlphaGroup* group = alpha.Get()) group->Set(t);
}

void TitleButton::TransIn(float sec) {
  // The tween holds a handle, not this, so its steps do nothing once the button is gone.
  Engine::Handle<TitleButton> self(this);
  StartCoroutine(std::make_shared<FrameRoutine>(sec, [self](float t) {
    if (TitleButton* b = self.Get()) b->Set(t);
  }));
}

void TitleButton::TransOut(float sec) {
  Engine::Handle<TitleButton> self(this);
  StartCoroutine(std::make_shared<FrameRoutine>(sec, [self](float t) {
    if (TitleButton* b = self.Get()) b->Set(1 - t);
  }));
}

}  // namespace Game::Menu
