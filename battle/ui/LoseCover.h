#pragma once
// The lose screen. The lose sequence shows it after the hero's death: the fallen hero drops in,
// then Continue (a revive for a rewarded video, once per run and only online) and No thanks are
// offered; No thanks turns it into the game-over panel with the souls kept ("x {0}"), Bonus (a
// rewarded video for more souls, when there are souls to keep) and Game over. Either of those
// reports the prize ("BattlePrize"), counts up a granted bonus, wipes the screen and returns to
// the menu.
//
// One press leads to one outcome: from the first accepted press on, presses are ignored until
// that press's flow gives the buttons back (a revive video not watched, the end of No thanks).
// Bonus and Game over never give them back.

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace Engine {
class Animator;
class AudioSource;
class CanvasGroup;
class Image;
class ParticleSystem;
class SpriteRenderer;
class Text;
}  // namespace Engine

namespace Game {

class DeadHeap;
class LoseResult;

class LoseCover : public Engine::Component {
  ENGINE_COMPONENT(LoseCover)

  /// Called by the lose sequence once the stage's lose object is active and `result` is filled:
  /// frames the fallen hero with the battle camera, hides every button and starts FallIn.
  /// (`v` is not used.)
  void Show(bool v);

  // ---- buttons ----
  /// Continue: the lose sequence's revive (it gives the buttons back when the video is not watched).
  void OnClickContinue();
  /// No thanks: on to the game-over panel.
  void OnClickNoThanks();
  /// Bonus: a rewarded video, the prize, the menu.
  void OnClickBonus();
  /// Game over: the prize without a video, the menu.
  void OnClickGameOver();

  // ---- sequences ----
  Engine::Routine FallIn();
  Engine::Routine BtnContinueFadeIn();
  Engine::Routine NoThanks();
  Engine::Routine BtnGameOverFadeIn();
  /// The prize (after a rewarded video when `ads`; nothing offline), a count-up of a granted
  /// bonus, the wipe, then the menu scene.
  Engine::Routine GameOver(bool ads);

  // ---- fields ----
  Engine::Handle<Engine::Animator> animator;  ///< not driven
  Engine::Handle<Engine::Transform> hero;     ///< the fallen hero, moved up and down
  Engine::Handle<Engine::SpriteRenderer> grow;  ///< glow behind the hero
  Engine::Handle<Engine::ParticleSystem> heroTears;
  Engine::Handle<Engine::ParticleSystem> speedLine;
  Engine::Handle<Engine::CanvasGroup> uiGroup;  ///< the whole lose interface
  Engine::Handle<Engine::CanvasGroup> groupTitle;
  Engine::Handle<Engine::CanvasGroup> btnBonus, btnNoThanks, btnContinue, btnGameOver;
  Engine::Handle<Engine::CanvasGroup> groupSouls;  ///< the souls kept
  Engine::Handle<Engine::Text> uiSoul;             ///< "x {0}"
  Engine::Handle<DeadHeap> deadHeap;               ///< not driven
  Engine::Handle<Engine::Image> title1, title2;    ///< the lose title, then the game-over title
  Engine::Handle<Engine::Image> screenMask;        ///< the wipe ("_Progress" 0 open, 1 covered)
  Engine::Handle<Engine::AudioSource> bgm;         ///< the lose music
  Engine::AudioClipPtr sfxRevive;                  ///< played when Continue is pressed
  Engine::Handle<LoseResult> result;               ///< the numbers of this defeat
  float soulSpeed = 1000;                          ///< not read
  Engine::RoutineHandle coButtons;                 ///< the current button sequence
  bool pressed = false;       ///< a press is being handled; further presses are ignored
  bool showContinue = false;  ///< the Continue offer was made on this screen

 private:
  Engine::RoutineHandle coFall;  ///< the running FallIn
};

}  // namespace Game
