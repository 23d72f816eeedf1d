/*
 * Keeps at most one fade per pip by stopping the routine in `running` before a new one is stored
 * there. To changes the alpha over time, Set changes it at once, and LightUnlit prepares a dark
 * pip for the fade-in that follows.
 */
#include "battle/ui/PipFade.h"

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::UI::PipFade {

Engine::CanvasGroup* Fader(Engine::Image* image) {
  if (!image) return nullptr;
  Engine::GameObject* go = image->gameObject();
  if (auto* group = go->GetComponent<Engine::CanvasGroup>()) return group;
  return go->AddComponent<Engine::CanvasGroup>();
}

float Alpha(const Engine::Image* image) {
  if (!image) return 1;
  // Only looks for the group and does not add one, so reading the alpha leaves the object
  // unchanged.
  const auto* group = image->gameObject()->GetComponent<Engine::CanvasGroup>();
  return group ? group->alpha : 1.f;
}

void Set(Engine::Component* owner, Engine::RoutineHandle& running, Engine::Image* image, float alpha) {
  if (owner && running) owner->StopCoroutine(running);
  running = {};
  if (Engine::CanvasGroup* group = Fader(image)) group->alpha = alpha;
}

void To(Engine::Component* owner, Engine::RoutineHandle& running, Engine::Image* image, float to, float duration) {
  Engine::CanvasGroup* group = Fader(image);
  if (!group) return;
  if (duration <= 0 || !owner || !owner->gameObject()->activeInHierarchy()) {
    Set(owner, running, image, to);
    return;
  }
  if (running) owner->StopCoroutine(running);
  Engine::Handle<Engine::CanvasGroup> target(group);
  // Starts from the alpha shown now, so a reversed fade does not jump: a fade-out stopped at 0.6
  // comes back from 0.6, over the full duration.
  float from = group->alpha;
  auto fade = std::make_shared<FrameRoutine>(duration, [target, from, to](float t) {
    if (target) target->alpha = Engine::Mathf::Lerp(from, to, t);
  });
  running = owner->StartCoroutine(fade);
}

void LightUnlit(Engine::Component* owner, Engine::RoutineHandle& running, Engine::Image* image) {
  // A pip that is already lit keeps its fade alpha, and the next fade continues from there.
  if (!image || image->color.a >= 1) return;
  image->color = Engine::Color::White();
  // Without this 0, the white colour set above would show the pip at its old fade alpha at once.
  Set(owner, running, image, 0);
}

}  // namespace Game::UI::PipFade
