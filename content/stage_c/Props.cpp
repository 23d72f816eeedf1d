// The templates in the cat's store: the giant paw of a punch, a beam explosion and the ball. What
// hurts is warm and bright; a warning is the same shape, faint or outlined, before it turns solid.

#include <memory>

#include "content/battle_parts/Art.h"
#include "content/battle_parts/Conditions.h"
#include "content/stage_c/Parts.h"
#include "content/stage_c/StageC.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "stages/stage_c/BeamBoom.h"
#include "stages/stage_c/BigBall.h"
#include "stages/stage_c/HandC.h"
#include "stages/stage_c/RollBall.h"

namespace Content::StageC {

using namespace Engine;
using BattleParts::AtEnd;
using BattleParts::Blip;
using BattleParts::If;
using BattleParts::Shape;
using BattleParts::To;
namespace C = Game::StageC;

namespace {

// The paw, the beam's warning ring and the ball's body use this colour. `kHot` below is for the
// blast and for the bar that crosses each ball picture.
const Color kDanger{1, 0.45f, 0.15f, 1};
const Color kHot{1, 0.8f, 0.25f, 1};

// Sits at the parent's own origin and takes its layer and trigger flag from `LogicTrigger`. A null
// `tag` leaves the object's tag as created.
CircleCollider2D* HitCircle(Transform* parent, const char* name, float radius, const char* tag) {
  auto* c = LogicTrigger<CircleCollider2D>(parent, name, {0, 0}, tag);
  c->SetRadius(radius);
  return c;
}

/// A paw shape in one colour: the pad and three toes.
void Paw(Transform* parent, const std::string& name, float size, Color color, int order) {
  Shape(parent, name + " Pad", Sprite::Circle(name + " Pad", size, color), order);
  // `i` runs -1, 0, 1, so the toes spread evenly below the pad. At size 0.6 they are 0.228 wide,
  // at x -0.18, 0 and 0.18, all at y -0.33.
  for (int i = -1; i <= 1; ++i) {
    SpriteRenderer* toe = Shape(parent, name + " Toe", Sprite::Circle(name + " Toe", size * 0.38f, color), order);
    toe->transform()->SetLocalPosition({0.3f * size * static_cast<float>(i), -0.55f * size, 0});
  }
}

}  // namespace

GameObject* BuildFallingPaw(Transform* parent) {
  GameObject* root = BattleParts::Template("AttackC Hand", parent);
  auto* paw = root->AddComponent<C::HandC>();
  // Fades in from faint to solid as it comes down: the warning and the blow in one.
  paw->alpha = root->AddComponent<AlphaGroup>();
  GameObject* art = GameObject::Create("Paw", root->transform());
  Paw(art->transform(), "Falling Paw", 0.6f, kDanger, 0);
  // `Paw` sets only the draw order, so the layer is put on the pad and toes here, once they exist.
  for (SpriteRenderer* r : art->GetComponentsInChildren<SpriteRenderer>(true)) r->SetSortingLayerName("Effects");
  // The circle hangs on the root beside the art and centres on the pad, so the toes reach beyond
  // it.
  paw->box = HitCircle(root->transform(), "Hit", 0.32f, nullptr);
  // Falls from above the table through the whole depth of the floor in its short life.
  paw->fly = 42;
  paw->life = 0.7f;
  paw->scale = 4;
  return root;
}

// The ring pulses in the Wait state until the "Boom" trigger starts Bang, whose events call back
// at the check and at the end. Curve paths are child names, so renaming "Ready" or "Boom" means
// changing the clips too.
GameObject* BuildBeamBoom(Transform* parent) {
  GameObject* root = BattleParts::Template("Beam Boom", parent);
  auto* boom = root->AddComponent<C::BeamBoom>();
  boom->delay = 0.1f;
  boom->rest = 0.5f;
  SpriteRenderer* ready = Shape(root->transform(), "Ready", Sprite::Circle("Beam Boom Ring", 1.8f, kDanger.WithAlpha(0.3f)), 1);
  ready->SetSortingLayerName("Effects");
  boom->ready = ready;
  SpriteRenderer* blast = Shape(root->transform(), "Boom", Sprite::Circle("Beam Boom", 1.8f, kHot), 2);
  blast->SetSortingLayerName("Effects");
  boom->boom = blast;
  CircleCollider2D* hit = HitCircle(root->transform(), "Hit", 0.9f, nullptr);
  // Off from the start, so the warning has no active hit area. Neither clip switches it on;
  // `BeamBoom` gets it through `box`.
  hit->gameObject()->SetActive(false);
  boom->box = hit;

  auto controller = AnimatorController::Create("Beam Boom");
  controller->AddBool("Active");
  controller->AddTrigger("Boom");
  auto wait = AnimationClip::Create("Beam Boom Wait", 0.5f, true);
  // Grows the ring from 0.6 to full size, 1.08 to 1.8 across, then snaps back as the clip loops.
  wait->SetCurve("Ready", AnimatedProperty::LocalScaleX, AnimationCurve{{0, 0.6f, 0, 0}, {0.5f, 1, 0, 0}});
  wait->SetCurve("Ready", AnimatedProperty::LocalScaleY, AnimationCurve{{0, 0.6f, 0, 0}, {0.5f, 1, 0, 0}});
  auto bang = AnimationClip::Create("Beam Boom Bang", 0.4f, false);
  // The 1.8 blast opens at 0.72, peaks at 2.16 and shrinks to 1.44 while it fades out. The hit
  // circle is a separate child and keeps its radius.
  bang->SetCurve("Boom", AnimatedProperty::LocalScaleX, AnimationCurve{{0, 0.4f, 0, 0}, {0.15f, 1.2f, 0, 0}, {0.4f, 0.8f, 0, 0}});
  bang->SetCurve("Boom", AnimatedProperty::LocalScaleY, AnimationCurve{{0, 0.4f, 0, 0}, {0.15f, 1.2f, 0, 0}, {0.4f, 0.8f, 0, 0}});
  bang->SetCurve("Boom", AnimatedProperty::ColorA, AnimationCurve{{0, 1, 0, 0}, {0.4f, 0, 0, 0}});
  // The check comes before the blast's widest moment at 0.15; the end event falls on the clip's
  // last instant, when the blast is fully transparent.
  bang->AddEvent(0.1f, "OnBoomCheck");
  bang->AddEvent(0.4f, "OnBoomEnd");
  controller->AddState("Wait", wait);
  controller->AddState("Bang", bang);
  controller->defaultState = "Wait";
  // No transition leaves Bang, so the animator doesn't return to Wait by itself.
  controller->AddAnyStateTransition(To("Bang", {If("Boom")}));
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(controller);
  boom->animator = animator;
  return root;
}

// One object serves two behaviours, which share the fade, mover, sprite and hit circle. Both start
// disabled, so whoever takes a copy must enable the one it wants. The pictures hang under "Mover"
// and the colliders under the root, so shifting the mover leaves the colliders in place.
GameObject* BuildBall(Transform* parent) {
  GameObject* root = BattleParts::Template("Ball", parent);
  // Groups the ball's pieces in one layer, so the orders 1 and 2 below rank them only against each
  // other.
  root->AddComponent<SortingGroup>()->SetSortingLayerName("Roles");
  auto* alpha = root->AddComponent<AlphaGroup>();
  GameObject* mover = GameObject::Create("Mover", root->transform());
  SpriteRenderer* sprite = Shape(mover->transform(), "Sprite", Sprite::Circle("Cat Ball", 1, kDanger), 1);
  SpriteRenderer* band = Shape(sprite->transform(), "Band", Sprite::Box("Cat Ball Band", {1, 0.18f}, kHot), 2);
  (void)band;
  GameObject* rolling = GameObject::Create("Rolling", mover->transform());
  Shape(rolling->transform(), "Ball", Sprite::Circle("Cat Ball Rolling", 1, kDanger), 1);
  SpriteRenderer* stripe = Shape(rolling->transform(), "Stripe", Sprite::Box("Cat Ball Stripe", {0.18f, 1}, kHot), 2);
  stripe->transform()->SetLocalRotation(30);
  // Hidden at first, leaving "Sprite" as the visible picture; `RollBall` receives this one as
  // `rollingBall`.
  rolling->SetActive(false);
  CircleCollider2D* hit = HitCircle(root->transform(), "Hit", 0.5f, "Hitable");
  GameObject* bottomGo = GameObject::Create("Bottom", root->transform());
  bottomGo->transform()->SetLocalPosition({0, -0.4f, 0});
  // Built by hand, not through `HitCircle`, so it gets neither the "Logic" layer nor a tag. At y
  // -0.4 with radius 0.1 it spans -0.5 to -0.3, just touching the hit circle's lowest point.
  auto* bottom = bottomGo->AddComponent<CircleCollider2D>();
  bottom->SetRadius(0.1f);
  bottom->SetIsTrigger(true);

  auto* big = root->AddComponent<C::BigBall>();
  auto* roll = root->AddComponent<C::RollBall>();
  // The casts give the braced list a single element type, so the fields both inherit from
  // `CatBall` are wired in one loop.
  for (C::CatBall* ball : {static_cast<C::CatBall*>(big), static_cast<C::CatBall*>(roll)}) {
    ball->alpha = alpha;
    ball->mover = mover->transform();
    ball->sprite = sprite;
    ball->box = hit;
    ball->SetEnabled(false);
  }
  big->couldAttack = true;
  big->audioLand = Blip("Ball Land", 80, 0.3f);
  big->sfxHitBall = Blip("Ball Struck", 620, 0.12f);
  roll->couldAttack = false;
  roll->bottom = bottom;
  roll->rollingBall = rolling;
  roll->audioBounce = Blip("Ball Bounce", 300, 0.08f);
  return root;
}

}  // namespace Content::StageC
