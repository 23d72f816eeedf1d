#pragma once
// The common pop-up of the menu scene (the upgrades, the settings): it fades in over the blurred
// backdrop, carries the music and sound switches, and uploads the settings when it closes.

#include "engine/core/Core.h"
#include "engine/render/Sprite.h"

class AlphaGroup;

namespace Engine {
class Image;
}

namespace Game {
class MainMenu;
}

namespace Game::Menu {

class MenuPopup : public Engine::Component {
  ENGINE_COMPONENT(MenuPopup)

  /// How long a close fades out.
  static constexpr float kCloseSeconds = 0.3f;

  /// Reads the switches from SaveData and shows them.
  void Awake() override;

  /// Re-reads the switches (the images stay as they are) and fades the pop-up in over `sec`; a
  /// close still fading out is called off.
  void FadeIn(float sec);
  /// Fades out over `sec`; then the pop-up's object goes inactive and the close is over.
  void FadeOut(float sec);

  // ---- buttons ----
  /// Once per close: fades out, clears the blur and posts "UserConfig".
  void OnClick_Close();
  void OnClick_BGM();
  void OnClick_SFX();
  /// Opens the game's social-media page (the settings' "socialUrl") in the browser.
  void OnCick_Twitter();
  /// Swaps this pop-up for the tutorial at once; the blur stays until the tutorial closes.
  void OnClick_Tutorial();
  void OnClick_Achievement();
  void OnClick_Staff();

  // ---- fields ----
  Engine::Handle<MainMenu> main;
  Engine::Handle<AlphaGroup> alpha;
  bool isClosing = false;
  Engine::Handle<Engine::Image> bgm;  ///< the music switch; may be absent
  Engine::SpritePtr bgmOn, bgmOff;
  bool isBGM = true;
  Engine::Handle<Engine::Image> sfx;  ///< the sound switch; may be absent
  Engine::SpritePtr sfxOn, sfxOff;
  bool isSFX = true;

 private:
  void ReadSwitches();
  void ShowSwitches();
};

}  // namespace Game::Menu
