/*
 * Runs a mine through fall, arming and blast. Arm is a coroutine that sets the deadline and raises
 * isActive last of all its stages; until then Update neither counts the fuse nor looks at the
 * hero.
 */
#include "stages/stage_d/Mine.h"

#include <memory>

#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "foundation/FrameRoutine.h"
#include "foundation/SimpleFramer.h"

namespace Game::StageD {

void Mine::Start() { StartCoroutine(Arm()); }

Engine::Routine Mine::Arm() {
  Engine::Handle<Engine::Transform> part = drop;
  // The lambda holds a handle, so the fall goes on harmlessly if the part is destroyed in the
  // meantime.
  auto fall = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(0.3f, [part](float t) {
    if (Engine::Transform* x = part.Get()) x->SetLocalPosition({0, 1 - t, 0});
  });
  co_yield fall;
  co_yield Engine::WaitForSeconds{0.2f};
  if (SimpleFramer* f = minePlay.Get()) {
    f->gameObject()->SetActive(true);
    f->SetEnabled(true);
  }
  isActive = true;
  // The fuse counts from arming: 0.3 s of fall, 0.2 s of settling and 5 s of fuse put the latest
  // blast about 5.5 s after Start.
  deadline = Engine::Time::time() + timeBomb;
}

void Mine::Update() {
  if (!isActive) return;
  if (Engine::Time::time() >= deadline) {
    Bomb();
    return;
  }
  MyHero::Hero* hero = Control::Hero();
  Engine::Collider2D* b = box.Get();
  Engine::BoxCollider2D* heroBox = hero ? hero->box.Get() : nullptr;
  if (b && heroBox && heroBox->Distance(b).isOverlapped) Bomb();
}

void Mine::Bomb() {
  if (Engine::SpriteRenderer* s = sprite.Get()) s->gameObject()->SetActive(false);
  if (SimpleFramer* f = minePlay.Get()) f->gameObject()->SetActive(false);
  for (SimpleFramer* f : {explosion.Get(), smoke.Get()})
    if (f) {
      f->gameObject()->SetActive(true);
      f->SetEnabled(true);
    }
  // The object lives on for half a second, and Update would set off the blast again on each frame
  // if this stayed true.
  isActive = false;
  Control::Play(audioBoom);
  MyHero::Hero* hero = Control::Hero();
  Engine::Collider2D* b = box.Get();
  Engine::Vec3 p = transform()->position();
  EnemyAction::Strike(hero, nullptr, b, 0.2f, EnemyAction::Away(hero, {p.x, p.y}), 0.3f);
  Engine::Destroy(gameObject(), 0.5f);
}

}  // namespace Game::StageD
