/*
 * Animates a shop offer with two independent tweens, one for fading and moving, one for turning
 * gray. Each has its own routine handle, so a new fade replaces a running fade but leaves the
 * graying alone. Both go through Tween, and their steps look the item up again because it may be
 * gone.
 */
#include "menus/ShopItem.h"

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec3;

namespace Game::Menu {

namespace {
// Where a hidden offer waits below its place.
constexpr Vec3 kHidden{0, -50, 0};
}  // namespace

void ShopItem::FadeIn() { Fade(true); }

void ShopItem::FadeOut() { Fade(false); }

void ShopItem::Fade(bool in) {
  Engine::Handle<ShopItem> self(this);
  Tween(fade_, [self, in](float t) {
    ShopItem* item = self.Get();
    if (!item) return;
    // Fading out runs the same curve backwards: t = 0.25 reads it at 0.75.
    float a = item->fadeCurve.Evaluate(in ? t : 1 - t);
    // Unclamped, so a curve may overshoot: a value of 1.1 puts the offer 5 units above its place.
    if (Engine::Transform* m = item->mover.Get()) m->SetLocalPosition(Vec3::LerpUnclamped(kHidden, Vec3{}, a));
    if (AlphaGroup* group = item->alpha.Get()) group->Set(a);
  });
}

void ShopItem::ToGray() {
  Engine::Handle<ShopItem> self(this);
  Tween(gray_, [self](float t) {
    ShopItem* item = self.Get();
    if (!item) return;
    Engine::Color c = Engine::Color::Lerp(Engine::Color::White(), item->gray, item->fadeCurve.Evaluate(t));
    if (Engine::Image* i = item->background.Get()) i->color = c;
    if (Engine::Image* i = item->icon.Get()) i->color = c;
    if (Engine::Text* x = item->text.Get()) x->color = c;
  });
}

void ShopItem::ResetColors() {
  // Stopped first, or its next step would tint the white colors again.
  if (gray_.IsRunning()) StopCoroutine(gray_);
  if (Engine::Image* i = background.Get()) i->color = Engine::Color::White();
  if (Engine::Image* i = icon.Get()) i->color = Engine::Color::White();
  if (Engine::Text* x = text.Get()) x->color = Engine::Color::White();
}

void ShopItem::Tween(Engine::RoutineHandle& running, std::function<void(float)> step) {
  // On an inactive object nothing starts, and the offer keeps its present look.
  if (!gameObject()->activeInHierarchy()) return;
  if (running.IsRunning()) StopCoroutine(running);
  running = StartCoroutine(std::make_shared<FrameRoutine>(fadeSec, std::move(step)));
}

}  // namespace Game::Menu
