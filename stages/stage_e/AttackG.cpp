/*
 * Runs the dark phase as one sequence: centre the boss, fade the arena and boss out, launch groups
 * of timed slashes, then undo it all in reverse. The camera mode, the tone mapper, the overlay and
 * the boss's visibility are changed outside this component, so each has to be put back. Run does
 * so on a normal finish; End and OnDisable cover the cases where the sequence is cut short.
 */
#include "stages/stage_e/AttackG.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/StageCamera.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_e/SlashEffect.h"
#include "stages/stage_e/SlashWorld.h"
#include "stages/stage_e/Spawn.h"

namespace Game::StageE {

using Engine::Vec2;

namespace {
/// The floor camera's own grading profile, or null.
std::shared_ptr<Engine::PostProcessProfile> FloorProfile() {
  StageCamera* cam = Control::CAM();
  return cam ? cam->ppFloor : nullptr;
}
}  // namespace

// Halfway, at t = 0.5, the values are 0.0575, -0.0505 and 5.2.
void AttackG::ToneAt(Engine::ToneMapperSettings& tone, float t) {
  tone.neutralBlackIn = Engine::Mathf::Lerp(0.015f, 0.1f, t);
  tone.neutralBlackOut = Engine::Mathf::Lerp(-0.016f, -0.085f, t);
  tone.neutralWhiteLevel = Engine::Mathf::Lerp(2.4f, 8, t);
}

void AttackG::Act() {
  BossAction::Act();
  // Made once and kept for later runs; this happens even when the action is then refused.
  if (!matFade && bodyFade) matFade = OwnMaterial(bodyFade.Get());
  if (!IsCrazy()) {
    ActionEnd(true);
    return;
  }
  StartSequence(Run());
}

void AttackG::ShowBody(bool shown) {
  Boss* x = boss.Get();
  if (Engine::SpriteRenderer* b = x ? x->body.Get() : nullptr) b->SetEnabled(shown);
  if (Engine::SpriteRenderer* f = bodyFade.Get()) f->gameObject()->SetActive(!shown);
}

void AttackG::End() {
  BossAction::End();
  Boss* x = boss.Get();
  if (!x) return;
  // A sequence stopped inside Shade would leave the boss partly transparent, so the alpha is
  // forced back to full.
  if (AlphaGroup* a = x->alpha.Get()) a->Set(1);
  if (StageCamera* cam = Control::CAM()) {
    // The mode lock is released before the zoom is set back, the same order as in Run.
    cam->modeFixed = false;
    cam->SetMode(StageCamera::ZoomMode::Normal);
  }
  x->hideFromAttack = false;
  ShowBody(true);
  // A kill stops the sequence before it could bring the light back: the overlay goes with it.
  if (x->isDead)
    if (SlashWorld* w = world.Get(); w && w->BlackAlpha() > 0) w->BlackFadeOut();
}

void AttackG::OnDisable() {
  MyHero::Hero* h = Control::Hero();
  if (!h || !h->IsDead()) return;
  // The hero's death stops the scheduler while the arena may still be dark.
  if (auto profile = FloorProfile()) ToneAt(profile->colorGrading.settings.tonemapping, 0);
}

// Returns null without a boss, a world or a usable template, and SlashAtTime then skips that
// slash. The new effect is given a link to this action and registered with the world.
SlashEffect* AttackG::Slash() {
  Boss* x = boss.Get();
  SlashWorld* w = world.Get();
  if (!x || !w) return nullptr;
  Vec2 at = Engine::Random::insideUnitCircle() * 6;
  Engine::GameObject* copy = SpawnFrom(x->store.Get(), "GSlash", w->transform(), at, {1.8f, 1.8f, 1.8f});
  SlashEffect* effect = copy ? copy->GetComponent<SlashEffect>() : nullptr;
  if (!effect) return nullptr;
  copy->transform()->SetLocalRotation(Engine::Random::Range(0.f, 360.f));
  effect->attackG = this;
  w->Add(effect);
  return effect;
}

// The absolute time is turned into a delay: a strike at 101 requested at time 100 gets a delay of
// 1.
void AttackG::SlashAtTime(float slashTime) {
  if (SlashEffect* e = Slash()) e->delay = slashTime - Engine::Time::time();
}

void AttackG::SfxSlash() {
  // Leaves before an index is drawn, since an empty list has none to give.
  if (audioSlashs.empty()) return;
  Control::Play(audioSlashs[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(audioSlashs.size())))]);
}

