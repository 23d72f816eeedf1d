#pragma once
// Points the session state's server calls (ServerCalls: "GameConfig", "BattleEnter", "UserLoad")
// at the real endpoints: the one place they are wired. The boot does this once at start; tests
// that talk to a server do it too, and tests of the state alone install fakes.

namespace Game::APIs {

void InstallServerCalls();

}  // namespace Game::APIs
