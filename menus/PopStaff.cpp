/*
 * Switches the settings content back on, then hides the panel itself.
 */
#include "menus/PopStaff.h"

namespace Game::Menu {

void PopStaff::OnClick_Close() {
  if (Engine::GameObject* setting = popSetting.Get()) setting->SetActive(true);
  gameObject()->SetActive(false);
}

}  // namespace Game::Menu
