#pragma once
// The eye beams (from floor level 2): two lasers from the cat's eyes sweep along one of the
// prepared path pairs, and explosions rise along their tracks.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "stages/stage_c/BossAction.h"

namespace Engine {
class SpriteRenderer;
}

namespace Game::StageC {

class BeamPath;
class CatBeam;

class AttackD : public BossAction {
  ENGINE_COMPONENT(AttackD)

  /// Cancelled below floor level 2 or while the cat is hidden; otherwise the beam.
  void Act() override;
  /// Whatever ended it (a kill in it too): the cat out of its "AttackD" pose.
  void Clear() override;
  /// The sweep time of `path`: its duration, x 0.7 in expert mode, x 0.75 when enraged.
  float SweepTime(const BeamPath* path) const;

  Engine::Handle<Engine::GameObject> go;
  Engine::Handle<Engine::GameObject> eyes;
  Engine::Handle<Engine::SpriteRenderer> mouth;
  Engine::Handle<CatBeam> left, right;
  Engine::Handle<Engine::GameObject> paths;  ///< moved under the stage's floor when the cat starts
  std::vector<Engine::Handle<BeamPath>> beamPaths;
  float perpare = 1;   ///< wind-up, seconds
  bool beamEyes = false;  ///< set by the beam pose's OnBeam
  Engine::AudioClipPtr audioReady, audioBeam, audioBooom;

 private:
  Engine::Routine Run();
  void Groups(bool on, BeamPath* use);
};

}  // namespace Game::StageC
