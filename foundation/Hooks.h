#pragma once
// What foundation's players and effects read from the layers above it: the session's volume
// multipliers (GameData.BgmMultiple, SfxMultiple), the settings' music and sound switches
// (SaveData.volume_Bgm, volume_Sfx) and the battle hub's sound-effect player (Control.Play).
//
// foundation is built below the session and the battle, so those fill these in at start-up:
//
//   Hooks::BgmMultiple = [] { return Game::GameData::Share()->BgmMultiple; };
//   Hooks::PlayOnHub = [](const Engine::AudioClipPtr& clip) { if (auto* c = Control::Share()) c->Play(clip); };
//
// An empty value reads as the session's default (1: full volume, switches on); an empty
// PlayOnHub, like a hub that is not there, plays nothing.

#include <functional>

#include "engine/audio/AudioClip.h"

struct Hooks {
  static inline std::function<float()> BgmMultiple;
  static inline std::function<float()> SfxMultiple;
  static inline std::function<float()> volume_Bgm;
  static inline std::function<float()> volume_Sfx;
  /// Plays a sound effect through the battle hub; must do nothing when there is no hub.
  static inline std::function<void(const Engine::AudioClipPtr&)> PlayOnHub;

  /// The value of a hook, or 1 when it is not set.
  static float Read(const std::function<float()>& hook) { return hook ? hook() : 1.f; }
};
