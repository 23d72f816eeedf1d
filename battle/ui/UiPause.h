#pragma once
// The pause panel that the hub shows over a stopped battle: music and sound switches, OK (save
// the settings and go on), the button-placement editor, and Exit (leave the battle for the menu;
// nothing is reported to the server).

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Image;
}

namespace Game::UI {

class UiPauseController;

class UiPause : public Engine::Component {
  ENGINE_COMPONENT(UiPause)

  /// The switches' colours: on opaque white, off grey; the menu pop-ups use the same two.
  static constexpr Engine::Color kOn = Engine::Color::White();
  static constexpr Engine::Color kOff{0.585f, 0.585f, 0.585f, 0.785f};

  /// The first time the panel shows: the switches follow SaveData's two volumes.
  void Awake() override;

  /// Music on or off, written to SaveData at once (the music follows while the panel is open).
  void OnClick_BGM();
  /// Sound effects on or off, written to SaveData at once.
  void OnClick_SFX();
  /// Saves both switches, uploads the settings ("UserConfig"), resumes the battle and hides.
  void OnClick_OK();
  /// Opens the button-placement editor in place of the panel.
  void OnClick_Controller();
  /// Leaves the battle: the hub's state Lose, then LeaveBattle. Only once.
  void OnClick_Exit();
  /// Normal speed; a skippable video every second game (countGame even); then the menu scene.
  Engine::Routine LeaveBattle();

  Engine::Handle<Engine::Image> bgm;  ///< the music switch
  Engine::SpritePtr bgmOn, bgmOff;
  Engine::Handle<Engine::Image> sfx;  ///< the sound switch
  Engine::SpritePtr sfxOn, sfxOff;
  Engine::Handle<UiPauseController> uiPauseController;  ///< the placement editor
  bool bgmStatus = true;  ///< music on
  bool sfxStatus = true;  ///< sound on

 private:
  void ShowSwitches();
  /// The panel takes presses: it is shown and not leaving the battle.
  bool Open() const;
  Engine::RoutineHandle coLeave;  ///< the running LeaveBattle
};

}  // namespace Game::UI
