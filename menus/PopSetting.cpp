#include "menus/PopSetting.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "foundation/Thousands.h"
#include "services/state/GameData.h"

namespace Game::Menu {

namespace {
void Write(const Engine::Handle<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->text = value;
}
}  // namespace

std::string PopSetting::BestTime(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lldh%02lldm%02llds", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buffer;
}

void PopSetting::OnEnable() {
  const GameData* data = GameData::Share();
  const PlayerData& player = data->player;
  if (!player.save) {
    Write(bestTime, "--:--:--");
    Write(bestStage, "--");
    Write(myDeath, "you: 0");
    Write(worldDeath, "world: 0");
    return;
  }
  const PlayerSave& save = *player.save;
  Write(playerId, "Player ID : " + data->user.uid);
  Write(bestTime, BestTime(save.BestTime));
  Write(bestStage, save.BestStage != 0 ? "Stage " + std::to_string(save.BestStage) : std::string("--"));
  Write(myDeath, "you: " + Thousands(save.MyDeath));
  Write(worldDeath, "world: " + Thousands(player.world ? player.world->WorldDeath : 0));
}

void PopSetting::OnClick_Staff() {
  if (Engine::GameObject* staff = popStaff.Get()) staff->SetActive(true);
  gameObject()->SetActive(false);
}

}  // namespace Game::Menu
