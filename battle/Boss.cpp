#include "battle/Boss.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/ui/StageUI.h"
#include "engine/core/Core.h"
#include "engine/platform/Assets.h"
#include "engine/render/Animator.h"
#include "foundation/BossHp.h"
#include "services/state/GameData.h"

namespace Game {

void Boss::Start() {
  Role::Start();
  if (StageUI* ui = Control::UI()) bossHp = ui->bossHp.Get();
  if (!bossHp) Engine::Debug::LogWarning("Boss: no boss bar on the HUD; the boss cannot be damaged.");

  GameData* data = GameData::Share();
  soul = data->bossSouls;
  data->bossSouls = 0;
  // A bar without hit points pays nothing rather than dividing by zero.
  int max = bossHp ? bossHp->max : 0;
  dropPerHp = max > 0 ? static_cast<float>(soul) / static_cast<float>(max) : 0;

  for (EnemyAction* a : GetComponents<EnemyAction>()) a->init();
  std::stable_sort(actions.begin(), actions.end(), [](const auto& x, const auto& y) {
    int px = x ? x->priority : 0;
    int py = y ? y->priority : 0;
    return px > py;
  });
  timer = 1;
}

void Boss::Update() {
  Role::Update();
  Settle();
  Control* hub = Control::Share();
  if (!hub || hub->battleState != BattleState::Play) return;
  if (timer > 0) {
    timer -= Engine::Time::deltaTime();
    return;
  }
  if (action || hasChain) return;
  if (EnemyAction* o = outlived.Get()) {
    // Its sequence waits out the lock and then finishes what it started: the next action waits
    // for it, so that two never run at once.
    outlivedFor += Engine::Time::deltaTime();
    if (outlivedFor < kOutlivedLimit) return;
    Engine::Debug::LogWarning("Boss: an ended action's sequence ran on for too long; it is stopped");
    Halt(o);
    outlived.Reset();
  }
  EnemyAction* next = NextAction();
  if (!next) return;
  action = next;
  next->SetEnabled(true);
  if (next->Check()) next->Act();
  else ActionEnd(false);
}

Engine::Vec2 Boss::AttackPosition() const {
  if (const Engine::BoxCollider2D* b = box.Get()) return b->bounds().center;
  return Position();
}

EnemyAction* Boss::NextAction() {
  if (EnemyAction* forced = insert.Get()) {
    insert.Reset();
    return forced;
  }
  if (MyHero::Hero* hero = Control::Hero(); hero && hero->IsDead()) return nullptr;
  if (queue.empty()) Refill();
  while (!queue.empty()) {
    EnemyAction* head = queue.front().Get();
    queue.erase(queue.begin());
    if (head) return head;
  }
  return nullptr;
}

void Boss::Refill() {
  // Up to 10 weighted draws; each pick lowers its weight (and the total) by 0.1, so one action
  // cannot fill the whole queue unless it is heavy. Single precision throughout, on purpose: the
  // number of draws a light action gets depends on it.
  std::vector<float> w(actions.size());
  float total = 0;
  for (size_t i = 0; i < actions.size(); ++i) {
    w[i] = actions[i] ? actions[i]->GetChance() : 0.f;
    total += w[i];
  }
  for (int draw = 0; draw < 10 && total > 0; ++draw) {
    float r = Engine::Random::Range(0.f, total);
    for (size_t i = 0; i < actions.size(); ++i) {
      r -= w[i];
      if (r <= 0) {
        queue.push_back(actions[i]);
        w[i] -= 0.1f;
        total -= 0.1f;
        break;
      }
    }
  }
}

void Boss::Settle() {
  EnemyAction* o = outlived.Get();
  if (!o) {
    outlived.Reset();
    return;
  }
  if (o->coRun.IsRunning()) return;
  outlived.Reset();
  o->Clear();
}

void Boss::Halt(EnemyAction* a) {
  if (!a) return;
  a->StopAllCoroutines();
  a->coRun = {};
  a->Clear();
}

void Boss::ActionEnd(bool cancel) {
  Engine::Debug::Log("Boss.ActionEnd");
  if (EnemyAction* a = action.Get()) {
    a->End();
    a->SetEnabled(false);
    action.Reset();
    if (a->coRun.IsRunning()) {
      // Ended from outside (or ending from inside its own sequence, which stops right after):
      // cleared once the sequence has stopped.
      if (EnemyAction* old = outlived.Get(); old && old != a) Halt(old);
      outlived = a;
      outlivedFor = 0;
    } else {
      a->Clear();
    }
  }
  if (!cancel) actCount += 1;
  Engine::Assets::UnloadUnusedAssets();
  timer = idle;
}

bool Boss::Damage(int point) {
  BossHp* hp = bossHp.Get();
  if (!hp) return false;
  // A boss dies once: a late blow on a dead boss starts no second death.
  if (isDead) return true;
  if (hp->current > 0) {
    point = std::min(point, hp->current);
    hp->current -= point;
  }
  Engine::Debug::Log("Damage boss:" + std::to_string(point) + ", Remain:" + std::to_string(hp->current));
  crazy = hp->Percent() < crazyHp;

  int due = static_cast<int>(std::floor(dropPerHp * static_cast<float>(hp->max - hp->current)));
  if (due - dropped >= 6) {
    if (Control* hub = Control::Share()) hub->GetSouls(due - dropped, transform()->position());
    dropped = due;
    GameData::Share()->bossSouls = due;
  }
  if (hp->current > 0) return false;
  Dead();
  return true;
}

void Boss::Dead() {
  if (EnemyAction* a = action.Get()) {
    a->StopAllCoroutines();
    a->coRun = {};
  }
  // A sequence that outlived an earlier end stops with the boss too.
  if (EnemyAction* o = outlived.Get()) Halt(o);
  outlived.Reset();
  Role::Dead();
  if (Control* hub = Control::Share()) hub->battleState = BattleState::Win;
  ActionEnd(false);
}

TimeLag* Boss::GetLag() { return MakeLag(animator.Get()); }

TimeLag* Boss::Lag(float duration, float percent) {
  TimeLag* l = GetLag();
  l->duration = duration;
  l->percent = percent;
  if (Engine::Animator* a = animator.Get()) a->speed = percent;
  return l;
}

}  // namespace Game
