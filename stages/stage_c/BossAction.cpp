/*
 * Gives the cat's actions a shared gate, a shared end and shared spawning. An action hands its
 * condition to Admit, which on failure ends it at once through ActionEnd. Spawn compares the Epoch
 * its caller captured with the current one, so a routine that outlives a revive gets null and must
 * cope with it.
 */
#include "stages/stage_c/BossAction.h"

#include "battle/StageCamera.h"
#include "engine/render/Animator.h"
#include "foundation/PrefabStore.h"
#include "stages/stage_c/Stage.h"

namespace Game::StageC {

void BossAction::init() { Game::BossAction<Boss>::init(); }

float BossAction::GetChance() {
  Boss* b = boss.Get();
  // With no boss the stand counts as front, so onFront alone decides the weight.
  bool atFront = !b || b->GetStand() == Boss::StandSide::Front;
  return (atFront ? onFront : onSide) ? chance : 0.f;
}

void BossAction::ActionEnd(bool cancel) {
  // The camera is reset only when EndTurn accepts the end, so a late call from a finished action
  // cannot disturb its successor's zoom.
  if (EndTurn(cancel)) StageCamera::Mode(StageCamera::ZoomMode::Normal);
}

bool BossAction::Admit(bool open) {
  if (!open) ActionEnd(true);
  return open;
}

bool BossAction::InView() const {
  Boss* b = boss.Get();
  return b && !b->isHide;
}

Engine::WaitWhile BossAction::WaitChain() const {
  // The handle is captured by value, so the wait also ends when the boss is destroyed.
  Engine::Handle<Boss> b = boss;
  return Engine::WaitWhile{[b] { return b && b->hasChain; }};
}

Engine::Animator* BossAction::Anim() const {
  Boss* b = boss.Get();
  return b ? b->animator.Get() : nullptr;
}

int BossAction::FloorLevel() const {
  Boss* b = boss.Get();
  return b ? b->FloorLevel() : 0;
}

int BossAction::Epoch() {
  StageC::Stage* s = dynamic_cast<StageC::Stage*>(Control::Stage());
  return s ? s->revives : 0;
}

Engine::GameObject* BossAction::Spawn(const std::string& key, Engine::Vec3 at, int epoch) const {
  if (epoch != Epoch()) return nullptr;
  Boss* b = boss.Get();
  PrefabStore* store = b ? b->store.Get() : nullptr;
  Engine::GameObject* original = store ? store->Item(key) : nullptr;
  if (!original) {
    Engine::Debug::LogWarning("Stage C: no template \"" + key + "\" in the cat's store");
    return nullptr;
  }
  Game::Stage* stage = Control::Stage();
  Engine::GameObject* copy = Engine::Instantiate(original, stage ? stage->effects.Get() : nullptr);
  copy->transform()->SetPosition({at.x, at.y, 0});
  copy->SetActive(true);
  return copy;
}

}  // namespace Game::StageC
