#include "content/Content.h"

#include "content/boot/BootScene.h"
#include "content/menu/MenuScene.h"
#include "engine/core/Scene.h"

namespace Content {

void RegisterAll() {
  RegisterBootScene();
  RegisterMenuScene();
}

const char* BootScenePath() { return kBootScenePath; }

}  // namespace Content
