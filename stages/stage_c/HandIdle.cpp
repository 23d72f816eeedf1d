/*
 * Moves an idle paw between three fixed points in timed legs. Update compares `style` with `last`
 * and starts Move on a change; Move chains the legs and switches the wall and hit area through
 * Parts at the right point between them.
 */
#include "stages/stage_c/HandIdle.h"

#include <memory>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_c/Boss.h"
#include "stages/stage_c/CatHit.h"

namespace Game::StageC {

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec3;

namespace {
/// The height at which a paw passes the table's edge.
constexpr float kEdge = 0.36f;
}  // namespace

void HandIdle::Awake() {
  x = transform()->localPosition().x;
  pointA = {x, yUnder, 0};
  pointB = {x, yOnAir, 0};
  pointC = {x, yTable, 0};
  // Makes the initial style count as already reached, so the first Update starts no move.
  last = style;
  Parts(false);
}

void HandIdle::SetStyle(Boss* boss, Style style) {
  if (!boss) return;
  for (HandIdle* paw : {boss->handLeft.Get(), boss->handRight.Get()})
    if (paw) paw->style = style;
}

void HandIdle::Parts(bool on) {
  if (CatHit* h = hit.Get())
    if (Engine::Collider2D* c = h->area.Get()) c->gameObject()->SetActive(on);
  if (Engine::Collider2D* w = wall.Get()) w->gameObject()->SetActive(on);
}

void HandIdle::Update() {
  if (style == last) return;
  // Recorded before the move starts, so that one change starts one move and not one per frame.
  last = style;
  StartCoroutine(Move(style));
}

Engine::Routine HandIdle::Leg(Vec3 a, Vec3 b, float time, Sort sort) {
  Engine::Handle<HandIdle> self(this);
  auto leg = std::make_shared<FrameRoutine>(time, [self, a, b, sort](float t) {
    HandIdle* h = self.Get();
    if (!h) return;
    Vec3 p = Vec3::Lerp(a, b, t);
    h->transform()->SetLocalPosition(p);
    Engine::SortingGroup* g = h->sorting.Get();
    if (!g) return;
    // The order changes only past the edge height. From 1 down to -0.85, the default heights, the
    // paw passes 0.36 about a third of the way through the leg.
    if (sort == Sort::BelowUnder && p.y < kEdge) g->sortingOrder = h->layerUnder;
    if (sort == Sort::BelowOutside && p.y < kEdge) g->sortingOrder = h->layerOutside;
    if (sort == Sort::AboveUnder && p.y > kEdge) g->sortingOrder = h->layerUnder;
  });
  co_yield leg;
}

Engine::Routine HandIdle::Move(Style to) {
  switch (to) {
    case Style::OnTable: {
      auto up = Leg(pointA, pointB, 0.3f, Sort::None);
      co_yield std::move(up);
      auto down = Leg(pointB, pointC, 0.2f, Sort::BelowOutside);
      co_yield std::move(down);
      // Wall and hit area come on only once the paw has landed, 0.5 s after the move began.
      Parts(true);
      break;
    }
    case Style::UnderTable: {
      auto up = Leg(pointC, pointB, 0.2f, Sort::AboveUnder);
      co_yield std::move(up);
      Parts(false);
      auto down = Leg(pointB, pointA, 0.3f, Sort::BelowUnder);
      co_yield std::move(down);
      break;
    }
    // A hop that ends on the table again and leaves wall and hit area as they were.
    case Style::OnAir: {
      auto up = Leg(pointC, pointB, 0.2f, Sort::AboveUnder);
      co_yield std::move(up);
      auto down = Leg(pointB, pointC, 0.2f, Sort::BelowOutside);
      co_yield std::move(down);
      break;
    }
  }
}

// Leaves `style` and `last` alone, so Update starts no move and the paw stays raised.
Engine::Routine HandIdle::HoldOnAir() {
  auto up = Leg(pointC, pointB, 0.2f, Sort::AboveUnder);
  co_yield std::move(up);
  Parts(false);
}

}  // namespace Game::StageC
