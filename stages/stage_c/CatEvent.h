#pragma once
// On the cat's animated body: passes the poses' animation events on to the actions.

#include "engine/core/Core.h"

namespace Game::StageC {

class AttackB;
class AttackC;
class AttackD;

class CatEvent : public Engine::Component {
  ENGINE_COMPONENT(CatEvent)

  /// Registers the events of the cat's poses.
  void Awake() override;
  /// The beam pose has come to the moment the lasers start (animation event "OnBeam").
  void OnBeam();

  Engine::Handle<Engine::GameObject> sideA;
  Engine::Handle<AttackB> attackB;
  Engine::Handle<AttackD> attackD;
  Engine::Handle<AttackC> attackC;
};

}  // namespace Game::StageC
