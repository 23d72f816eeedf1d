/*
 * Punches along the table with the cat's own idle paws for `duration` seconds. Run paces the
 * punches; for each one PunchPoint picks a paw and an x, and Punch moves the paw there, plays the
 * blow and spawns the striking hand. PunchPoint leaves its paw in `hand`, which Punch copies at
 * once and the next PunchPoint reads in order to alternate. The epoch taken at the start of Run
 * goes with every spawn.
 */
#include "stages/stage_c/AttackC.h"

#include <memory>

#include "battle/Hero.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "battle/StageFloor.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_c/CatAngry.h"
#include "stages/stage_c/HandIdle.h"

namespace Game::StageC {

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec3;

void AttackC::Act() {
  BossAction::Act();
  if (Admit(FloorLevel() >= 1 && InView())) StartSequence(Run());
}

// Starts the move and returns; a caller that needs the paw in place must wait `time` itself, as
// Punch does. A time of 0 or less puts the paw there at once.
void AttackC::HandMove(HandIdle* h, float x, float time) {
  if (!h) return;
  Vec3 a = h->transform()->localPosition();
  Vec3 b{x, h->yTable, 0};
  if (time <= 0) {
    h->transform()->SetLocalPosition(b);
    return;
  }
  Engine::Handle<HandIdle> paw(h);
  StartCoroutine(std::make_shared<FrameRoutine>(time, [paw, a, b](float t) {
    if (HandIdle* p = paw.Get()) p->transform()->SetLocalPosition(Vec3::Lerp(a, b, t));
  }));
}

void AttackC::HandPunch(HandIdle* h, float y, float time) {
  if (!h || time <= 0) return;
  Vec3 a = h->transform()->localPosition();
  // The blow is relative to where the paw is now. The curve value is clamped to 0..1, so the paw
  // stays between a and b, and it returns to a only if punchCurve ends at 0.
  Vec3 b = a + Vec3{0, y, 0};
  Engine::Handle<HandIdle> paw(h);
  Engine::Handle<AttackC> self(this);
  StartCoroutine(std::make_shared<FrameRoutine>(time, [paw, self, a, b](float t) {
    HandIdle* p = paw.Get();
    AttackC* c = self.Get();
    if (p && c) p->transform()->SetLocalPosition(Vec3::Lerp(a, b, Engine::Mathf::Clamp01(c->punchCurve.Evaluate(t))));
  }));
}

float AttackC::PunchPoint(Mode m) {
  Boss* b = boss.Get();
  HandIdle* l = b ? b->handLeft.Get() : nullptr;
  HandIdle* r = b ? b->handRight.Get() : nullptr;
  HandIdle* last = hand.Get();
  // The first punch takes the left paw when going right, else the right one; after that the paws
  // alternate.
  HandIdle* paw = !last ? (toRight ? l : r) : (last == r ? l : r);
  float x = 0;
  switch (m) {
    case Mode::OneSide: {
      // The aim travels across the table as percent grows, with the left paw 0.15 behind and the
      // right 0.15 ahead. Going right at percent 0.5 with x1 = 4, the left paw gets q = 0.35 and x
      // = -1.2, the right q = 0.65 and x = 1.2.
      float q = toRight ? percent : 1 - percent;
      q = Engine::Mathf::Clamp01(paw == l ? q - 0.15f : q + 0.15f);
      x = -x1 + 2 * x1 * q;
      break;
    }
    case Mode::Follow: {
      // Stays at the middle, x = 0, when the floor or the hero is missing. A hero a quarter of the
      // way across the floor gives f = 0.25 and x = -x1 / 2.
      float f = 0.5f;
      Game::Stage* stage = Control::Stage();
      StageFloor* floor = stage ? stage->floor.Get() : nullptr;
      MyHero::Hero* h = hero.Get();
      if (floor && h) f = Engine::Mathf::InverseLerp(floor->topLeft.x, floor->topRight.x, h->Position().x);
      x = -x1 + 2 * x1 * f;
      break;
    }
    default:
      x = Engine::Random::Range(-x1, x1);
      // The side decides the paw here, overriding the alternation, so one paw may punch several
      // times in a row.
      paw = x < 0 ? l : r;
      break;
  }
  hand = paw;
  return x;
}

Engine::Routine AttackC::Run() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  Boss* b = boss.Get();
  int epoch = Epoch();
  percent = 0;
  // Without this the paw of an earlier run would decide the first punch instead of toRight.
  hand.Reset();
  toRight = Engine::Random::Range(0, 2) == 0;
  if (CatAngry* face = b->catAngry.Get()) face->Show(IsCrazy());
  b->shouldWink = false;
  float s = Engine::Time::time();
  float e = s + duration;
  // A perSecond of 0 or less counts as 1. With 2 the interval is 0.5 s, or about 0.29 s for an
  // enraged cat.
  float per = 1.f / static_cast<float>(perSecond > 0 ? perSecond : 1);
  if (IsCrazy()) per /= 1.7f;
  float next = s + per;
  // Half of the runs use the configured mode and half are random; the choice holds for the whole
  // run.
  Mode use = Engine::Random::value() < 0.5f ? mode : Mode::Random;
  count = 0;
  while (Engine::Time::time() < e) {
    percent = Engine::Mathf::InverseLerp(s, e, Engine::Time::time());
    StageCamera::Mode(StageCamera::ZoomMode::FullOut);
    if (Engine::Time::time() > next) {
      Engine::Routine punch = Punch(use, epoch);
      co_yield std::move(punch);
      // Advanced from the planned time, not from now. A punch takes at least 0.1 + 0.2 + 0.05 =
      // 0.35 s, so with a shorter interval `next` falls behind and the punches follow one another
      // directly. The end time is tested between punches, so the last one may run past it.
      next += per;
    }
    co_yield Engine::WaitForEndOfFrame{};
  }
  if (CatAngry* face = b->catAngry.Get()) face->Hide();
  b->shouldWink = true;
  for (HandIdle* paw : {b->handLeft.Get(), b->handRight.Get()})
    if (paw) HandMove(paw, paw->pointC.x, 0.15f);
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(false);
}

Engine::Routine AttackC::Punch(Mode m, int epoch) {
  // The aim is taken before any wait, so in Follow mode a hero who keeps moving during the 0.3 s
  // of wind-up is not tracked.
  float x = PunchPoint(m);
  Engine::Handle<HandIdle> paw = hand;
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  Control::Play(audioReady);
  HandMove(paw.Get(), x, 0.1f);
  co_yield Engine::WaitForSeconds{0.1f};
  Engine::WaitWhile chained2 = WaitChain();
  co_yield chained2;
  HandPunch(paw.Get(), 0.5f, 0.2f);
  Control::Play(audioPunch);
  co_yield Engine::WaitForSeconds{0.2f};
  Engine::WaitWhile chained3 = WaitChain();
  co_yield chained3;
  // Spawned from where the paw is after the blow, so the result depends on punchCurve's end as
  // well as on yOffset.
  if (HandIdle* p = paw.Get()) Spawn("AttackC Hand", p->transform()->position() + Vec3{0, yOffset, 0}, epoch);
  co_yield Engine::WaitForSeconds{0.05f};
  if (HandIdle* p = paw.Get()) p->gameObject()->SetActive(true);
}

}  // namespace Game::StageC
