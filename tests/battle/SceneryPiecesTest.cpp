// The chain of the chain lock, the landing crack and the scripted mover.

#include <gtest/gtest.h>

#include "battle/Chain.h"
#include "battle/LandCrack.h"
#include "battle/MonoPosition.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "support/World.h"

using namespace Engine;

namespace {

// The pieces are put together by hand with round numbers, so that the expected positions can be
// worked out from the fields set in each test.
class SceneryTest : public test::HeadlessTest {};

}  // namespace

TEST_F(SceneryTest, ChainShootsToTheMaskLengthAfterItsDelayEvenWhenItsCurveOvershoots) {
  GameObject* go = GameObject::Create("Chain Lock");
  // Kept inactive until its fields are filled in, because the chain starts by itself once it is
  // active.
  go->SetActive(false);
  auto* chain = go->AddComponent<Chain>();
  GameObject* maskObject = GameObject::Create("Mask", go->transform());
  maskObject->transform()->SetLocalScale({4, 1, 1});
  chain->mask = maskObject->AddComponent<SpriteMask>();
  chain->handle = GameObject::Create("Handle", go->transform())->transform();
  for (auto* gate : {&chain->gateStart, &chain->gateEnd}) {
    auto* p = GameObject::Create("Gate", go->transform())->AddComponent<ParticleSystem>();
    // Otherwise a gate could play from the start, and isPlaying would say nothing about the chain.
    p->main.playOnAwake = false;
    *gate = p;
  }
  chain->delay = 0.5f;
  chain->duration = 0.3f;
  chain->curve = AnimationCurve{{0, 0, 0, 0}, {0.6f, 1.4f, 0, 0}, {1, 1, 0, 0}};
  go->SetActive(true);

  RunFor(0.45f);
  EXPECT_EQ(chain->handle->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(chain->gateStart->isPlaying());
  // At 0.75 s the shot is 0.25 s old, about 83% of its 0.3 s. The curve is coming down from 1.4
  // and stands near 1.15, so a mask length of 4 puts the handle at about -4.6.
  RunFor(0.3f);
  EXPECT_TRUE(chain->gateStart->isPlaying());
  EXPECT_LT(chain->handle->localPosition().x, -4.5f) << "the overshoot is not clamped";
  RunFor(0.2f);
  EXPECT_EQ(chain->handle->localPosition(), (Vec3{-4, 0, 0}));
  EXPECT_TRUE(chain->gateEnd->isPlaying());
}

TEST_F(SceneryTest, CrackIsTransparentAndGoneTwoSecondsAfterItWasPlaced) {
  GameObject* go = GameObject::Create("Land Crack");
  go->SetActive(false);
  auto* crack = go->AddComponent<LandCrack>();
  GameObject* art = GameObject::Create("Crack", go->transform());
  art->AddComponent<SpriteRenderer>()->sprite = Sprite::Box("crack", {2, 0.5f}, Color::Black());
  crack->crackAlpha = art->AddComponent<AlphaGroup>();
  go->SetActive(true);
  // Handles read empty once their object is destroyed, which a raw pointer could not tell.
  Handle<GameObject> alive = go;
  Handle<AlphaGroup> alpha = crack->crackAlpha.Get();

  RunFor(1.5f);
  ASSERT_TRUE(alive);
  EXPECT_NEAR(alpha->alpha, 0.5f, 0.05f);
  // At 1.95 s the crack is almost invisible but still there; 0.1 s later it is past its two
  // seconds and gone.
  RunFor(0.45f);
  ASSERT_TRUE(alive);
  EXPECT_LT(alpha->alpha, 0.1f);
  RunFor(0.1f);
  EXPECT_FALSE(alive);
}

TEST_F(SceneryTest, MonoPositionFollowsItsCurveWithoutClampingTheShare) {
  GameObject* go = GameObject::Create("Gate");
  auto* move = go->AddComponent<MonoPosition>();
  move->start = {0, 0, 0};
  move->final = {2, 0, 0};
  move->duration = 0.5f;
  move->curve = AnimationCurve{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}};
  move->Run();
  EXPECT_TRUE(move->co);
  // Half of the 0.5 s is over, where the curve gives 1.5, so x is about 2 * 1.5 = 3. A clamped
  // share would stop at 2.
  RunFor(0.25f);
  EXPECT_GT(go->transform()->localPosition().x, 2.5f);
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2.f);
  EXPECT_FALSE(move->co);
}
