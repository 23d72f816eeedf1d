/*
 * Turns named events of the body's animations into calls on the hero, its flames and its shadow,
 * and drives the body's animator, material and alpha. Awake binds the event names to the methods,
 * so from then on the animations decide when these run. The strike events pass straight on to the
 * hero, while both fades share one routine handle so that they replace each other.
 */
#include "battle/HeroBody.h"

#include "battle/Control.h"
#include "battle/HeadFlame.h"
#include "battle/Hero.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "services/state/GameData.h"

namespace Game::MyHero {

void HeroBody::Awake() {
  using Engine::AnimationEvents;
  AnimationEvents::Register<HeroBody>("AttackHit", &HeroBody::AttackHit);
  AnimationEvents::Register<HeroBody>("AttackEnd", &HeroBody::AttackEnd);
  AnimationEvents::Register<HeroBody>("OnDeadDown", &HeroBody::OnDeadDown);
  AnimationEvents::Register<HeroBody>("OnDeadFinish", &HeroBody::OnDeadFinish);
  AnimationEvents::Register<HeroBody>("HideHalf", &HeroBody::HideHalf);
  AnimationEvents::Register<HeroBody>("FadeIn", &HeroBody::FadeIn);
  AnimationEvents::Register<HeroBody>("FadeOut", &HeroBody::FadeOut);
}

void HeroBody::SetBool(const std::string& key, bool v) {
  if (Engine::Animator* a = animator.Get()) a->SetBool(key, v);
}

void HeroBody::Face(Role::FaceTo value) {
  if (Engine::Animator* a = animator.Get()) a->SetInteger("Face", static_cast<int>(value));
}

void HeroBody::Start() {
  // HideHalf tests this pointer, so leaving it null is what turns sinking off in the other stages.
  matHalfClone = nullptr;
  // Only stage D sinks the hero into its ground.
  if (GameData::Share()->nextStage != BattleStage::D || !matHalf) return;
  // One copy serves all the body sprites: a single write of "_Down" moves them together, and
  // matHalf keeps its own values.
  matHalfClone = Engine::Material::Copy(matHalf);
  for (auto& r : bodySprites)
    if (Engine::SpriteRenderer* renderer = r.Get()) renderer->SetMaterial(matHalfClone);
}

void HeroBody::HideHalf(float t) {
  if (matHalfClone) matHalfClone->SetFloat("_Down", t);
}

void HeroBody::FadeIn(float duration) {
  // Two fades at once would both write the alpha in each frame. The new one starts from the alpha
  // the old one reached, and isHidden changes at once, not when the fade ends.
  if (coFade) StopCoroutine(coFade);
  coFade = StartCoroutine(FadeTo(1, duration));
  isHidden = false;
}

void HeroBody::FadeOut(float duration) {
  if (coFade) StopCoroutine(coFade);
  coFade = StartCoroutine(FadeTo(0, duration));
  isHidden = true;
}

Engine::Routine HeroBody::FadeTo(float target, float duration) {
  Engine::SpriteRenderer* r = sprite.Get();
  if (!r) co_return;
  float from = r->color.a;
  float elapsed = 0;
  while (elapsed < duration) {
    co_yield Engine::WaitForEndOfFrame{};
    elapsed += Engine::Time::deltaTime();
    // The sprite may be destroyed during the wait, so the pointer is fetched again before each
    // write.
    r = sprite.Get();
    if (!r) co_return;
    r->color.a = Engine::Mathf::Lerp(from, target, duration > 0 ? elapsed / duration : 1);
  }
  // A duration of 0 skips the loop, and this line alone sets the alpha.
  if ((r = sprite.Get())) r->color.a = target;
}

void HeroBody::AttackHit() {
  if (Hero* h = hero.Get()) {
    h->AttackHit();
    // Cleared after the call, so the hero's AttackHit runs with the flag as the tap left it.
    h->attackTap = false;
  }
}

void HeroBody::AttackEnd() {
  if (Hero* h = hero.Get()) h->AttackEnd();
}

void HeroBody::OnDeadDown() {
  if (Hero* h = hero.Get()) Control::Play(h->audioDead);
  for (HeadFlame* flame : {headL.Get(), headR.Get()})
    if (flame) StartCoroutine(flame->FlameDead());
  if (Engine::SpriteRenderer* s = shadow.Get()) s->gameObject()->SetActive(false);
}

}  // namespace Game::MyHero
