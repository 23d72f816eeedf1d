/*
 * Opens a hole at the boss for a set time and drags the hero toward it. Run times the phases and
 * switches the effects, while Update does the pulling and hitting each frame as long as hasAttract
 * is set. The two also share endDur: Run waits for it, and Update can bring it forward.
 */
#include "stages/stage_e/AttackD.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/FrameRoutine.h"
#include "foundation/SfxRap.h"

namespace Game::StageE {

using Engine::Vec2;

// With actCount at 3 the action is still cancelled; at 4 it runs.
void AttackD::Act() {
  BossAction::Act();
  Boss* x = boss.Get();
  if (!x || x->actCount <= 3) {
    ActionEnd(true);
    return;
  }
  StartSequence(Run());
}

Engine::Routine AttackD::Run() {
  if (Chained()) co_yield WaitChain();
  BodyMode(4);
  BodyStep(1);
  co_yield Engine::WaitForSeconds{0.85f};
  if (Chained()) co_yield WaitChain();
  BodyStep(2);
  hasAttract = true;
  if (Engine::ParticleSystem* p = effect.Get()) {
    p->gameObject()->SetActive(true);
    p->Play(true);
  }
  if (Engine::Collider2D* area = box.Get()) area->gameObject()->SetActive(true);
  if (SfxRap* sound = audioHole.Get()) sound->SetEnabled(true);
  Engine::Handle<Engine::GameObject> h = hole;
  Engine::AnimationCurve shape = pulse;
  float most = size;
  // The curve's value scales the size: at size 3, a curve value of 0.5 gives a scale of 1.5. The
  // lambda holds copies and a handle, so it does not depend on this component.
  StartCoroutine(std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(duration, [h, shape, most](float t) {
    float v = Engine::Mathf::Lerp(0, most, shape.Evaluate(t));
    if (Engine::GameObject* o = h.Get()) o->transform()->SetLocalScale({v, v, 1});
  }));
  // Started at time 100 with duration 5, the wait ends at 104.8; the hum stops there, and pull and
  // hit area follow 0.2 s later.
  endDur = Engine::Time::time() + duration - 0.2f;
  Engine::WaitUntil closed{[this] { return Engine::Time::time() >= endDur; }};
  co_yield std::move(closed);

  if (SfxRap* sound = audioHole.Get()) sound->SetEnabled(false);
  co_yield Engine::WaitForSeconds{0.2f};
  if (Chained()) co_yield WaitChain();
  BodyStep(3);
  hasAttract = false;
  if (Engine::ParticleSystem* p = effect.Get()) p->Stop(true);
  if (Engine::Collider2D* area = box.Get()) area->gameObject()->SetActive(false);
  co_yield Engine::WaitForSeconds{0.52f};
  if (Chained()) co_yield WaitChain();
  BodyMode(0);
  co_yield Engine::WaitForSeconds{attackFreeze * timeMultiple};
  // Switched off only after the waits since Stop, which gives particles already emitted time to
  // fade.
  if (Engine::ParticleSystem* p = effect.Get()) p->gameObject()->SetActive(false);
  ActionEnd(false);
}

void AttackD::Update() {
  if (!hasAttract) return;
  Boss* x = boss.Get();
  MyHero::Hero* h = hero.Get();
  if (!x || !h) return;
  // Zero-safe: at the hole's very centre there is no way to pull, and no NaN.
  Vec2 d = (x->Position() - h->Position()).Normalized();
  // Inside 0.75 the pull stops, so the hero is not dragged back and forth across the centre; the
  // contact test below still runs.
  if (Vec2::Distance(h->Position(), x->Position()) > 0.75f) {
    float pull = x->crazy ? forceCrazy : force;
    h->transform()->Translate(Engine::Vec3(d * (pull * Engine::Time::deltaTime())));
  }
  // The push is along -d, away from the boss. A killing hit sets endDur to 0, which ends Run's
  // wait at its next check.
  if (Strike(h, x, box.Get(), 0, -d, 0.8f) && h->IsDead()) endDur = 0;
}

void AttackD::Clear() {
  BossAction::Clear();
  hasAttract = false;
  if (SfxRap* sound = audioHole.Get()) sound->SetEnabled(false);
  if (Engine::Collider2D* area = box.Get()) area->gameObject()->SetActive(false);
  if (Engine::ParticleSystem* p = effect.Get()) {
    p->Stop(true);
    p->gameObject()->SetActive(false);
  }
  if (Engine::GameObject* o = hole.Get()) o->transform()->SetLocalScale({0, 0, 1});
}

}  // namespace Game::StageE
