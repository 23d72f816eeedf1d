#include "content/battle/HeroTemplate.h"

#include "battle/Hero.h"
#include "content/battle_parts/Art.h"
#include "content/battle_parts/HeroParts.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/MapSfx.h"
#include "foundation/PrefabStore.h"

namespace Content {

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vec2;

/// One strike collider: disabled until its hit frame enables it for the test.
Engine::Handle<Engine::Collider2D> Strike(const char* name, Transform* under, Vec2 at, Vec2 size) {
  GameObject* s = GameObject::Create(name, under);
  s->transform()->SetLocalPosition({at.x, at.y, 0});
  s->SetLayer(Engine::LayerMask::NameToLayer("Hero"));
  auto* c = s->AddComponent<Engine::BoxCollider2D>();
  c->SetSize(size);
  c->SetIsTrigger(true);
  c->SetEnabled(false);
  return c;
}

}  // namespace

GameObject* BuildHeroTemplate(Transform* parent) {
  GameObject* go = BattleParts::Template("Hero", parent);
  go->SetLayer(Engine::LayerMask::NameToLayer("Hero"));
  go->SetTag("Player");

  // A kinematic body: the rush moves it, nothing pushes it.
  go->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
  auto* box = go->AddComponent<Engine::BoxCollider2D>();
  box->SetSize({0.8f, 1.2f});
  box->SetIsTrigger(true);

  auto* hero = go->AddComponent<Game::MyHero::Hero>();
  hero->box = box;
  hero->attackCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  hero->sfx = go->AddComponent<MapSfx>();
  hero->audioDash = BattleParts::Blip("Dash", 520, 0.12f);
  hero->audioLand = BattleParts::Blip("Land", 330, 0.1f);
  hero->audioAttack = BattleParts::Blip("Strike", 660, 0.08f);
  hero->audioAttackLast = BattleParts::Blip("Strike Last", 880, 0.14f);
  hero->audioHit = BattleParts::Blip("Hurt", 180, 0.2f);
  hero->audioHitDie = BattleParts::Blip("Hurt Fatal", 120, 0.4f);
  hero->audioDead = BattleParts::Blip("Dead", 90, 0.6f);
  hero->sfxReviveSkill = BattleParts::Blip("Extra Life", 990, 0.5f);
  hero->sfxSkillUse = BattleParts::Blip("Skill", 520, 0.3f);

  // The mover is mirrored to look right; the scaler under it carries the chain-lock shake.
  GameObject* mover = GameObject::Create("Mover", go->transform());
  hero->mover = mover->transform();
  GameObject* scaler = GameObject::Create("Scaler", mover->transform());
  hero->scaler = scaler->transform();

  BattleParts::HeroParts parts = BattleParts::BuildHeroParts(go, scaler->transform());
  parts.GiveTo(*hero);
  hero->dustParts = BattleParts::Particles(go->transform(), "Rush Dust", {0.8f, 0.75f, 0.6f, 0.8f}, 0, 40, 0.4f, false);

  // One strike collider per combo step and facing, each step reaching a little further. The side
  // pose is drawn looking left, so the side strikes lie left of the mover and turn with it.
  for (int step = 0; step < 4; ++step) {
    float grow = 0.15f * static_cast<float>(step);
    hero->attackFront.push_back(Strike("Strike Front", go->transform(), {0, -0.7f - grow / 2}, {1.4f, 1.2f + grow}));
    hero->attackBack.push_back(Strike("Strike Back", go->transform(), {0, 0.7f + grow / 2}, {1.4f, 1.2f + grow}));
    hero->attackSide.push_back(Strike("Strike Side", mover->transform(), {-0.8f - grow / 2, 0}, {1.2f + grow, 1.4f}));
  }

  GameObject* storeGo = GameObject::Create("Store", go->transform());
  BattleParts::BuildHeroEffects(storeGo->transform());
  hero->store = storeGo->AddComponent<PrefabStore>();
  return go;
}

}  // namespace Content
