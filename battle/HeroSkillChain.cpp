/*
 * Interrupts the boss and holds it in a chain lock for a limited time, with a picture of the chain
 * attached. Run keeps handles to the boss and the picture, and Undo releases both, whether the
 * time ran out or the skill was cut.
 */
#include "battle/HeroSkillChain.h"

#include "battle/Boss.h"
#include "battle/Control.h"
#include "foundation/Extensions.h"
#include "foundation/PrefabStore.h"
#include "services/state/GameData.h"

namespace Game::MyHero {

void HeroSkillChain::Act() {
  HeroSkill::Act();
  StartCoroutine(Run());
}

Engine::Routine HeroSkillChain::Run() {
  GameData* data = GameData::Share();
  duartion = data->heroSetting.SkillFreezeAt(data->player.skillLevelFreeze);
  Boss* target = Control::Boss();
  if (!target) {
    // Nothing has been applied yet, so the mark is cleared directly, without Finish and its Undo.
    isSkilling = false;
    co_return;
  }
  boss = target;
  target->ActionEnd(false);
  target->ChainLock(true);

  Engine::GameObject* original = target->store ? target->store->Item("Chain Lock") : nullptr;
  if (original) {
    // The picture hangs on the boss's mover when there is one, else on the boss itself.
    Engine::Transform* parent = target->mover ? target->mover.Get() : target->transform();
    Engine::GameObject* copy = Engine::Instantiate(original, parent);
    Extensions::Reset(copy->transform());
    copy->SetActive(true);
    chain = copy;
  } else {
    // Without its picture the lock still holds for its whole time.
    Engine::Debug::LogWarning("HeroSkillChain: no \"Chain Lock\" template on " + target->name());
  }
  co_yield Engine::WaitForSeconds{duartion};
  Finish();
}

void HeroSkillChain::Undo(bool) {
  if (chain) Engine::Destroy(chain.Get());
  chain.Reset();
  if (Boss* b = boss.Get()) {
    b->ChainLock(false);
    b->timer = bossIdle;
  }
  // Both handles end up empty, so a later Undo cannot touch this boss again.
  boss.Reset();
}

}  // namespace Game::MyHero
