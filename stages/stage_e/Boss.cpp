/*
 * Sets up the boss with its seven attacks and adds the looks and rules that sit on top of the
 * shared boss: the enraged glow, a trail of afterimages, mirrored facing and immunity while
 * hidden. Attacks steer it through shared fields, mainly hideFromAttack, which blocks attacks on
 * it and also pauses the trail and the glow's particles. Afterimages are pooled and reused,
 * because a new one or more is needed every frame the trail is on.
 */
#include "stages/stage_e/Boss.h"

#include <cmath>
#include <memory>

#include "battle/BodyFlash.h"
#include "battle/Control.h"
#include "battle/Stage.h"
#include "battle/StageFloor.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/Extensions.h"
#include "foundation/FrameRoutine.h"
#include "foundation/PrefabStore.h"
#include "foundation/Shadow.h"
#include "stages/stage_e/AttackA.h"
#include "stages/stage_e/AttackB.h"
#include "stages/stage_e/AttackC.h"
#include "stages/stage_e/AttackD.h"
#include "stages/stage_e/AttackE.h"
#include "stages/stage_e/AttackF.h"
#include "stages/stage_e/AttackG.h"
#include "stages/stage_e/BossDie.h"
#include "stages/stage_e/Spawn.h"

namespace Game::StageE {

using Engine::Vec2;

void Boss::Start() {
  if (PrefabStore* s = store.Get()) s->init();
  if (Engine::GameObject* extra = extraWorld.Get()) {
    Game::Stage* stage = Control::Stage();
    StageFloor* floor = stage ? stage->floor.Get() : nullptr;
    // Parented without keeping its world placement, then reset, so the extra world sits at the
    // floor's own origin. With no floor it is reset where it is.
    if (floor) extra->transform()->SetParent(floor->transform(), false);
    Extensions::Reset(extra->transform());
    extra->SetActive(true);
  }
  AddAction<AttackA>();
  AddAction<AttackB>();
  AddAction<AttackC>();
  AddAction<AttackD>();
  AddAction<AttackE>();
  AddAction<AttackF>();
  AddAction<AttackG>();
  Game::Boss::Start();
  // 1.2 is also where the enraged glow starts its rise, so there is no jump when CrazyGlow takes
  // over.
  if (Engine::SpriteRenderer* r = bodyRed.Get()) OwnMaterial(r)->SetFloat("_Power", 1.2f);
  if (Engine::SpriteRenderer* r = swordRed.Get()) OwnMaterial(r)->SetFloat("_Power", 2.2f);
  // Starts the trail at the boss; otherwise the first afterimages would stretch from the field's
  // initial value.
  lastShadow = Position();
}

void Boss::Update() {
  Game::Boss::Update();
  if (!isDead && crazy) CrazyGlow();
  if (withShadow && !hideFromAttack) Afterimages();
}

// Called every frame while enraged and alive. The first call starts the rise, guarded by crazyRed;
// later calls only switch the particles' emission, once the rise has made them active.
void Boss::CrazyGlow() {
  if (!crazyRed) {
    crazyRed = true;
    // The glow rises once; the particles start when it has.
    Engine::MaterialPtr glow = bodyRed ? bodyRed->material() : nullptr;
    Engine::Handle<Engine::ParticleSystem> particles = crazyParticles;
    auto rise = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(
        1.f,
        [glow](float t) {
          if (glow) glow->SetFloat("_Power", Engine::Mathf::Lerp(1.2f, 2.3f, t));
        },
        [particles] {
          if (Engine::ParticleSystem* p = particles.Get()) {
            p->gameObject()->SetActive(true);
            p->Play(true);
          }
        });
    StartCoroutine(Engine::WaitPtr(rise));
  }
  Engine::ParticleSystem* p = crazyParticles.Get();
  if (!p || !p->gameObject()->activeInHierarchy()) return;
  p->GetComponentsInChildren<Engine::ParticleSystem>(crazyEach, true);
  for (Engine::ParticleSystem* each : crazyEach) each->emission.enabled = !hideFromAttack;
  // Emptied after use so that no raw pointers are kept to the next frame, while the list itself is
  // reused.
  crazyEach.clear();
}

// Fast movement is filled in: for a distance of 1 and an interval of 0.25, n = 4 and the images
// stand at 0, 1/3, 2/3 and 1 of the way. Below two steps, even at rest, a single image is placed
// at the current position.
void Boss::Afterimages() {
  Vec2 here = Position();
  int n = static_cast<int>(std::ceil(Vec2::Distance(lastShadow, here) / shadowInterval));
  if (n >= 2) {
    for (int i = 0; i < n; ++i)
      BodyShadow(Vec2::Lerp(lastShadow, here, Engine::Mathf::Clamp01(static_cast<float>(i) / static_cast<float>(n - 1))));
  } else {
    BodyShadow(here);
  }
  lastShadow = here;
}

// Takes a resting afterimage from the pool, or spawns one and adds it. Both kinds then get the
// body's rotation and a fresh Begin. Null when the body, the template or its Shadow component is
// lacking.
Shadow* Boss::BodyShadow(Vec2 position) {
  Engine::SpriteRenderer* b = body.Get();
  if (!b) return nullptr;
  Engine::Transform* effects = Effects();
  Engine::Vec3 scale = b->transform()->lossyScale();
  Shadow* shadow = PutAwayShadow(effects);
  if (shadow) {
    Engine::Transform* t = shadow->transform();
    t->SetPosition({position.x, position.y, t->position().z});
    t->SetLocalScale(scale);
    shadow->gameObject()->SetActive(true);
  } else {
    Engine::GameObject* copy = SpawnFrom(store.Get(), "Shadow", effects, position, scale);
    if (!copy) return nullptr;
    shadow = copy->GetComponent<Shadow>();
    if (!shadow) return nullptr;
    shadow->keep = true;
    shadowPool.emplace_back(shadow);
  }
  shadow->transform()->SetRotation(b->transform()->rotation());
  shadow->target = b;
  shadow->Begin();
  return shadow;
}

Shadow* Boss::PutAwayShadow(Engine::Transform* effects) {
  // The pool's afterimages fade in the order they were shown, so the search starts after the
  // one shown last. Those that a revive (or anything else) destroys leave the pool.
  bool gone = false;
  Shadow* found = nullptr;
  size_t n = shadowPool.size();
  for (size_t k = 0; k < n && !found; ++k) {
    // With five in the pool and nextShadow at 3, the order is 3, 4, 0, 1, 2. The modulo also
    // covers a nextShadow that is equal to or past the pool's size.
    size_t i = (nextShadow + k) % n;
    Shadow* s = shadowPool[i].Get();
    if (!s || Engine::DestroyPending(s->gameObject())) {
      gone = true;
      continue;
    }
    if (s->gameObject()->activeSelf() || s->transform()->parent() != effects) continue;
    found = s;
    nextShadow = i + 1;
  }
  if (gone) {
    // Erasing waits until the search is over, because it shifts the indices; nextShadow would then
    // point at the wrong entry, so it restarts at 0.
    std::erase_if(shadowPool, [](const Engine::Handle<Shadow>& h) { return !h || Engine::DestroyPending(h->gameObject()); });
    if (found) nextShadow = 0;
  }
  return found;
}

// Expired handles are dropped before counting, so balls destroyed without their end event do not
// block new throws.
int Boss::LiveBlacks() {
  std::erase_if(blacks, [](const Engine::Handle<Engine::GameObject>& ball) { return !ball; });
  return static_cast<int>(blacks.size());
}

void Boss::FaceLeft() {
  Game::Boss::FaceLeft();
  if (Engine::Transform* f = flip.Get()) f->SetLocalScale({1, 1, 1});
}

// The art is unmirrored when facing left, so right is the side with the negative x scale.
void Boss::FaceRight() {
  Game::Boss::FaceRight();
  if (Engine::Transform* f = flip.Get()) f->SetLocalScale({-1, 1, 1});
}

bool Boss::CouldAttack() const { return !hideFromAttack && Game::Boss::CouldAttack(); }

// The flash depends only on the points being above zero, not on what the base class returns.
bool Boss::Damage(int point) {
  if (point > 0)
    if (BodyFlash* f = flash.Get()) f->Flash();
  return Game::Boss::Damage(point);
}

// Win is called here only when bossDie is missing, so that a stage set up without a death sequence
// can still end.
void Boss::Dead() {
  Game::Boss::Dead();
  if (BossDie* die = bossDie.Get()) {
    StartCoroutine(die->Run());
  } else {
    Engine::Debug::LogError("StageE.Boss: no death sequence (bossDie); the stage is won at once");
    if (Game::Stage* stage = Control::Stage()) stage->Win();
  }
}

}  // namespace Game::StageE
