/*
 * Turns falling boss hit points into lava pits. Act compares the hit-point share with the
 * threshold at index and either starts Run or ends the turn as cancelled. Run moves the boss to a
 * stand point, spawns a pit on the same side and waits until that pit switches itself off. done
 * and index carry the progress between turns; until init has sized done, Act cancels.
 */
#include "stages/stage_a/LavaAttack.h"

#include "battle/Spawn.h"
#include "battle/StageCamera.h"
#include "engine/render/Animator.h"
#include "foundation/BossHp.h"
#include "foundation/Extensions.h"
#include "stages/stage_a/LavaHole.h"

namespace Game::StageA {

using Engine::Vec2;
using Zoom = StageCamera::ZoomMode;

void LavaAttack::init() {
  BossAction::init();
  done.assign(trigger.size(), false);
  index = 0;
}

float LavaAttack::HpFraction() const {
  Boss* b = boss.Get();
  BossHp* hp = b ? b->bossHp.Get() : nullptr;
  // Without a boss or a bar the share reads as full, which keeps the default thresholds from
  // opening a pit.
  return hp ? hp->Percent() : 1;
}

void LavaAttack::Act() {
  BossAction::Act();
  // One threshold per pit: a hit past two of them is answered at two turns.
  size_t i = static_cast<size_t>(index);
  // Example: a hit takes the share from 0.8 to 0.45. At index 0, 0.45 <= 0.7 opens a pit; next
  // turn 0.45 <= 0.5 opens another; after that 0.45 > 0.3 cancels.
  if (i < trigger.size() && i < done.size() && !done[i] && HpFraction() <= trigger[i]) coAct = StartCoroutine(Run());
  else ActionEnd(true);
}

LavaHole* LavaAttack::BurnUp(RoleAction::Horizontal where) {
  Engine::GameObject* original = prefab.Get();
  if (!original) {
    Engine::Debug::LogWarning("Stage A: the lava action has no pit template");
    return nullptr;
  }
  Engine::GameObject* copy = Engine::Instantiate(original, Effects());
  Extensions::Reset(copy->transform());
  float x = where == Horizontal::Left ? -4.f : where == Horizontal::Right ? 4.f : 0.f;
  copy->transform()->SetLocalPosition({x, 0, 0});
  copy->SetActive(true);
  return copy->GetComponent<LavaHole>();
}

Engine::Routine LavaAttack::Run() {
  Engine::Handle<Boss> self = boss;
  // Recorded before the first wait, so a run that is cut short still counts as answered.
  done[static_cast<size_t>(index)] = true;
  index += 1;
  float r = Engine::Random::value();
  Vec2 stand;
  Horizontal side = Horizontal::Center;
  if (r >= 0.7f) {
    stand = {5, 0};
    side = Horizontal::Right;
  } else if (r >= 0.4f) {
    stand = {-5, 0};
    side = Horizontal::Left;
  }
  if (!self) co_return;
  Engine::Routine face = FaceTo((stand - self->Position()).Normalized());
  co_yield std::move(face);
  Engine::Routine jump = JumpTo(stand);
  co_yield std::move(jump);
  if (!self) co_return;

  StageCamera::Mode(Zoom::ZoomOut);
  Engine::Handle<LavaHole> lava = BurnUp(side);
  // The pit ends itself by switching itself off.
  Engine::WaitWhile burning{[lava] { return lava && lava->enabled(); }};
  co_yield burning;
  // The pit only disables itself, so its copy has to be removed here.
  if (LavaHole* hole = lava.Get()) Engine::Destroy(hole->gameObject());
  if (Engine::Animator* a = BodyAnimator()) a->SetBool("Hell Burn", false);
  co_yield Engine::WaitForSeconds{attackFreeze};
  if (Engine::Animator* a = BodyAnimator()) a->SetBool("Gasp", false);
  StageCamera::Mode(Zoom::Normal);
  ActionEnd(false);
}

}  // namespace Game::StageA
