#include "battle/EnemyAction.h"

namespace Game {

void EnemyAction::Act() {
  RoleAction::Act();
  isReady = false;
}

void EnemyAction::End() {
  if (coAct) StopCoroutine(coAct);
  coAct = {};
  isReady = true;
}

}  // namespace Game
