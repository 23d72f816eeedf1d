/*
 * Fills the settings page from GameData whenever it is enabled, with placeholders while the player
 * has no save record.
 */
#include "menus/PopSetting.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "menus/ShowText.h"
#include "foundation/Thousands.h"
#include "services/state/GameData.h"

namespace Game::Menu {

std::string PopSetting::BestTime(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buffer[48];
  // Minutes and seconds wrap at 60 but hours do not: 3725 gives 01h02m05s and 360000 gives
  // 100h00m00s. The buffer has room even for the largest 64-bit value.
  std::snprintf(buffer, sizeof buffer, "%02lldh%02lldm%02llds", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buffer;
}

void PopSetting::OnEnable() {
  const GameData* data = GameData::Share();
  const PlayerData& player = data->player;
  if (!player.save) {
    ShowText(bestTime, "--:--:--");
    ShowText(bestStage, "--");
    ShowText(myDeath, "you: 0");
    ShowText(worldDeath, "world: 0");
    return;
  }
  const PlayerSave& save = *player.save;
  ShowText(playerId, "Player ID : " + data->user.uid);
  ShowText(bestTime, BestTime(save.BestTime));
  ShowText(bestStage, save.BestStage != 0 ? "Stage " + std::to_string(save.BestStage) : std::string("--"));
  ShowText(myDeath, "you: " + Thousands(save.MyDeath));
  // World deaths come from a separate record that may be absent even when the save exists; 0 is
  // shown then.
  ShowText(worldDeath, "world: " + Thousands(player.world ? player.world->WorldDeath : 0));
}

void PopSetting::OnClick_Staff() {
  if (Engine::GameObject* staff = popStaff.Get()) staff->SetActive(true);
  gameObject()->SetActive(false);
}

}  // namespace Game::Menu
