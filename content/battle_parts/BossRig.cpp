/*
 * Nests two transforms under a boss's root, so that height and shake move separate objects and
 * never overwrite each other's position.
 */
#include "content/battle_parts/BossRig.h"

#include "battle/Role.h"
#include "foundation/Shake.h"

namespace Content::BattleParts {

BossRig BuildBossRig(Engine::GameObject* root, Game::Role* role, std::optional<ChainShake> shake, const char* moverName) {
  BossRig rig;
  rig.mover = Engine::GameObject::Create(moverName, root->transform())->transform();
  rig.scaler = Engine::GameObject::Create("Scaler", rig.mover)->transform();
  role->mover = rig.mover;
  role->scaler = rig.scaler;
  // Without a shake the rig is still complete, but its `shake` stays null, so callers must test
  // it.
  if (!shake) return rig;
  rig.shake = rig.scaler->gameObject()->AddComponent<Shake>();
  rig.shake->power = shake->power;
  rig.shake->every = shake->every;
  rig.shake->SetEnabled(false);
  return rig;
}

}  // namespace Content::BattleParts
