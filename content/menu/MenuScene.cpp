#include "content/menu/MenuScene.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/boot/LoadUser.h"
#include "services/boot/MainOnline.h"
#include "services/state/GameData.h"

namespace Content {

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vec2;

GameObject* Element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size) {
  GameObject* object = GameObject::Create(name, parent->transform());
  RectTransform* rect = RectTransform::Of(object);
  rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(size);
  return object;
}

Engine::Text* Label(GameObject* object, const std::string& text, int size) {
  auto* label = object->AddComponent<Engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = Engine::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

/// A button with a label; its cover (a dimming image over it, shown while offline) is returned.
GameObject* CoveredButton(const std::string& name, GameObject* parent, Vec2 anchor) {
  GameObject* button = Element(name, parent, anchor, {300, 140});
  button->AddComponent<Engine::Image>()->color = {0.25f, 0.3f, 0.45f, 1};
  button->AddComponent<Engine::Button>();
  Label(Element("Label", button, {0.5f, 0.5f}, {300, 140}), name, 48);
  GameObject* cover = Element("Dim" + name, button, {0.5f, 0.5f}, {300, 140});
  cover->AddComponent<Engine::Image>()->color = {0, 0, 0, 0.6f};  // catches the pointer too
  return cover;
}

}  // namespace

void BuildMenuScene() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  auto* view = camera->AddComponent<Engine::Camera>();
  view->orthographicSize = 5;
  view->backgroundColor = {0.1f, 0.12f, 0.2f, 1};

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Engine::Canvas>();

  GameObject* offlineText = Element("TextOffline", canvas, {0.5f, 0.92f}, {600, 80});
  Label(offlineText, "Offline", 56)->color = {1, 0.55f, 0.4f, 1};
  GameObject* dimSkill = CoveredButton("Upgrade", canvas, {0.3f, 0.15f});
  GameObject* dimShop = CoveredButton("Shop", canvas, {0.7f, 0.15f});

  // The marks start as the boot left the session; the watcher keeps them up to date.
  auto* session = GameObject::FindObjectOfType<Game::GameData>();
  bool offline = !session || session->Offline;
  for (GameObject* mark : {offlineText, dimSkill, dimShop}) mark->SetActive(offline);

  auto* login = GameObject::Create("LoadUser")->AddComponent<Game::LoadUser>();
  auto* watcher = GameObject::Create("MainOnline")->AddComponent<Game::MainOnline>();
  watcher->textOffline = offlineText;
  watcher->loginScript = login;
  watcher->dimSkill = dimSkill;
  watcher->dimShop = dimShop;

  GameObject* popup = Element("PopMessage", canvas, {0.5f, 0.5f}, {800, 500});
  popup->AddComponent<Engine::Image>()->color = {0.1f, 0.1f, 0.15f, 0.95f};
  auto* message = popup->AddComponent<Game::MainPopMessage>();
  Label(Element("Message", popup, {0.5f, 0.6f}, {740, 260}), "", 44);
  GameObject* close = Element("Close", popup, {0.5f, 0.15f}, {260, 100});
  close->AddComponent<Engine::Image>()->color = {0.3f, 0.3f, 0.35f, 1};
  close->AddComponent<Engine::Button>()->onClick.AddListener(message, &Game::MainPopMessage::OnClick_Close);
  Label(Element("Label", close, {0.5f, 0.5f}, {260, 100}), "Close", 44);
  popup->SetActive(false);
}

void RegisterMenuScene() { Engine::SceneManager::Register(kMenuScenePath, &BuildMenuScene); }

}  // namespace Content
