#pragma once
// Points the session state's server calls (ServerCalls: "GameConfig", "BattleEnter", "UserLoad")
// at the real endpoints. The boot does this once at start; tests of the state install fakes.

namespace Game::APIs {

void InstallServerCalls();

}  // namespace Game::APIs
