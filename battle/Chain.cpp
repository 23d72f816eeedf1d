/*
 * Runs the shot as one coroutine from Start: the delay, a burst at the start gate, the slide of
 * the handle, a burst at the end gate, then the sound stops.
 */
#include "battle/Chain.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec3;

void Chain::Start() { StartCoroutine(Run()); }

Engine::Routine Chain::Run() {
  co_yield Engine::WaitForSeconds{delay};
  if (Engine::ParticleSystem* p = gateStart.Get()) p->Play(true);
  // Read once, after the delay: a scale of 6 takes the handle to x -6 at curve value 1, and
  // without a mask it stays at 0.
  float length = mask ? mask->transform()->localScale().x : 0;
  auto shoot = std::make_shared<FrameRoutine>(duration, [this, length](float t) {
    // Unclamped: the chain may overshoot and spring back.
    if (Engine::Transform* h = handle.Get()) h->SetLocalPosition(Vec3::LerpUnclamped({0, 0, 0}, {-length, 0, 0}, curve.Evaluate(t)));
  });
  co_yield shoot;
  if (Engine::ParticleSystem* p = gateEnd.Get()) p->Play(true);
  if (Engine::AudioSource* audio = GetComponent<Engine::AudioSource>()) audio->Stop();
}
