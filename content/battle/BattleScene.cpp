#include "content/battle/BattleScene.h"

#include "battle/Control.h"
#include "battle/StageLoader.h"
#include "content/battle/HeroTemplate.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/CameraRig.h"
#include "content/battle_parts/SoulPickup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/render/SortingLayer.h"
#include "foundation/Bgm.h"
#include "foundation/MapSfx.h"
#include "foundation/Sfx.h"

namespace Content {

using Engine::GameObject;

void DefineBattleLayers() { Engine::SortingLayer::Define({"Background", "Default", "Roles", "Effects"}); }

Game::Control* BuildBattleHub() {
  GameObject* hubGo = GameObject::Create("Control");
  auto* hub = hubGo->AddComponent<Game::Control>();

  // The scene's own players: the music and the effects register with the audio router.
  GameObject* music = GameObject::Create("Music", hubGo->transform());
  music->AddComponent<Engine::AudioSource>();
  auto* bgm = music->AddComponent<Bgm>();
  bgm->mapping = true;
  hub->bgm = bgm;
  GameObject* effects = GameObject::Create("Effects Player", hubGo->transform());
  effects->AddComponent<Engine::AudioSource>();
  effects->AddComponent<Sfx>()->mapping = true;
  hub->sfx = effects->AddComponent<MapSfx>();

  BattleParts::CameraRig rig = BattleParts::BuildCameraRig();
  hub->cameraSlap = rig.slap;
  hub->cameraShake = rig.shake;
  if (rig.camera->cameraFloor)
    hub->ppFloor = rig.camera->cameraFloor->GetComponent<Engine::PostProcessBehaviour>();
  if (rig.camera->cameraRoles)
    hub->ppRoles = rig.camera->cameraRoles->GetComponent<Engine::PostProcessBehaviour>();

  GameObject* templates = BattleParts::Template("Templates");
  BuildHeroTemplate(templates->transform());
  hub->prefabGetSoul = BattleParts::BuildSoul(templates->transform())->gameObject();
  return hub;
}

void BuildBattleScene() {
  DefineBattleLayers();
  BuildBattleHub();
  // The loader copies the stage that GameData names; each stage hands it its template.
  GameObject::Create("Stage Loader")->AddComponent<Game::StageLoader>();
}

void RegisterBattleScene() { Engine::SceneManager::Register(kBattleScenePath, &BuildBattleScene); }

}  // namespace Content
