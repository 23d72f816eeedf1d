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
  Engine::Handle<Boss> boss = Control::Boss();
  if (!boss) {
    isSkilling = false;
    co_return;
  }
  boss->ActionEnd(false);
  boss->ChainLock(true);

  Engine::Handle<Engine::GameObject> chain;
  Engine::GameObject* original = boss->store ? boss->store->Item("Chain Lock") : nullptr;
  if (original) {
    Engine::Transform* parent = boss->mover ? boss->mover.Get() : boss->transform();
    Engine::GameObject* copy = Engine::Instantiate(original, parent);
    Extensions::Reset(copy->transform());
    copy->SetActive(true);
    chain = copy;
  } else {
    // Without its picture the lock still holds for its whole time.
    Engine::Debug::LogWarning("HeroSkillChain: no \"Chain Lock\" template on " + boss->name());
  }
  co_yield Engine::WaitForSeconds{duartion};
  if (chain) Engine::Destroy(chain.Get());
  if (boss) {
    boss->ChainLock(false);
    boss->timer = bossIdle;
  }
  isSkilling = false;
}

}  // namespace Game::MyHero
