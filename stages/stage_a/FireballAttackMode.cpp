/*
 * Drives what the fireball patterns share: making balls, the speed of flight, the slow-down and
 * the end of the boss's action. A derived pattern makes its balls with MakeBall and then calls
 * Launch; from then on Update passes ModeUpdate a speed factor, skipping frames where it is zero.
 * Awake stores the action's run number, which EndAction checks later.
 */
#include "stages/stage_a/FireballAttackMode.h"

#include "battle/Control.h"
#include "stages/stage_a/Fireball.h"
#include "stages/stage_a/FireballAttack.h"

namespace Game::StageA {

void FireballAttackMode::Awake() {
  if (FireballAttack* a = attack.Get()) run = a->Runs();
}

// The timer runs at full rate even during a Lag, so a slow-down does not stretch the start-up.
// After the start-up, speed 8 with speedPercent 0.5 gives a factor of 4.
void FireballAttackMode::Update() {
  if (!fly) return;
  timer += Engine::Time::deltaTime();
  float s = timer < slow ? speedCurve.Evaluate(timer) : 1;
  s = s * speed * speedPercent;
  if (s != 0) ModeUpdate(s);
}

TimeLag* FireballAttackMode::GetLag() {
  Engine::Handle<FireballAttackMode> self = this;
  return TimeLag::Of(*this, this, lag, [self] {
    if (FireballAttackMode* m = self.Get()) m->speedPercent = 1;
  });
}

TimeLag* FireballAttackMode::Lag(float duration, float percent) {
  speedPercent = percent;
  return GetLag()->Start(duration, percent);
}

Engine::GameObject* FireballAttackMode::Copy(Engine::Vec2 pos) {
  Engine::GameObject* original = prefab.Get();
  if (!original) {
    Engine::Debug::LogWarning("Stage A: a fireball pattern has no fireball template");
    return nullptr;
  }
  Engine::GameObject* copy = Engine::Instantiate(original, transform());
  // The position is local, so a mirrored pattern mirrors the layout of its balls too.
  copy->transform()->SetLocalPosition({pos.x, pos.y, 0});
  copy->transform()->SetLocalScale({1, 1, 1});
  copy->SetActive(true);
  Control::Play(sfxBurnUp);
  return copy;
}

Fireball* FireballAttackMode::MakeBall(Engine::Vec2 pos) {
  Fireball* ball = BurnUp<Fireball>(pos);
  if (ball) {
    Engine::Handle<FireballAttackMode> self = this;
    ball->hit.AddListener([self] {
      if (FireballAttackMode* m = self.Get()) m->OnFireballHit();
    });
  }
  return ball;
}

void FireballAttackMode::Launch() {
  fly = true;
  Control::Play(sfxFire);
  Control::Play(sfxBurnFly);
}

void FireballAttackMode::EndAction() {
  // The pattern outlives its action: a chain lock or a revive may have ended it already.
  if (FireballAttack* a = attack.Get(); a && a->IsCurrent(run)) a->ActionEnd(false);
}

}  // namespace Game::StageA
