/*
 * Derives the streak's place between a and b directly from the game clock, and switches the wind
 * sound with the battle state.
 */
#include "battle/FlyCloud.h"

#include <cmath>

#include "battle/Control.h"
#include "engine/audio/AudioSource.h"

using Engine::Vec3;

void FlyCloud::Update() {
  if (isWind && loopTime > 0) {
    if (Engine::Transform* m = mover.Get()) {
      // With loopTime 2, a clock of 5 s gives 1 / 2 = 0.5, halfway. The clock stays a double until
      // the share is taken.
      double share = std::fmod(Engine::Time::timeAsDouble(), static_cast<double>(loopTime)) / loopTime;
      m->SetLocalPosition(Vec3::Lerp(a, b, static_cast<float>(share)));
    }
  }
  if (Engine::AudioSource* wind = windSound.Get()) {
    Game::Control* hub = Game::Control::Share();
    bool play = hub && hub->battleState == Game::BattleState::Play;
    if (wind->enabled() != play) wind->SetEnabled(play);
  }
}

void FlyCloud::Play(bool) {
  if (Engine::Transform* m = mover.Get()) m->gameObject()->SetActive(true);
  isWind = true;
}

void FlyCloud::Stop(bool) {
  if (Engine::Transform* m = mover.Get()) m->gameObject()->SetActive(false);
  isWind = false;
}
