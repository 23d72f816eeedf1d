#pragma once
// On the boss's animated body: the slash clips of attack A raise OnSlashA, OnSlashB and
// OnSlashC, and each spawns its slash effect.

#include "engine/core/Core.h"

namespace Game::StageE {

class AttackA;

class EventA : public Engine::Component {
  ENGINE_COMPONENT(EventA)

  /// Registers the three events.
  void Awake() override;

  void OnSlashA();
  void OnSlashB();
  void OnSlashC();

  Engine::Handle<AttackA> attack;
};

}  // namespace Game::StageE
