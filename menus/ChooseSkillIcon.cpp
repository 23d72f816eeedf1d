/*
 * Moves an icon's frame with a timed routine that finds the icon again through a handle at each
 * step, in case it is gone.
 */
#include "menus/ChooseSkillIcon.h"

#include <memory>

#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::Menu {

void ChooseSkillIcon::Choose(bool select) {
  if (hasSelected == select) return;
  if (lift_.IsRunning()) StopCoroutine(lift_);
  hasSelected = select;
  // The state is already recorded here, so an inactive icon remembers its selection although its
  // frame does not move.
  if (!gameObject()->activeInHierarchy()) return;
  Engine::Handle<ChooseSkillIcon> self(this);
  auto lift = std::make_shared<FrameRoutine>(select ? selectTime : unselectTime, [self, select](float t) {
    ChooseSkillIcon* icon = self.Get();
    if (!icon) return;
    Engine::Transform* frame = icon->Frame.Get();
    if (!frame) return;
    float y = select ? icon->selectCurve.Evaluate(t) * icon->selectY
                     : Engine::Mathf::LerpUnclamped(0, icon->selectY, icon->unselectCurve.Evaluate(t));
    frame->SetLocalPosition({0, y, 0});
  });
  lift_ = StartCoroutine(lift);
}

}  // namespace Game::Menu
