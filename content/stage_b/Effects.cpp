// The stage-B boss's transient templates in placeholder shapes: the shock ring of a slam, the
// dust of a lift-off, the crack of a landing and the thrown nail with its lightning. What hurts
// the hero is warm and bright; it shows faint or outlined first.

#include <any>
#include <memory>
#include <string>

#include "content/battle_parts/Art.h"
#include "content/battle_parts/Conditions.h"
#include "content/battle_parts/Scenery.h"
#include "content/stage_b/StageB.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "stages/stage_b/AttackFJumpUp.h"
#include "stages/stage_b/HammerRing.h"
#include "stages/stage_b/NailEvent.h"
#include "stages/stage_b/ThrowNail.h"

namespace Content::StageB {

namespace {

using namespace Engine;
using BattleParts::Blip;
using BattleParts::Is;
using BattleParts::Shape;
using BattleParts::Template;
using BattleParts::To;
namespace B = Game::StageB;

const Color kDanger{1, 0.55f, 0.1f, 1};
const Color kBolt{1, 0.92f, 0.35f, 1};

SpriteRenderer* Fx(Transform* parent, const std::string& name, SpritePtr sprite, int order, Vec2 at = {}) {
  SpriteRenderer* r = Shape(parent, name, std::move(sprite), order);
  r->SetSortingLayerName("Effects");
  r->transform()->SetLocalPosition({at.x, at.y, 0});
  return r;
}

/// A ring outline: `count` short bars around a circle of `radius`.
void Outline(Transform* parent, const std::string& name, float radius, Color color, int order) {
  constexpr int count = 12;
  for (int i = 0; i < count; ++i) {
    float angle = 360.f * static_cast<float>(i) / count;
    float rad = angle * Mathf::Deg2Rad;
    SpriteRenderer* bar = Fx(parent, name, Sprite::Box(name, {0.5f * radius, 0.08f}, color), order,
                             {std::cos(rad) * radius, std::sin(rad) * radius});
    bar->transform()->SetLocalEulerAngles({0, 0, angle + 90});
  }
}

}  // namespace

GameObject* BuildHammerRing(Transform* parent) {
  GameObject* root = Template("HammerRing", parent);
  auto* ring = root->AddComponent<B::HammerRing>();
  ring->duration = 0.5f;
  // The ring bursts out in front of the hammer (the art faces left; the copy is mirrored with the
  // boss).
  GameObject* art = GameObject::Create("Art", root->transform());
  art->transform()->SetLocalPosition({-0.9f, 0.2f, 0});
  Outline(art->transform(), "Ring Edge", 0.9f, kDanger, 20);
  SpriteRenderer* fill = Fx(art->transform(), "Ring", Sprite::Circle("Hammer Ring", 1.8f, kDanger), 19);
  auto* area = art->AddComponent<CircleCollider2D>();
  area->SetRadius(0.9f);
  area->SetIsTrigger(true);
  area->SetEnabled(false);
  ring->area = area;
  (void)fill;

  auto* animator = root->AddComponent<Animator>();
  auto c = AnimatorController::Create("Hammer Ring");
  // Faint and small first, solid and full at the hit, then it thins out.
  auto clip = AnimationClip::Create("Hammer Ring Burst", 0.5f, false);
  clip->SetCurve("Art", AnimatedProperty::LocalScaleX, AnimationCurve{{0, 0.6f, 0, 0}, {0.1f, 1, 0, 0}, {0.5f, 1.2f, 0, 0}});
  clip->SetCurve("Art", AnimatedProperty::LocalScaleY, AnimationCurve{{0, 0.6f, 0, 0}, {0.1f, 1, 0, 0}, {0.5f, 1.2f, 0, 0}});
  clip->SetCurve("Art/Ring", AnimatedProperty::ColorA, AnimationCurve{{0, 0.15f, 0, 0}, {0.1f, 0.9f, 0, 0}, {0.5f, 0, 0, 0}});
  clip->AddEvent(0.1f, "OnHammerHit");
  c->AddState("Burst", clip);
  animator->SetController(c);
  return root;
}

GameObject* BuildJumpUp(Transform* parent) {
  GameObject* root = Template("JumpUp", parent);
  root->AddComponent<B::AttackFJumpUp>()->life = 0.5f;
  for (int i = 0; i < 3; ++i) {
    float x = -0.8f + 0.8f * static_cast<float>(i);
    Fx(root->transform(), "Dust", Sprite::Circle("Jump Dust", 0.7f, {0.6f, 0.6f, 0.64f, 0.6f}), 2, {x, 0.1f});
  }
  return root;
}

GameObject* BuildLandCrack(Transform* parent) {
  LandCrack* crack = BattleParts::BuildLandCrack(parent);
  crack->gameObject()->SetName("LandCrack");
  return crack->gameObject();
}

GameObject* BuildNail(Transform* parent) {
  GameObject* root = Template("Nail", parent);
  auto* nail = root->AddComponent<B::ThrowNail>();
  nail->throwTime = 1;
  nail->jumpHeight = 3;
  nail->jumpCurve = AnimationCurve{{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}};
  nail->remain = 0.7f;
  auto* area = root->AddComponent<CircleCollider2D>();
  area->SetRadius(0.45f);
  area->SetIsTrigger(true);
  nail->area = area;

  GameObject* jumper = GameObject::Create("Jumper", root->transform());
  nail->jumper = jumper->transform();
  nail->nail = Fx(jumper->transform(), "Spike",
                  Sprite::Polygon("Nail", {{-0.08f, 0.35f}, {0.08f, 0.35f}, {0, -0.35f}}, {0.72f, 0.74f, 0.8f, 1}), 5);

  // The lightning: a faint ring where it will strike, the bolt, then the glow dies away.
  GameObject* fx = GameObject::Create("Lightning", root->transform());
  nail->effectGo = fx;
  GameObject* warn = GameObject::Create("Warning", fx->transform());
  Outline(warn->transform(), "Warning Edge", 0.45f, {1, 0.8f, 0.3f, 1}, 3);
  GameObject* bolt = GameObject::Create("Bolt", fx->transform());
  SpriteRenderer* beam = Fx(bolt->transform(), "Beam", Sprite::Box("Bolt", {0.35f, 6}, kBolt), 25, {0, 3});
  SpriteRenderer* flash = Fx(bolt->transform(), "Flash", Sprite::Circle("Bolt Flash", 1, kBolt), 24);
  (void)beam;
  (void)flash;
  auto* events = fx->AddComponent<B::NailEvent>();
  events->nail = nail;
  auto* animator = fx->AddComponent<Animator>();
  nail->effectAnime = animator;

  auto c = AnimatorController::Create("Nail Lightning");
  c->AddInt("Step");
  // Which parts show in each step: the warning ring, then the bolt.
  auto state = [&](const char* name, float length, bool loop, bool warning, bool bolt) {
    auto clip = AnimationClip::Create(std::string("Lightning ") + name, length, loop);
    clip->SetCurve("Warning", AnimatedProperty::Active, AnimationCurve::Constant(0, length, warning ? 1.f : 0.f));
    clip->SetCurve("Bolt", AnimatedProperty::Active, AnimationCurve::Constant(0, length, bolt ? 1.f : 0.f));
    c->AddState(name, clip);
    return clip;
  };
  state("Off", 1, true, false, false);
  auto warnClip = state("Warning", 0.35f, true, true, false);
  warnClip->SetCurve("Warning", AnimatedProperty::LocalScaleX, AnimationCurve{{0, 1.3f, 0, 0}, {0.35f, 0.8f, 0, 0}});
  warnClip->SetCurve("Warning", AnimatedProperty::LocalScaleY, AnimationCurve{{0, 1.3f, 0, 0}, {0.35f, 0.8f, 0, 0}});
  // The strike: the window opens as the bolt lands and closes as it thins.
  auto strike = state("Strike", 1, false, false, true);
  strike->SetCurve("Bolt/Beam", AnimatedProperty::ColorA, AnimationCurve{{0, 1, 0, 0}, {0.35f, 1, 0, 0}, {1, 0.2f, 0, 0}});
  strike->SetCurve("Bolt/Flash", AnimatedProperty::ColorA, AnimationCurve{{0, 1, 0, 0}, {0.35f, 0.8f, 0, 0}, {1, 0.1f, 0, 0}});
  strike->AddEvent(0.05f, "EnableHitable");
  strike->AddEvent(0.35f, "DisableHitable");
  AnimationEvent crack;
  crack.time = 0;
  crack.functionName = "Sfx";
  crack.objectReferenceParameter = Blip("Lightning", 900, 0.12f);
  strike->AddEvent(crack);
  auto fade = state("Fade", 0.7f, false, false, true);
  fade->SetCurve("Bolt/Beam", AnimatedProperty::ColorA, AnimationCurve{{0, 0.2f, 0, 0}, {0.7f, 0, 0, 0}});
  fade->SetCurve("Bolt/Flash", AnimatedProperty::ColorA, AnimationCurve{{0, 0.1f, 0, 0}, {0.7f, 0, 0, 0}});
  c->defaultState = "Off";
  const char* states[] = {"Off", "Warning", "Strike", "Fade"};
  for (int s = 1; s <= 3; ++s) {
    c->AddAnyStateTransition(To(states[s], {Is("Step", s)}));
  }
  animator->SetController(c);
  fx->SetActive(false);
  return root;
}

}  // namespace Content::StageB
