/*
 * Takes the ball through a chain of timed steps: ThrowBall waits, ThrowGo runs the hop, and the
 * end of the hop starts Bounce and sets `isRolling`. From then on Update moves the whole ball,
 * while hop and bounce shift only the local position of `mover`, so the two motions add up without
 * disturbing each other.
 */
#include "stages/stage_c/RollBall.h"

#include <cmath>
#include <memory>

#include "battle/Control.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"
#include "foundation/Extensions.h"
#include "foundation/FrameRoutine.h"
#include "foundation/FunctionRoutine.h"

namespace Game::StageC {

using Dunek::Tavro::Routine::FrameRoutine;

namespace {
// The sprite's object takes the physics layer and the ball's sorting group the draw order; either
// may be missing.
void Layers(RollBall* ball, const char* layer, const char* sortingLayer, int order) {
  if (Engine::SpriteRenderer* s = ball->sprite.Get())
    Extensions::SetLayer(s->gameObject(), Engine::LayerMask::NameToLayer(layer), true);
  if (auto* group = ball->GetComponent<Engine::SortingGroup>()) {
    group->SetSortingLayerName(sortingLayer);
    group->sortingOrder = order;
  }
}
}  // namespace

void RollBall::ThrowBall(Engine::Vec2 dir) {
  Layers(this, "Default", "Default", -15);
  direction = dir;
  Engine::Handle<RollBall> self(this);
  StartCoroutine(std::make_shared<::FunctionRoutine>(Engine::Random::Range(0.f, 0.5f), [self] {
    if (RollBall* b = self.Get()) b->ThrowGo();
  }));
}

void RollBall::ThrowGo() {
  if (Engine::GameObject* r = rollingBall.Get()) r->SetActive(true);
  if (Engine::SpriteRenderer* s = sprite.Get()) s->gameObject()->SetActive(false);
  float h = jump + 0.4f * Engine::Random::value();
  float time = Engine::Random::Range(1.f, 1.25f);
  Engine::Handle<RollBall> self(this);
  // Progress of the previous frame, shared with the callback so that it lasts from call to call.
  // The layers then switch once, in the frame that crosses the middle, say from 0.48 to 0.53,
  // which is also the top of the sine.
  auto last = std::make_shared<float>(0.f);
  StartCoroutine(std::make_shared<FrameRoutine>(
      time,
      [self, h, last](float t) {
        RollBall* b = self.Get();
        if (!b) return;
        if (Engine::Transform* m = b->mover.Get()) m->SetLocalPosition({0, std::sin(Engine::Mathf::PI * t) * h, 0});
        // Over the table at the top of the hop: from behind it to the arena's side.
        if (*last < 0.5f && t >= 0.5f) Layers(b, "Effects", "Roles", 0);
        *last = t;
      },
      [self] {
        RollBall* b = self.Get();
        if (!b) return;
        Control::Play(b->audioBounce);
        b->Bounce();
        // Up to 0.5 is added to the speed, so the balls of a volley drift apart.
        b->rollSpeed += 0.5f * Engine::Random::value();
        b->isRolling = true;
      }));
}

void RollBall::Bounce() {
  float h = Engine::Random::Range(0.7f, 1.5f);
  Engine::Handle<RollBall> self(this);
  StartCoroutine(std::make_shared<FrameRoutine>(
      2,
      [self, h](float t) {
        RollBall* b = self.Get();
        if (!b) return;
        if (Engine::Transform* m = b->mover.Get()) m->SetLocalPosition({0, h * b->bounce.Evaluate(t), 0});
      },
      [self] {
        if (RollBall* b = self.Get()) Control::Play(b->audioBounce);
      }));
}

void RollBall::Update() {
  float dt = Engine::Time::deltaTime();
  if (isRolling) {
    Engine::Vec3 p = transform()->position();
    transform()->SetPosition({p.x + direction.x * rollSpeed * dt, p.y + direction.y * rollSpeed * dt, p.z});
    Engine::Collider2D* under = bottom.Get();
    Engine::Collider2D* surface = floor.Get();
    // Decided anew in each rolling frame; a missing collider counts as no floor. A ball past the
    // edge keeps rolling sideways while it falls.
    isFalling = !(under && surface && under->Distance(surface).isOverlapped);
    HitHero();
  }
  if (isFalling) {
    veocity += fallSpeed * dt;
    Engine::Vec3 p = transform()->position();
    transform()->SetPosition({p.x, p.y - veocity * dt, p.z});
    // `p` was read before the move, so the new height is worked out again for the test.
    if (p.y - veocity * dt <= -50) Engine::Destroy(gameObject());
  }
}

}  // namespace Game::StageC
