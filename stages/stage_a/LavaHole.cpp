/*
 * Plays a lava pit as one long coroutine, Run, which times the floor, the lava, the sounds and the
 * boss's pose together. Update runs beside it and burns the hero whenever Run has box enabled. End
 * resets the pose and disables the component, and that disabled state is the signal the lava
 * action waits for.
 */
#include "stages/stage_a/LavaHole.h"

#include <memory>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/StageCamera.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"
#include "foundation/Shake.h"
#include "stages/stage_a/Boss.h"
#include "stages/stage_a/BossBody.h"

namespace Game::StageA {

using Dunek::Tavro::Routine::FrameRoutine;

namespace {
void SetShown(Engine::Component* c, bool v) {
  if (c) c->gameObject()->SetActive(v);
}

// A tween of a material float of the renderer's own material.
std::shared_ptr<FrameRoutine> Fade(Engine::SpriteRenderer* r, const char* property, float duration, bool down) {
  // Without a renderer there is no material and the tween writes nothing, but it still takes its
  // full duration, so the sequence keeps its timing.
  Engine::MaterialPtr m = r ? r->material() : nullptr;
  return std::make_shared<FrameRoutine>(duration, [m, property, down](float t) {
    if (m) m->SetFloat(property, down ? 1 - t : t);
  });
}
}  // namespace

void LavaHole::Start() {
  // Calling material() is done for its side effect: each renderer gets its own material before a
  // fade writes to it.
  for (Engine::SpriteRenderer* r : {Break1.Get(), Break2.Get(), Break3.Get(), Hole.Get()})
    if (r) r->material();
  StartCoroutine(Run());
}

void LavaHole::Pose(const char* parameter, int value) {
  Boss* b = boss.Get();
  BossBody* body = b ? b->body.Get() : nullptr;
  if (Engine::Animator* a = body ? body->animator.Get() : nullptr) a->SetInteger(parameter, value);
}

void LavaHole::SetLavaAlpha(float a) {
  if (Engine::GameObject* l = lava.Get())
    if (AlphaGroup* group = l->GetComponent<AlphaGroup>()) group->Set(a);
}

Engine::Routine LavaHole::Run() {
  Pose("Mode", 4);
  // With the default startWait, the opening comes after 0.5 + 3 x 0.75 + 1 = 3.75 seconds.
  co_yield Engine::WaitForSeconds{startWait};

  // The floor cracks three times.
  for (int k = 1; k <= 3; ++k) {
    Pose("Step", k);
    Engine::SpriteRenderer* crack = (k == 1 ? Break1 : k == 2 ? Break2 : Break3).Get();
    SetShown(crack, true);
    Control::Play(sfxLandCrash);
    auto grow = Fade(crack, "_CircleFade_Size_1", 0.75f, false);
    co_yield grow;
  }
  co_yield Engine::WaitForSeconds{1};

  // The hole opens under a hard shake.
  Engine::Handle<::Shake> shaker = Control::Share() ? Control::Share()->cameraShake.Get() : nullptr;
  // The shake interval belongs to the shared camera shaker, so it is saved here and put back once
  // the hole is open.
  float every = shaker ? shaker->every : 0;
  StageCamera::Shake(0.3f, 1.4f, 90, 90);
  if (shaker) {
    shaker->egde = false;
    shaker->every = 0.03f;
  }
  Pose("Step", 4);
  Control::Play(sfxLavaAppear);
  Control::Play(sfxLavaHold);
  SetShown(Hole.Get(), true);
  auto open = Fade(Hole.Get(), "_CircleFade_Size_1", 0.3f, false);
  co_yield open;
  if (Engine::ParticleSystem* stones = HoleStone.Get()) {
    SetShown(stones, true);
    stones->Play(true);
  }
  Control::Play(sfxLandBooom);
  if (Engine::GameObject* l = lava.Get()) l->SetActive(true);
  if (shaker) shaker->every = every;

  // The lava rises and burns.
  Boss* b = boss.Get();
  BossBody* body = b ? b->body.Get() : nullptr;
  if (body) SetShown(body->shadow.Get(), false);
  for (Engine::SpriteRenderer* crack : {Break1.Get(), Break2.Get(), Break3.Get()}) SetShown(crack, false);
  // The burn starts before the lava has finished rising. With the defaults it lasts 0.25 + 1 + 0.5
  // = 1.75 seconds, until box is disabled at the drain.
  if (Engine::Collider2D* area = box.Get()) area->SetEnabled(true);
  // The tweens hold a handle instead of a raw pointer, so a step that runs after the pit is
  // destroyed finds nothing and does no work.
  Engine::Handle<LavaHole> self = this;
  auto rise = std::make_shared<FrameRoutine>(0.25f, [self](float t) {
    if (LavaHole* h = self.Get()) h->SetLavaAlpha(Engine::Mathf::Lerp(0.2f, 1, t));
  });
  co_yield rise;
  if (Engine::ParticleSystem* bubbles = lavaBubbles.Get()) {
    SetShown(bubbles, true);
    bubbles->Play(true);
  }
  co_yield Engine::WaitForSeconds{1};
  co_yield Engine::WaitForSeconds{burnWait};

  // It drains.
  Pose("Step", 6);
  // The burn ends before the lava starts to fade, so draining lava no longer hurts.
  if (Engine::Collider2D* area = box.Get()) area->SetEnabled(false);
  auto drain = std::make_shared<FrameRoutine>(0.4f, [self](float t) {
    if (LavaHole* h = self.Get()) h->SetLavaAlpha(1 - t);
  });
  // Started as a separate coroutine so the steps below overlap it: the bubbles stop 0.2 seconds
  // into the 0.4 second drain, and the shadow returns 0.5 seconds after that.
  StartCoroutine(Engine::WaitPtr(drain));
  co_yield Engine::WaitForSeconds{0.2f};
  if (Engine::ParticleSystem* bubbles = lavaBubbles.Get()) bubbles->Stop(true);
  co_yield Engine::WaitForSeconds{0.5f};
  // Looked up again because the boss may have gone during the waits above.
  b = boss.Get();
  body = b ? b->body.Get() : nullptr;
  if (body) SetShown(body->shadow.Get(), true);
  auto close = Fade(Hole.Get(), "_SpriteFade", 0.8f, true);
  co_yield close;

  co_yield Engine::WaitForSeconds{gaspWait};
  co_yield Engine::WaitForSeconds{0.1f};
  End();
}

void LavaHole::End() {
  Pose("Mode", 0);
  Pose("Step", 0);
  // Disabling comes last: it releases the waiting lava action, which then destroys this object.
  SetEnabled(false);
}

void LavaHole::Update() {
  // A teleporting hero dodges; otherwise the burn hurts twice over (hit sound and stun again).
  Engine::Collider2D* area = box.Get();
  if (!area || !area->enabled()) return;
  MyHero::Hero* h = Control::Hero();
  if (h && h->Hit(nullptr, area)) h->Hit();
}

}  // namespace Game::StageA
