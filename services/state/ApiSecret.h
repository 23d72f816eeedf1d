#pragma once
// The server's address and endpoint codes. They live in the game's settings file (section
// "server"), so the settings record is the asset that GameData::apiSecret refers to.

#include "engine/platform/Settings.h"

namespace Game {

using ApiSecret = Engine::ServerSettings;

}  // namespace Game
