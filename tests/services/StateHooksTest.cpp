/*
 * Checks that Hooks::Read returns the values held by the GameData and SaveData components while
 * they exist, and 1 once both are destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "foundation/Hooks.h"
#include "services/state/GameData.h"
#include "services/state/SaveData.h"
#include "support/World.h"

namespace {
class StateHooks : public test::HeadlessTest {};
}  // namespace

TEST_F(StateHooks, PlayersReadTheSessionsMultipliersAndSwitches) {
  auto* data = Engine::GameObject::Create("GameData")->AddComponent<Game::GameData>();
  auto* save = Engine::GameObject::Create("SaveData")->AddComponent<Game::SaveData>();
  data->BgmMultiple = 0.5f;
  // A stored 0 has to come through as 0: it is a real value and must not be taken for an absent
  // session.
  save->volume_Sfx = 0;
  EXPECT_FLOAT_EQ(Hooks::Read(Hooks::BgmMultiple), 0.5f);
  EXPECT_FLOAT_EQ(Hooks::Read(Hooks::volume_Sfx), 0.f);
  Engine::DestroyImmediate(data->gameObject());
  Engine::DestroyImmediate(save->gameObject());
  EXPECT_FLOAT_EQ(Hooks::Read(Hooks::BgmMultiple), 1.f) << "a session that is gone reads as the default";
  EXPECT_FLOAT_EQ(Hooks::Read(Hooks::volume_Sfx), 1.f);
}
