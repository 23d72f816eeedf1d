/*
 * Plays the boss's death from the final howl to the win. Play fixes the camera and starts Run,
 * which swaps the living body for the corpse after the howl and then dissolves it. The eye and
 * shadow fades run as separate coroutines beside the dissolve, and only the dissolve is waited for
 * before the stage is won. The living body's redEye links the stages: the howl raises it and the
 * eye fade starts from it.
 */
#include "stages/stage_a/BossDie.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/FrameRoutine.h"
#include "foundation/Shake.h"
#include "stages/stage_a/BossBody.h"
#include "stages/stage_a/BossSfx.h"

namespace Game::StageA {

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec3;

void BossDie::Play() {
  if (StageCamera* cam = Control::CAM()) {
    cam->cameraSize = cam->sizeIn;
    cam->SetMode(StageCamera::ZoomMode::BossShot);
    cam->modeFixed = true;
  }
  StartCoroutine(Run());
}

Engine::Routine BossDie::Run() {
  // The howl: the body shakes and the eyes flare up.
  if (::Shake* s = shake.Get()) {
    s->every = 0;
    s->SetEnabled(true);
  }
  Engine::Handle<BossBody> living = body;
  // The flare starts from the present glow to avoid a jump: from 1.4 to the default 5 it passes
  // 3.2 halfway.
  float glow = living ? living->redEye : 1;
  if (living) living->AhWoo(true);
  if (BossSfx* voice = sfx.Get()) voice->Die();
  float to = redEye;
  auto howl = std::make_shared<FrameRoutine>(ahwoo, [living, glow, to](float t) {
    if (BossBody* b = living.Get()) b->Eyes(Engine::Mathf::Lerp(glow, to, t));
  });
  co_yield howl;

  // The corpse takes the body's place and dissolves.
  if (BossBody* b = living.Get()) {
    Engine::Transform* from = b->transform();
    // The pose is taken over before the living body is switched off, so the corpse appears where
    // the body stood.
    transform()->SetPosition(from->position());
    transform()->SetLocalScale(from->localScale());
    transform()->SetLocalRotation(from->localRotation());
    b->gameObject()->SetActive(false);
  }
  if (Engine::ParticleSystem* p = particle.Get()) {
    p->gameObject()->SetActive(true);
    p->Play(true);
  }
  Engine::MaterialPtr dissolve;
  if (Engine::SpriteRenderer* corpse = dead.Get()) {
    // A private copy keeps the dissolve from changing the shared material.
    dissolve = Engine::Material::Copy(corpse->sharedMaterial());
    if (!dissolve) dissolve = std::make_shared<Engine::Material>("Dissolve");
    corpse->SetMaterial(dissolve);
    corpse->gameObject()->SetActive(true);
  }
  // Started without waiting. Their default lengths equal the dissolve's; a fade made longer than
  // dissolveBody would still be running when the stage is won.
  EyeFadeOut(fadeRed);
  ShadowFadeOut(fadeShadow);
  auto melt = std::make_shared<FrameRoutine>(dissolveBody, [dissolve](float t) {
    // Progress runs backward, from 1 to 0. Without a corpse sprite the wait still takes its full
    // time, so the win is not brought forward.
    if (dissolve) dissolve->SetFloat("_Progress", 1 - t);
  });
  co_yield melt;

  if (Engine::ParticleSystem* p = particle.Get()) p->Stop(true);
  if (::Shake* s = shake.Get()) s->SetEnabled(false);
  // Comes last, because the win must not cut in before the corpse has dissolved.
  if (Game::Stage* stage = Control::Stage()) stage->Win();
}

void BossDie::EyeFadeOut(float dur) { StartCoroutine(EyeFade(dur)); }

void BossDie::ShadowFadeOut(float dur) { StartCoroutine(ShadowFade(dur)); }

Engine::Routine BossDie::EyeFade(float dur) {
  Engine::Handle<Engine::SpriteRenderer> e = eye;
  if (!e) co_return;
  // The living body is inactive by now but its field can still be read, so the corpse's eye takes
  // over the glow the howl ended on.
  float glow = body ? body->redEye : 1;
  Engine::MaterialPtr m = Engine::Material::Copy(e->sharedMaterial());
  if (!m) m = std::make_shared<Engine::Material>("Eye");
  m->SetFloat("_Power", glow);
  e->SetMaterial(m);
  Vec3 scale = e->transform()->localScale();
  auto dim = std::make_shared<FrameRoutine>(dur, [e, m, glow, scale](float t) {
    // Glow and size shrink together: from glow 5, halfway through the eye has power 2.5 and half
    // its starting scale.
    m->SetFloat("_Power", Engine::Mathf::Lerp(glow, 0, t));
    if (Engine::SpriteRenderer* r = e.Get()) r->transform()->SetLocalScale(Vec3::Lerp(scale, Vec3::Zero(), t));
  });
  co_yield dim;
}

Engine::Routine BossDie::ShadowFade(float dur) {
  Engine::Handle<Engine::SpriteRenderer> s = shadow;
  if (!s) co_return;
  // Fading starts from the sprite's own alpha, so a shadow at 0.6 passes 0.3 halfway; the colour
  // itself is kept.
  Engine::Color from = s->color;
  auto fade = std::make_shared<FrameRoutine>(dur, [s, from](float t) {
    if (Engine::SpriteRenderer* r = s.Get()) r->color = Engine::Color::Lerp(from, from.WithAlpha(0), t);
  });
  co_yield fade;
}

}  // namespace Game::StageA
