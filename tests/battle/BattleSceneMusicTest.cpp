/*
 * Builds the battle scene headless and, with no frame stepped, checks that the shared audio
 * object's scene music player is the hub's own.
 */
#include <gtest/gtest.h>

#include "battle/Control.h"
#include "content/battle/BattleScene.h"
#include "engine/core/Core.h"
#include "foundation/GlobalAudio.h"
#include "support/World.h"

namespace {
class BattleSceneMusic : public test::HeadlessTest {};
}  // namespace

TEST_F(BattleSceneMusic, TheBattlesOwnPlayersAreTheScenePlayers) {
  Content::BuildBattleScene();
  auto* hub = Engine::GameObject::FindObjectOfType<Game::Control>();
  ASSERT_NE(hub, nullptr);
  GlobalAudio* audio = GlobalAudio::Share();
  // Fatal like the hub check, because both pointers are dereferenced below.
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->sceneBgm.Get(), hub->bgm.Get());
  EXPECT_NE(audio->sceneSfx.Get(), nullptr);
}
