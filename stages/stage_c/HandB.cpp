/*
 * Turns the paw between two angles with timed routines. Swing runs the progress from 0 to 1 and
 * keeps `isSwing` set meanwhile, which is what lets Update test the hero; Back runs the same curve
 * backwards without the flag, so the returning paw does not hit.
 */
#include "stages/stage_c/HandB.h"

#include <memory>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "foundation/FrameRoutine.h"

namespace Game::StageC {

using Dunek::Tavro::Routine::FrameRoutine;

void HandB::OnEnable() { transform()->SetLocalRotation(angleA); }

void HandB::Turn(float progress) {
  transform()->SetLocalRotation(Engine::Mathf::Lerp(angleA, angleB, curve.Evaluate(progress)));
}

void HandB::Swing(float multi) {
  isSwing = true;
  // The routine's callbacks hold a handle, not `this`, and look it up at each call, because the
  // paw may be gone by then.
  Engine::Handle<HandB> self(this);
  StartCoroutine(std::make_shared<FrameRoutine>(
      swingTime * multi,
      [self](float t) {
        if (HandB* h = self.Get()) h->Turn(t);
      },
      [self] {
        if (HandB* h = self.Get()) h->isSwing = false;
      }));
}

void HandB::Back(float multi) {
  Engine::Handle<HandB> self(this);
  StartCoroutine(std::make_shared<FrameRoutine>(swingTime * multi, [self](float t) {
    if (HandB* h = self.Get()) h->Turn(1 - t);
  }));
}

void HandB::Update() {
  if (!isSwing) return;
  Engine::Collider2D* c = box.Get();
  MyHero::Hero* hero = Control::Hero();
  EnemyAction::Strike(hero, Control::Boss(), c, 0, knockDir.Normalized(), 0.4f);
}

}  // namespace Game::StageC
