/*
 * Finds the GameData object and starts Load on the MenuAds below it; if either is absent, nothing
 * happens.
 */
#include "menus/MenuAds.h"

#include "services/state/GameData.h"

namespace Game {

void MenuAds::Show() {
  GameData* data = Engine::GameObject::FindObjectOfType<GameData>();
  if (!data) return;
  if (MenuAds* ads = data->GetComponentInChildren<MenuAds>()) ads->StartCoroutine(ads->Load());
}

Engine::Routine MenuAds::Load() { co_yield nullptr; }

}  // namespace Game
