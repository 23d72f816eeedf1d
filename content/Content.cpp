/*
 * Runs each scene module's own registration in one call and hands out the boot scene's path, so
 * callers need none of the scene headers.
 */
#include "content/Content.h"

#include "content/battle_scenes/BattleScenes.h"
#include "content/boot/BootScene.h"
#include "content/ending/EndingScene.h"
#include "content/loading/LoadingScene.h"
#include "content/menu/MenuScene.h"
#include "engine/core/Scene.h"

namespace Content {

void RegisterAll() {
  RegisterBootScene();
  RegisterMenuScene();
  RegisterLoadingScene();
  RegisterBattleScenes();
  RegisterEndingScene();
}

const char* BootScenePath() { return kBootScenePath; }

}  // namespace Content
