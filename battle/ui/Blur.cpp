#include "battle/ui/Blur.h"

#include <cmath>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::UI {

namespace {
int SizeId() {
  static const int id = Engine::Shader::PropertyToID("_Size");
  return id;
}
}  // namespace

void Blur::Awake() {
  if (Engine::Image* i = image.Get()) i->material = Engine::Material::Copy(blurMat);
  Set(blur);
}

void Blur::Update() {
  if (blur == current) return;
  float diff = blur - current;
  float step = speed * Engine::Time::deltaTime();
  // Within one step (or the last hundredth) it lands on the target, so it settles at any frame
  // rate instead of stepping past it and back.
  if (std::fabs(diff) <= Engine::Mathf::Max(0.01f, step)) current = blur;
  else current += Engine::Mathf::Sign(diff) * step;
  Set(current);
}

void Blur::Set(float v) {
  if (Engine::Image* i = image.Get())
    if (i->material) i->material->SetFloat(SizeId(), v);
  current = v;
}

Engine::Routine Blur::Fade(float to) {
  // From the strength shown, not the old target: the two differ when a fade starts while the
  // easing is still on its way (a pause opened again right after closing), and starting from the
  // old target would make the blur jump.
  float a = current;
  blur = to;
  float duration = speed > 0 ? std::fabs(current - to) / speed : 0;
  Engine::Handle<Blur> self(this);
  auto fade = std::make_shared<FrameRoutine>(duration, [self, a, to](float t) {
    if (Blur* widget = self.Get()) widget->Set(Engine::Mathf::Lerp(a, to, t));
  });
  fade->RealTime(true);
  Engine::RoutineHandle running = StartCoroutine(fade);
  Engine::WaitWhile fading{[running] { return running.IsRunning(); }};
  co_yield fading;
}

}  // namespace Game::UI
