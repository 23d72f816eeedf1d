#include "content/battle_parts/BossRig.h"

#include "battle/Role.h"
#include "foundation/Shake.h"

namespace Content::BattleParts {

BossRig BuildBossRig(Engine::GameObject* root, Game::Role* role) {
  BossRig rig;
  rig.mover = Engine::GameObject::Create("Mover", root->transform())->transform();
  rig.scaler = Engine::GameObject::Create("Scaler", rig.mover)->transform();
  role->mover = rig.mover;
  role->scaler = rig.scaler;
  rig.shake = rig.scaler->gameObject()->AddComponent<Shake>();
  rig.shake->power = 0.08f;
  rig.shake->every = 0.05f;
  rig.shake->SetEnabled(false);
  return rig;
}

}  // namespace Content::BattleParts
