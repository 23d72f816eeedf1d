#include "content/menu/MenuScene.h"

#include <iterator>
#include <span>
#include <string>

#include "battle/ui/Blur.h"
#include "battle/ui/SoulCountor.h"
#include "content/MainCamera.h"
#include "content/battle/StageTable.h"
#include "content/battle_ui/UiArt.h"
#include "content/menu/MenuPopups.h"
#include "content/menu/MenuTitle.h"
#include "content/menu/OlderPages.h"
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

/// A button with a label, bound to one of the menu's handlers.
GameObject* MenuButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, const std::string& caption,
                       Game::MainMenu* menu, void (Game::MainMenu::*click)(), Engine::Color color) {
  GameObject* button = Element(name, parent, anchor, size);
  BattleUi::ImageOn(button, nullptr, color, true);
  button->AddComponent<Engine::Button>()->onClick.AddListener(menu, click);
  Label(Element("Label", button, {0.5f, 0.5f}, size), caption, size.y > 100 ? 56 : 36);
  return button;
}

/// The menu itself: music, the title with its buttons and souls, the blurred backdrop, the
/// pop-ups, the older pages and, with the debug menu on, the test entries. Answers the covers that
/// dim the upgrade and shop buttons while offline.
TitleCovers BuildMainMenu(GameObject* canvas, GameObject* offlineText) {
  using Game::MainMenu;
  auto* menu = GameObject::Create("MainMenu")->AddComponent<MainMenu>();

  // The menu's own music, played by the entrance. Not the scene's music player: the entrance's
  // first step stops the music that was playing (the router's), and must not stop this one.
  GameObject* music = GameObject::Create("Menu Music", menu->transform());
  music->AddComponent<Engine::AudioSource>()->SetOutput(Engine::AudioGroup::Music);
  auto* bgm = music->AddComponent<Bgm>();
  bgm->loop = Engine::AudioClip::Tone("Menu Theme", 220, 4);
  menu->bgm = bgm;

  TitleCovers covers = BuildTitle(canvas->transform(), menu);
  offlineText->transform()->SetAsLastSibling();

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

  BuildMenuPopups(canvas->transform(), menu);
  BuildOlderPages(canvas->transform(), menu);

  if (!Game::Settings::Get().debugMenu) return covers;
  // The test entries: one per row of the stage table, in its order, then the ending's.
  using Click = void (MainMenu::*)();
  const Click stageEntries[] = {&MainMenu::OnClick_DebugBattle1, &MainMenu::OnClick_DebugBattle2,
                                &MainMenu::OnClick_DebugBattle3, &MainMenu::OnClick_DebugBattle4,
                                &MainMenu::OnClick_DebugBattle5};
  static_assert(std::size(stageEntries) == Game::kBattleCount, "one test entry of the menu per stage");
  constexpr Engine::Color kEntry{0.3f, 0.3f, 0.3f, 1};
  float y = 0.62f;
  const std::span<const StageRow> stages = StageTable();
  for (size_t i = 0; i < stages.size(); ++i) {
    MenuButton("DebugBattle" + std::to_string(i + 1), canvas, {0.12f, y}, {200, 70},
               "Stage " + Game::ToString(stages[i].stage), menu, stageEntries[i], kEntry);
    y -= 0.05f;
  }
  MenuButton("DebugEnding", canvas, {0.12f, y}, {200, 70}, "Ending", menu, &MainMenu::OnClick_DebugEnding, kEntry);
  return covers;
}

}  // namespace

void BuildMenuScene() {
  MainCamera({0.1f, 0.12f, 0.2f, 1});

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Engine::Canvas>();

  GameObject* offlineText = Element("TextOffline", canvas, {0.5f, 0.92f}, {600, 80});
  Label(offlineText, "Offline", 56)->color = {1, 0.55f, 0.4f, 1};
  TitleCovers covers = BuildMainMenu(canvas, offlineText);
  GameObject* dimSkill = covers.upgrade;
  GameObject* dimShop = covers.shop;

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
