#include "content/menu/MenuScene.h"

#include <string>

#include "battle/ui/Blur.h"
#include "battle/ui/SoulCountor.h"
#include "content/MainCamera.h"
#include "content/battle_ui/UiArt.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Bgm.h"
#include "menus/MainMenu.h"
#include "services/boot/LoadUser.h"
#include "services/boot/MainOnline.h"
#include "services/net/ServerTime.h"
#include "services/settings/GameSettings.h"
#include "services/state/GameData.h"

namespace Content {

namespace {

using Engine::GameObject;
using Engine::Vec2;

// The menu's elements sit at an anchor of their parent, `size` pixels.
GameObject* Element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size) {
  return BattleUi::Element(parent->transform(), name, anchor, {0, 0}, size);
}

Engine::Text* Label(GameObject* object, const std::string& text, int size) { return BattleUi::TextOn(object, text, size); }

/// A button with a label; its cover (a dimming image over it, shown while offline) is returned.
GameObject* CoveredButton(const std::string& name, GameObject* parent, Vec2 anchor) {
  GameObject* button = Element(name, parent, anchor, {300, 140});
  BattleUi::ImageOn(button, nullptr, {0.25f, 0.3f, 0.45f, 1}, true);
  button->AddComponent<Engine::Button>();
  Label(Element("Label", button, {0.5f, 0.5f}, {300, 140}), name, 48);
  GameObject* cover = Element("Dim" + name, button, {0.5f, 0.5f}, {300, 140});
  BattleUi::ImageOn(cover, nullptr, {0, 0, 0, 0.6f}, true);  // catches the pointer too
  return cover;
}

/// A button with a label, bound to one of the menu's handlers.
GameObject* MenuButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, const std::string& caption,
                       Game::MainMenu* menu, void (Game::MainMenu::*click)(), Engine::Color color) {
  GameObject* button = Element(name, parent, anchor, size);
  BattleUi::ImageOn(button, nullptr, color, true);
  button->AddComponent<Engine::Button>()->onClick.AddListener(menu, click);
  Label(Element("Label", button, {0.5f, 0.5f}, size), caption, size.y > 100 ? 56 : 36);
  return button;
}

/// The menu itself: music, the souls, the run's start buttons, the free souls and, with the
/// debug menu on, the test entries.
void BuildMainMenu(GameObject* canvas, const Game::GameData* session) {
  using Game::MainMenu;
  auto* menu = GameObject::Create("MainMenu")->AddComponent<MainMenu>();

  // Woken only once it is the scene's music player, so it registers as one.
  GameObject* music = GameObject::Create("Menu Music", menu->transform());
  music->SetActive(false);
  music->AddComponent<Engine::AudioSource>();
  auto* bgm = music->AddComponent<Bgm>();
  bgm->mapping = true;
  bgm->loop = Engine::AudioClip::Tone("Menu Theme", 220, 4);
  menu->bgm = bgm;
  music->SetActive(true);

  Label(Element("Title", canvas, {0.5f, 0.75f}, {900, 200}), "BOSS RUSH", 120);

  GameObject* souls = Element("Souls", canvas, {0.8f, 0.95f}, {360, 80});
  souls->AddComponent<Engine::Image>()->color = {0.15f, 0.15f, 0.25f, 0.9f};
  menu->soul = souls->AddComponent<Game::UI::SoulCountor>();
  BattleUi::ImageOn(Element("Icon", souls, {0.14f, 0.5f}, {52, 52}), Engine::Sprite::Circle("Soul", 52, {0.55f, 0.9f, 1, 1}));
  menu->soul->soul = Label(Element("Number", souls, {0.62f, 0.5f}, {240, 80}), "0", 48);
  menu->soul->soul->alignment = Engine::TextAnchor::MiddleLeft;  // right beside its icon

  const Engine::Color start{0.75f, 0.35f, 0.2f, 1};
  MenuButton("Start", canvas, {0.5f, 0.45f}, {520, 160}, "START", menu, &MainMenu::OnClick_StartBattle, start);
  // The expert run is open once the player has earned it.
  GameObject* expert = MenuButton("Expert", canvas, {0.5f, 0.35f}, {520, 140}, "EXPERT", menu,
                                  &MainMenu::OnClick_StartExpert, {0.55f, 0.15f, 0.15f, 1});
  expert->SetActive(session && session->player.isExpert);

  // Free souls when the server's next free-souls time has come.
  GameObject* free = MenuButton("FreeSouls", canvas, {0.8f, 0.88f}, {360, 90}, "Free souls", menu,
                                &MainMenu::OnClick_BuySouls, {0.3f, 0.55f, 0.35f, 1});
  free->SetActive(session && !session->Offline && ServerTime::Now() >= session->player.ads_Souls);
  menu->adsSouls = free;

  // The blurred backdrop behind pop-ups.
  GameObject* blur = Element("Blur", canvas, {0.5f, 0.5f}, {1080, 1920});
  auto* veil = blur->AddComponent<Engine::Image>();
  veil->color = {0.12f, 0.12f, 0.2f, 0};
  veil->raycastTarget = false;
  blur->SetActive(false);
  auto* backdrop = blur->AddComponent<Game::UI::Blur>();
  backdrop->image = veil;
  backdrop->blurMat = std::make_shared<Engine::Material>("Blur");
  backdrop->blur = 0;
  backdrop->speed = 6;
  blur->AddComponent<BattleUi::BlurLook>()->image = veil;
  blur->SetActive(true);
  menu->uiBlur = backdrop;

  if (!Game::Settings::Get().debugMenu) return;
  struct Entry {
    const char* name;
    const char* caption;
    void (MainMenu::*click)();
  };
  const Entry entries[] = {{"DebugBattle1", "Stage A", &MainMenu::OnClick_DebugBattle1},
                           {"DebugBattle2", "Stage B", &MainMenu::OnClick_DebugBattle2},
                           {"DebugBattle3", "Stage C", &MainMenu::OnClick_DebugBattle3},
                           {"DebugBattle4", "Stage D", &MainMenu::OnClick_DebugBattle4},
                           {"DebugBattle5", "Stage E", &MainMenu::OnClick_DebugBattle5},
                           {"DebugEnding", "Ending", &MainMenu::OnClick_DebugEnding}};
  float y = 0.62f;
  for (const Entry& e : entries) {
    MenuButton(e.name, canvas, {0.12f, y}, {200, 70}, e.caption, menu, e.click, {0.3f, 0.3f, 0.3f, 1});
    y -= 0.05f;
  }
}

}  // namespace

void BuildMenuScene() {
  MainCamera({0.1f, 0.12f, 0.2f, 1});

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

  BuildMainMenu(canvas, session);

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
