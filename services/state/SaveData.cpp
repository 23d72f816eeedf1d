#include "services/state/SaveData.h"

#include "foundation/Hooks.h"

namespace Game {

SaveData* SaveData::Share() {
  if (SaveData* share = _share.Get()) return share;
  auto* made = Engine::GameObject::Create("SaveData")->AddComponent<SaveData>();
  return _share ? _share.Get() : made;
}

void SaveData::Awake() {
  _share = this;
  if (!transform()->parent()) Engine::DontDestroyOnLoad(gameObject());
  // The music and sound switches, as the players below the session read them.
  Engine::Handle<SaveData> self(this);
  Hooks::volume_Bgm = [self] { return self ? self->volume_Bgm : 1.f; };
  Hooks::volume_Sfx = [self] { return self ? self->volume_Sfx : 1.f; };
}

}  // namespace Game
