#pragma once
// The server's address and endpoint codes. They live in the game's settings file (section
// "server"), so the settings record is the asset that GameData::apiSecret refers to.

#include "services/settings/GameSettings.h"

namespace Game {

using ApiSecret = Game::ServerSettings;

}  // namespace Game
