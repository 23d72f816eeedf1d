#pragma once
// The hero's visible parts and effect templates, for the hero template:
//
//   GameObject* hero = ...;                        // the template root, inactive, with its Hero
//   auto parts = Content::BattleParts::BuildHeroParts(hero, mover);
//   parts.GiveTo(*heroComponent);                   // body, alpha, blink, outline, ring, strike effect
//   Content::BattleParts::BuildHeroEffects(store);   // "Teleport IN", "Dodge Stars", "Angel Wing"
//
// The body's animator raises every event the hero waits for: the strike's "AttackHit" and
// "AttackEnd" on each pass of the looping strike, "OnDeadDown" and "OnDeadFinish" on the fall; the
// landing effect raises "OnDisappear" well within its 0.6 s life.

#include <memory>
#include <string>

#include "battle/AngelWing.h"
#include "battle/AttackEffect.h"
#include "battle/AttackEffectGroup.h"
#include "battle/BodyHalf.h"
#include "battle/DodgeStars.h"
#include "battle/FadeElement.h"
#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"
#include "battle/HeadFlame.h"
#include "battle/Hero.h"
#include "battle/HeroBody.h"
#include "battle/HeroOutline.h"
#include "battle/SfxAttack.h"
#include "battle/Teleport.h"
#include "content/battle_parts/Art.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "foundation/AlphaGroup.h"

namespace Content::BattleParts {

struct HeroParts {
  AlphaGroup* alpha = nullptr;  ///< the whole hero
  Game::MyHero::HeroBody* body = nullptr;
  Game::MyHero::BodyHalf* bodyHalf = nullptr;
  Game::MyHero::HeroOutline* outline = nullptr;
  FadeElement* angelRing = nullptr;
  AttackEffectGroup* attackEffect = nullptr;
  Engine::SpriteRenderer* shadow = nullptr;
  Game::MyHero::Sfx::SfxAttack* sfx = nullptr;

  /// Hands the hero the parts it drives.
  void GiveTo(Game::MyHero::Hero& hero) const {
    hero.body = body;
    hero.alpha = alpha;
    hero.bodyHalf = bodyHalf;
    hero.outline = outline;
    hero.angelRing = angelRing;
    hero.attackEffect = attackEffect;
  }
};

namespace detail {

Engine::AnimationClipPtr Clip(const std::string& name, float length, bool loop, Engine::Color color,
                              Engine::Vec2 from = {1, 1}, Engine::Vec2 to = {1, 1.04f});

/// The body's states: Idle, Attack (looping while "Attack"), Hit, Dead, and the teleport's
/// TeleOut and TeleIn.
Engine::AnimatorControllerPtr HeroBodyController();

Game::MyHero::HeadFlame* BuildHeadFlame(Engine::Transform* parent, const std::string& name, Engine::Vec3 at);

}  // namespace detail

/// The hero's colour, the same in every stage.
inline constexpr Engine::Color kHeroTunic{0.3f, 0.55f, 0.95f, 1};

/// The hero's figure on `body`, a renderer showing the tunic in `tunic`: the head and the spear
/// held upright on the side it faces, drawn just over it.
void AddHeroFigure(Engine::SpriteRenderer* body, Engine::Color tunic);

/// The hero's visible parts on `hero` (an inactive template root), the body under `mover`.
/// Sets HeroBody::hero when `hero` already carries its Hero.
HeroParts BuildHeroParts(Engine::GameObject* hero, Engine::Transform* mover);

/// The hero's effect templates, inactive, under `store`: "Teleport IN", "Dodge Stars" and
/// "Angel Wing".
void BuildHeroEffects(Engine::Transform* store);

}  // namespace Content::BattleParts
