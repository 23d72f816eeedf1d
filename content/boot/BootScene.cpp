#include "content/boot/BootScene.h"

#include "content/MainCamera.h"
#include "content/battle_ui/UiArt.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Bgm.h"
#include "foundation/GlobalAudio.h"
#include "foundation/Sfx.h"
#include "services/boot/FirstPage.h"
#include "services/boot/LoadUser.h"
#include "services/files/DeviceFiles.h"
#include "services/net/InstallServerCalls.h"
#include "services/state/GameData.h"
#include "services/state/SessionLog.h"

namespace Content {
namespace {

// A global player below the router: its own audio source, silent until asked.
template <class Player>
Player* MakeGlobalPlayer(const char* name, GlobalAudio* router, Engine::AudioGroup output) {
  Engine::GameObject* object = Engine::GameObject::Create(name, router->transform());
  auto* source = object->AddComponent<Engine::AudioSource>();
  source->playOnAwake = false;
  source->SetOutput(output);
  return object->AddComponent<Player>();
}

// The audio router and its global music and effects players, made once and kept across scenes.
void SetUpAudio() {
  if (GlobalAudio::_ptr) return;
  GlobalAudio* router = GlobalAudio::Share();
  router->globalBgm = MakeGlobalPlayer<Bgm>("Global Music", router, Engine::AudioGroup::Music);
  router->globalSfx = MakeGlobalPlayer<Sfx>("Global Sounds", router, Engine::AudioGroup::Effects);
}

}  // namespace

void OpenSessionLog() {
  Game::SessionLog::SetOpener(&Game::DeviceFiles::Start);
  Game::SessionLog::Open();
}

void BuildBootScene() {
  // The session state sets up first: nothing in the scene may log before the log file is open,
  // and GameData may ask the server as soon as it wakes.
  OpenSessionLog();
  Game::APIs::InstallServerCalls();
  Engine::GameObject::Create("GameData")->AddComponent<Game::GameData>();

  SetUpAudio();

  MainCamera({0.08f, 0.09f, 0.16f, 1});

  auto* logo = Engine::GameObject::Create("Logo")->AddComponent<Engine::SpriteRenderer>();
  // The title on a hot, many-sided badge, in the colours of the first cave.
  logo->sprite = Engine::Sprite::Polygon("Logo", {{-0.8f, -1.5f}, {0.8f, -1.5f}, {1.6f, 0}, {0.8f, 1.5f}, {-0.8f, 1.5f}, {-1.6f, 0}},
                                         {0.93f, 0.42f, 0.18f, 1}, "BOSS RUSH");
  logo->transform()->SetLocalRotation(8);

  Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
  canvas->AddComponent<Engine::Canvas>();

  Engine::GameObject* connectObject = Engine::GameObject::Create("Connect", canvas->transform());
  // Centred on the screen, dots and all, as they come and go.
  Engine::Text* connect = BattleUi::TextOn(connectObject, "Connecting", 64, Engine::TextAnchor::MiddleCenter);
  Engine::RectTransform* rect = Engine::RectTransform::Of(connectObject);
  rect->SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
  rect->SetSizeDelta({480, 90});  // room for the word and its three dots on one line

  auto* login = Engine::GameObject::Create("LoadUser")->AddComponent<Game::LoadUser>();

  auto* page = Engine::GameObject::Create("FirstPage")->AddComponent<Game::FirstPage>();
  page->load = login;
  page->connect = connect;
}

void RegisterBootScene() { Engine::SceneManager::Register(kBootScenePath, &BuildBootScene); }

}  // namespace Content
