#include "content/battle/BattleScene.h"

#include "battle/Control.h"
#include "battle/StageLoader.h"
#include "content/battle/HeroTemplate.h"
#include "content/battle/StageTable.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/CameraRig.h"
#include "content/battle_parts/SoulPickup.h"
#include "content/battle_ui/BattleHud.h"
#include "content/battle_ui/LoseScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/render/PostProcess.h"
#include "engine/render/SortingLayer.h"
#include "foundation/Bgm.h"
#include "foundation/MapSfx.h"
#include "foundation/Sfx.h"
#include "services/state/GameData.h"

namespace Content {

using Engine::GameObject;
using Engine::Transform;

void DefineBattleLayers() { Engine::SortingLayer::Define({"Background", "Default", "Roles", "Effects"}); }

namespace {

struct Base {
  Game::Control* hub = nullptr;
  GameObject* templates = nullptr;
  GameObject* hero = nullptr;
};

Base BuildBase() {
  Base base;
  GameObject* hubGo = GameObject::Create("Control");
  base.hub = hubGo->AddComponent<Game::Control>();
  Game::Control* hub = base.hub;

  // The scene's own players: the music and the effects register with the audio router.
  // Built inactive: they register in their creation step, which must see `mapping` set.
  GameObject* music = GameObject::Create("Music", hubGo->transform());
  music->SetActive(false);
  music->AddComponent<Engine::AudioSource>()->SetOutput(Engine::AudioGroup::Music);
  auto* bgm = music->AddComponent<Bgm>();
  bgm->mapping = true;
  hub->bgm = bgm;
  music->SetActive(true);
  GameObject* effects = GameObject::Create("Effects Player", hubGo->transform());
  effects->SetActive(false);
  effects->AddComponent<Engine::AudioSource>()->SetOutput(Engine::AudioGroup::Effects);
  effects->AddComponent<Sfx>()->mapping = true;
  hub->sfx = effects->AddComponent<MapSfx>();
  effects->SetActive(true);

  BattleParts::CameraRig rig = BattleParts::BuildCameraRig();
  hub->cameraSlap = rig.slap;
  hub->cameraShake = rig.shake;
  // The scene's fog: off until a stage rolls it in. It lies on the floor camera, so it veils the
  // ground and the sky behind the fight while the roles and what hurts keep their own colours.
  GameObject* fogGo = rig.camera->cameraFloor ? rig.camera->cameraFloor->gameObject() : GameObject::Create("Fog", hubGo->transform());
  hub->fogs = fogGo->AddComponent<Engine::Fog2D>();
  hub->fogs->color = {0.3f, 0.36f, 0.5f, 1};
  hub->fogs->SetEnabled(false);
  if (rig.camera->cameraFloor)
    hub->ppFloor = rig.camera->cameraFloor->GetComponent<Engine::PostProcessBehaviour>();
  if (rig.camera->cameraRoles)
    hub->ppRoles = rig.camera->cameraRoles->GetComponent<Engine::PostProcessBehaviour>();

  base.templates = BattleParts::Template("Templates");
  base.hero = BuildHeroTemplate(base.templates->transform());
  hub->prefabGetSoul = BattleParts::BuildSoul(base.templates->transform())->gameObject();
  return base;
}

}  // namespace

Game::Control* BuildBattleHub() { return BuildBase().hub; }

void BuildBattleScene() {
  DefineBattleLayers();
  Base base = BuildBase();
  base.hub->ui = BattleUi::BuildHud().ui;

  // The loader copies the stage that GameData names, and the lose screen beside it. Only that
  // stage's template is built: the other bosses, their scenery and their sounds would sit in the
  // scene unused for the whole battle.
  auto* loader = GameObject::Create("Stage Loader")->AddComponent<Game::StageLoader>();
  loader->prefabLose = BattleUi::BuildLoseScreen(base.templates->transform()).root;
  RegisterStage(loader, Game::GameData::Share()->nextStage, base.hero, base.templates->transform());
}

}  // namespace Content
