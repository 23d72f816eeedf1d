/*
 * Adds two optional effects to the base stage's defeat and revive; each override runs the base
 * step first, then stops or restarts them.
 */
#include "stages/stage_a/Stage.h"

#include "battle/FlyCloud.h"
#include "engine/render/ParticleSystem.h"

namespace Game::StageA {

void Stage::Lose() {
  Game::Stage::Lose();
  if (::FlyCloud* cloud = flyCloud.Get()) cloud->Stop(true);
  if (Engine::ParticleSystem* flames = flyFlame.Get()) flames->Stop(true);
}

void Stage::Revive() {
  Game::Stage::Revive();
  if (Engine::ParticleSystem* flames = flyFlame.Get()) flames->Play(true);
  if (::FlyCloud* cloud = flyCloud.Get()) cloud->Play(true);
}

}  // namespace Game::StageA
