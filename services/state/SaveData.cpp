#include "services/state/SaveData.h"

namespace Game {

SaveData* SaveData::Share() {
  if (SaveData* share = _share.Get()) return share;
  auto* made = Engine::GameObject::Create("SaveData")->AddComponent<SaveData>();
  return _share ? _share.Get() : made;
}

void SaveData::Awake() {
  _share = this;
  if (!transform()->parent()) Engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Game
