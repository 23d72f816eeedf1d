#pragma once
// The bullets: one of four patterns picked at random. Mode A orbits the arena firing at its
// centre, modes B and C sweep across it firing straight down or up, or sideways, and mode D
// fires turning rings from where the boss hovers.

#include "stages/stage_d/BossAction.h"

namespace Engine {
class BezierSpline;
}

namespace Game::StageD {

class AttackB : public BossAction {
  ENGINE_COMPONENT(AttackB)

  void Act() override;

  Engine::Routine ModeA();
  Engine::Routine ModeB();
  Engine::Routine ModeC();
  Engine::Routine ModeD();

  /// One bullet from the mouth along `direction`, `extraSpeed` faster than its own speed; with
  /// `sound` the shot is heard.
  void Shot(Engine::Vec2 direction, float extraSpeed, bool sound);
  /// The volleys of modes A to C: `volley` at once and then once per `interval` for `duration`
  /// seconds, running on its own.
  void Volleys(float duration, float interval, std::function<void()> volley);
  /// The volleys of a sweep: 3 s of one bullet along `heading` every 0.2 s, three when crazy,
  /// each further bullet of a volley 1.5 faster.
  void Sweep(Engine::Vec2 heading);

  Engine::Handle<Engine::Transform> mouth;
  Engine::Handle<Engine::BezierSpline> modeA, modeB, modeC;

 private:
  Engine::Routine Run();
  Engine::Routine Begin();
  Engine::Routine Finish();
};

}  // namespace Game::StageD
