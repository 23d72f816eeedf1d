/*
 * Plays the door's entrance as one coroutine whose steps each wait for the one before, so a caller
 * that yields Appear resumes when the door stands open. Missing parts are skipped, but the fixed
 * waits still pass.
 */
#include "battle/Door.h"

#include <memory>

#include "battle/Control.h"
#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"
#include "battle/ui/StageUI.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/FrameRoutine.h"
#include "foundation/Shake.h"

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec3;

Engine::Routine Door::Appear() {
  if (Engine::ParticleSystem* dust = particle.Get()) {
    dust->gameObject()->SetActive(true);
    dust->Play(true);
  }
  co_yield Engine::WaitForSeconds{0.5f};

  if (Shake* s = shaker.Get()) s->SetEnabled(true);
  if (Game::StageUI* ui = Game::Control::UI()) Game::Control::Play(ui->sfxDoorUp);
  auto rise = std::make_shared<FrameRoutine>(3.f, [this](float t) {
    // The handle is looked up again on each step, since the sprite may go during the rise. With
    // the default heights, t 0.5 puts it at -1.8.
    if (Engine::SpriteRenderer* r = sprite.Get())
      r->transform()->SetLocalPosition(Vec3::Lerp({0, hidedenY, 0}, {0, visibleY, 0}, t));
  });
  co_yield rise;

  if (Engine::ParticleSystem* dust = particle.Get()) dust->Stop(true);
  if (Shake* s = shaker.Get()) {
    s->SetEnabled(false);
    // The shake may stop off centre, so its object is put back at its origin.
    s->transform()->SetLocalPosition({0, 0, 0});
  }
  co_yield Engine::WaitForSeconds{0.5f};

  FrameAnimator* animator = doorAnimator.Get();
  FrameAnimate* item = spriteAnimate.Get();
  if (animator && item && !animator->frames.empty()) {
    animator->SetEnabled(true);
    item->AwakeUp();
    // Index of the last frame: 8 frames give 7, and the wait below ends when the item shows it.
    int last = static_cast<int>(animator->frames.size()) - 1;
    // The door's frames are content: without its animator or item the wait would never end.
    Engine::WaitUntil opened{[this, last] {
      FrameAnimate* a = spriteAnimate.Get();
      return !a || !doorAnimator || a->frame >= last;
    }};
    co_yield opened;
  } else {
    Engine::Debug::LogWarning("Door: no opening frames on " + name());
  }
  co_yield Engine::WaitForSeconds{0.5f};
}

void Door::AppearTest() { StartCoroutine(Appear()); }
