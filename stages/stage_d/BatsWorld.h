#pragma once
// The registry of the boss's bats, in order of summoning, and the parent they fly under. Bats
// are never removed; the frame animators play every bat's clips.

#include <string>
#include <vector>

#include "engine/core/Core.h"

class FrameAnimator;

namespace Game::StageD {

class Bat;

class BatsWorld : public Engine::Component {
  ENGINE_COMPONENT(BatsWorld)

  /// Nothing for a missing bat; otherwise it plays "Fly", joins the list and every animator, and
  /// moves under this object.
  void Add(Bat* bat);
  int Count() const { return static_cast<int>(bats.size()); }
  /// The number of frames of the animator playing `key`; 0 without one.
  int Frames(const std::string& key) const;

  std::vector<Engine::Handle<Bat>> bats;
  std::vector<Engine::Handle<FrameAnimator>> animators;
};

}  // namespace Game::StageD
