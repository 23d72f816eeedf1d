#pragma once
// The controller of the menu scene "All Game/Scene/Menu", which the boot page opens after login
// and every battle returns to. When the scene opens it refreshes the server's balance tables and
// the player record, shows the souls, starts the music and the menu banner. It grants free souls
// for a rewarded video, and it starts a run: it resets the run in GameData and loads the loading
// scene.

#include "engine/core/Core.h"
#include "services/state/BattleStage.h"

class Bgm;
class Sfx;

namespace Engine {
class Text;
}

namespace Game::UI {
class Blur;
class SoulCountor;
}  // namespace Game::UI

namespace Game::Menu {
class MenuPopup;
class PopTutorial;
}  // namespace Game::Menu

namespace Game {

class MainMenu : public Engine::Component {
  ENGINE_COMPONENT(MainMenu)

  /// Where the run goes from the menu.
  static constexpr const char* kLoadingScene = "All Game/Scene/Loading";
  static constexpr const char* kEndingScene = "All Game/Scene/Ending";

  /// Starts the opening routine (refresh, souls, music, banner).
  void Start() override;

  /// The souls number: PlayerData::soul as "#,0".
  void UpdataUI();

  // ---- buttons; the run start and the free souls do nothing while `co` runs ----
  void OnClick_StartBattle();
  void OnClick_StartExpert();
  /// The free-souls button: a rewarded video, then souls through "GameGift".
  void OnClick_BuySouls();
  // Test entries. They work only when the settings' "debugMenu" is on, which also decides
  // whether the menu scene shows their buttons at all.
  void OnClick_DebugBattle1();
  void OnClick_DebugBattle2();
  void OnClick_DebugBattle3();
  void OnClick_DebugBattle4();
  void OnClick_DebugBattle5();
  /// Loads the ending at once, whatever runs.
  void OnClick_DebugEnding();
  /// The upgrade pop-up over the blur; only online.
  void OnClick_Skill();
  /// The settings pop-up over the blur; also offline.
  void OnClick_Setting();

  /// Routine: resets the run for a start at `start`, then (a frame later) loads the loading scene.
  Engine::Routine StartBattle(BattleStage start, bool expert);
  /// Routine: the free-souls grant.
  Engine::Routine AdsGetSouls();

  // ---- fields ----
  Engine::Handle<Bgm> bgm;  ///< the menu music player
  Engine::Handle<Sfx> sfx;  ///< configuration
  Engine::Handle<Engine::Transform> pagePowerup, pageSkillSelect;  ///< configuration
  Engine::Handle<UI::Blur> uiBlur;  ///< backdrop behind pop-ups
  Engine::Handle<Engine::Text> uid, stamina, hp, mp;  ///< configuration
  Engine::Handle<UI::SoulCountor> soul;  ///< the souls number
  Engine::Handle<Engine::Transform> transSkill;  ///< configuration
  Engine::Handle<Menu::MenuPopup> popSkill;      ///< holds the upgrade pop-up
  Engine::Handle<Menu::MenuPopup> popSetting;    ///< the settings pop-up
  Engine::Handle<Menu::PopTutorial> popTutorial;  ///< the paged tutorial
  /// The free-souls button. The title entrance slides it away after a grant; without the
  /// entrance in the scene the menu hides it itself.
  Engine::Handle<Engine::GameObject> adsSouls;
  bool ready = false;  ///< the title entrance has finished
  Engine::RoutineHandle co;  ///< the running run start or free-souls grant

 private:
  Engine::Routine Open();
  void Begin(BattleStage start, bool expert);
  void DebugStart(BattleStage start);
  void Open(const Engine::Handle<Menu::MenuPopup>& popup);
};

}  // namespace Game
