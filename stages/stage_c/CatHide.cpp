/*
 * Moves the cat between its hidden point and the resting point of the floor level. Hide and Show
 * both run through Slide, which keeps a single tween in co and finishes with a callback: Hide then
 * switches the bodies off, Show restores the head order and frames the level. Neither touches
 * isHide.
 */
#include "stages/stage_c/CatHide.h"

#include <memory>
#include <string>

#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_c/Stage.h"

namespace Game::StageC {

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec2;

void CatHide::Slide(Vec2 a, Vec2 b, float time, bool fadeIn, std::function<void()> done) {
  Engine::Handle<CatHide> self(this);
  // A new slide replaces the running one together with its callback; otherwise a Show begun during
  // a Hide could end with the front body switched off.
  if (co) StopCoroutine(co);
  co = StartCoroutine(std::make_shared<FrameRoutine>(
      time,
      [self, a, b, fadeIn](float t) {
        CatHide* h = self.Get();
        if (!h) return;
        // Unclamped, so a curve that goes above 1 carries the cat past the target before it
        // settles.
        Vec2 q = Vec2::LerpUnclamped(a, b, h->curve.Evaluate(t));
        h->transform()->SetLocalPosition({q.x, q.y, 0});
        // The fade follows plain time, not the curve.
        if (h->useFade)
          if (::AlphaGroup* g = h->alpha.Get()) g->Set(fadeIn ? t : 1 - t);
      },
      std::move(done)));
}

void CatHide::Hide(float time) {
  Boss* boss = GetComponent<Boss>();
  if (boss) boss->HeadOrder(-10);
  Engine::Vec3 p = transform()->localPosition();
  Engine::Handle<Boss> cat(boss);
  Slide({p.x, p.y}, {0, -outside}, time, false, [cat] {
    if (Boss* x = cat.Get()) {
      if (Engine::GameObject* f = x->front.Get()) f->SetActive(false);
      if (Engine::GameObject* s = x->side.Get()) s->SetActive(false);
    }
  });
}

void CatHide::Show(float time) {
  Boss* boss = GetComponent<Boss>();
  int level = boss ? boss->FloorLevel() : 0;
  // Checked before anything changes: with three entries in top, level 3 is refused and the table,
  // bodies and position stay as they were.
  if (level < 0 || level >= static_cast<int>(top.size())) {
    Engine::Debug::LogError("StageC.CatHide: no resting point for floor level " + std::to_string(level) + " (top has " +
                            std::to_string(top.size()) + "); the cat is not shown");
    return;
  }
  Vec2 rest = top[static_cast<size_t>(level)];
  // The table comes to the level's height while the cat is out of view behind it.
  if (StageC::Stage* s = boss ? boss->StageObject() : nullptr)
    if (Engine::Transform* table = s->table.Get()) table->SetLocalPosition({s->tableAt.x, s->tableAt.y + rest.y, 0});
  if (boss) {
    if (Engine::GameObject* f = boss->front.Get()) f->SetActive(true);
    if (Engine::GameObject* s = boss->side.Get()) s->SetActive(false);
    if (Engine::Animator* anim = boss->animator.Get()) anim->SetBool("Front", true);
  }
  Engine::Handle<Boss> cat(boss);
  Slide({0, -outside}, rest, time, true, [cat] {
    if (Boss* x = cat.Get()) {
      x->HeadOrder(-1);
      if (StageC::Stage* s = x->StageObject()) s->ZoomCamera();
    }
  });
}

}  // namespace Game::StageC
