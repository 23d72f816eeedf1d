/*
 * Each fade runs a FrameRoutine that turns its progress t into one visibility value through
 * fadeCurve, and Apply writes that value to both the mover's position and the group's alpha.
 */
#include "battle/FadeElement.h"

#include <memory>

#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec3;

namespace {
// How far below its place a hidden element sits.
constexpr float kSlide = 50;
}  // namespace

void FadeElement::OnEnable() { origin = transform()->localPosition(); }

void FadeElement::FadeIn() { Fade(true); }

void FadeElement::FadeOut() { Fade(false); }

void FadeElement::Fade(bool in) {
  // The step looks the element up through the handle on each call, so it does nothing once the
  // element is gone.
  Engine::Handle<FadeElement> self = this;
  StartCoroutine(std::make_shared<FrameRoutine>(fadeSec, [self, in](float t) {
    if (FadeElement* f = self.Get()) f->Apply(f->fadeCurve.Evaluate(in ? t : 1 - t));
  }));
}

void FadeElement::Apply(float visible) {
  if (Engine::Transform* m = mover.Get()) {
    Vec3 hidden = origin - Vec3{0, kSlide, 0};
    m->SetLocalPosition(Vec3::Lerp(hidden, origin, visible));
  }
  if (AlphaGroup* group = alpha.Get()) group->alpha = visible;
}
