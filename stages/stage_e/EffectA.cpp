/*
 * Shows a slash picture, opens its hit area and tests that area against the hero until one strike
 * lands. PlayA, PlayB and PlayC go through Play, which makes one box current, and then start their
 * own animator. Update closes each box whose animator is no longer playing.
 */
#include "stages/stage_e/EffectA.h"

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"

namespace Game::StageE {

void EffectA::Play(const std::string& key, Engine::Collider2D* area) {
  if (FrameAnimate* f = frameSprite.Get()) f->Set(key);
  if (FrameAnimate* f = frameGrow.Get()) f->Set(key);
  box = area;
  if (area) area->gameObject()->SetActive(true);
}

void EffectA::PlayA() {
  Play("SlashA", boxA.Get());
  if (FrameAnimator* a = AnimatorA.Get()) a->isPlaying = true;
}

void EffectA::PlayB() {
  Play("SlashB", boxB.Get());
  if (FrameAnimator* a = AnimatorB.Get()) a->isPlaying = true;
}

void EffectA::PlayC() {
  Play("SlashC", boxC.Get());
  if (FrameAnimator* a = AnimatorC.Get()) a->isPlaying = true;
}

void EffectA::Update() {
  EffectE::Update();
  MyHero::Hero* h = Control::Hero();
  Game::Boss* b = Control::Boss();
  // The flag belongs to the whole effect, so after one hit a further slash played on it does not
  // strike again.
  if (!hasHit) {
    // With no boss the hero is pushed away from the effect itself.
    Engine::Vec2 from = b ? b->Position() : Engine::Vec2(transform()->position());
    hasHit = EnemyAction::Strike(h, b, box.Get(), 0, EnemyAction::Away(h, from), 0.4f);
  }
  // A slash's area is live until its animation has made a pass since it was played.
  const Engine::Handle<FrameAnimator>* animators[] = {&AnimatorA, &AnimatorB, &AnimatorC};
  const Engine::Handle<Engine::Collider2D>* areas[] = {&boxA, &boxB, &boxC};
  // This runs after the strike test, so a box is still tested in the frame that closes it.
  for (int i = 0; i < 3; ++i) {
    FrameAnimator* a = animators[i]->Get();
    Engine::Collider2D* area = areas[i]->Get();
    if (a && area && !a->isPlaying) area->gameObject()->SetActive(false);
  }
}

}  // namespace Game::StageE