// The grading settings are copied once at the start and the whole copy is written back each frame
// with new tone values. The profile is held weakly and looked up every frame, so the tween neither
// keeps it alive nor fails without it; the boss's alpha still moves, as 1 - k.
Engine::Routine AttackG::Shade(float seconds, float from, float to) {
  std::weak_ptr<Engine::PostProcessProfile> floor = FloorProfile();
  Engine::ColorGradingSettings settings;
  if (auto p = floor.lock()) settings = p->colorGrading.settings;
  Boss* x = boss.Get();
  Engine::Handle<AlphaGroup> alpha = x ? x->alpha.Get() : nullptr;
  auto tween = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(seconds, [floor, settings, alpha, from, to](float t) mutable {
    float k = Engine::Mathf::Lerp(from, to, t);
    if (auto p = floor.lock()) {
      ToneAt(settings.tonemapping, k);
      p->colorGrading.settings = settings;
    }
    if (AlphaGroup* a = alpha.Get()) a->Set(1 - k);
  });
  co_yield tween;
}

Engine::Routine AttackG::Run() {
  Engine::Handle<Boss> x = boss;
  if (!x) co_return;
  {
    Engine::Routine step = MoveTo({0, 0});
    co_yield std::move(step);
  }
  BodyMode(7);
  BodyStep(1);
  // The zoom is requested before modeFixed goes on; End and the later part of Run clear the flag
  // before asking for the normal zoom.
  StageCamera::Mode(StageCamera::ZoomMode::ZoomOut);
  if (StageCamera* cam = Control::CAM()) cam->modeFixed = true;
  co_yield Engine::WaitForSeconds{0.8f};
  if (Chained()) co_yield WaitChain();
  if (SlashWorld* w = world.Get()) w->BlackFadeIn();
  co_yield Engine::WaitForSeconds{waitToHide * timeMultiple};
  if (!x) co_return;

  // The boss vanishes into the dark.
  ShowBody(false);
  x->hideFromAttack = true;
  Control::Play(audioSneer);
  {
    Engine::Routine step = Shade(0.25f, 0, 1);
    co_yield std::move(step);
  }
  co_yield Engine::WaitForSeconds{timeMultiple};
  if (Chained()) co_yield WaitChain();

  // The slashes: each group strikes all together, timeMultiple after it was made.
  for (int n : slashGroup) {
    // One strike time is taken per group, so its slashes land together. With timeMultiple 1 and
    // slashInter 0.35, groups made at 0, 0.35, 0.7 and 1.05 s strike at 1, 1.35, 1.7 and 2.05 s.
    float strike = Engine::Time::time() + timeMultiple;
    for (int i = 0; i < n; ++i) SlashAtTime(strike);
    co_yield Engine::WaitForSeconds{slashInter};
  }
  // Keeps the dark up after the last group; with the same numbers the light returns at 1.4 + 2.5 =
  // 3.9 s, well after the last strike.
  co_yield Engine::WaitForSeconds{2.5f};
  if (!x) co_return;

  // The light returns.
  if (SlashWorld* w = world.Get()) w->BlackFadeOut();
  {
    Engine::Routine step = Shade(0.5f, 1, 0);
    co_yield std::move(step);
  }
  if (!x) co_return;
  if (StageCamera* cam = Control::CAM()) {
    cam->modeFixed = false;
    StageCamera::Mode(StageCamera::ZoomMode::Normal);
  }
  x->hideFromAttack = false;
  ShowBody(true);
  co_yield Engine::WaitForSeconds{0.5f};
  if (Chained()) co_yield WaitChain();
  BodyStep(2);
  co_yield Engine::WaitForSeconds{0.52f};
  if (Chained()) co_yield WaitChain();
  BodyStep(3);
  co_yield Engine::WaitForSeconds{rest * timeMultiple};
  if (Chained()) co_yield WaitChain();
  BodyStep(4);
  co_yield Engine::WaitForSeconds{0.52f};
  if (Chained()) co_yield WaitChain();
  {
    Engine::Routine step = CommonEnd();
    co_yield std::move(step);
  }
}

}  // namespace Game::StageE
