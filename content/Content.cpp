#include "content/Content.h"

#include "engine/core/Scene.h"

namespace Content {

namespace {
constexpr const char* kBoot = "All Game/Scene/Boot";
}

void RegisterAll() { Engine::SceneManager::Register(kBoot, &BuildBootPlaceholder); }

const char* BootScenePath() { return kBoot; }

}  // namespace Content
