/*
 * Runs particle systems headlessly in simulated time and checks how many particles are out, which
 * state flags hold and what reaches the draw list. Each system comes from one helper that gives it
 * a rate of 30 per second and a lifetime of one second, so expected counts follow from simple
 * arithmetic. A test then calls Play or Stop, advances the clock with RunFor and reads the system
 * back; counts move only as time runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Drawing.h"
#include "engine/render/ParticleSystem.h"
#include "support/World.h"

using namespace Engine;

namespace {

class ParticleSystemTest : public test::HeadlessTest {
 protected:
  // The object is switched off before the component is added, so the system wakes with the
  // settings below already in place; otherwise playOnAwake would be set too late.
  static ParticleSystem* Make(const char* name, Transform* parent = nullptr, bool playOnAwake = false) {
    auto* go = GameObject::Create(name, parent);
    go->SetActive(false);
    auto* p = go->AddComponent<ParticleSystem>();
    p->main.playOnAwake = playOnAwake;
    p->main.startLifetime = 1;
    p->emission.rateOverTime = 30;
    go->SetActive(true);
    return p;
  }
};

}  // namespace

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
  ParticleSystem* p = Make("dust");
  EXPECT_FALSE(p->isPlaying());
  RunFor(0.5f);
  EXPECT_EQ(p->particleCount(), 0) << "nothing before Play";
  p->Play();
  EXPECT_TRUE(p->isEmitting());
  RunFor(0.5f);
  EXPECT_NEAR(p->particleCount(), 15, 1);
  RunFor(1);
  // 1.5 s of play at 30 per second has emitted 45, but the first 15 have outlived their one
  // second.
  EXPECT_NEAR(p->particleCount(), 30, 1) << "a second's worth live at once";

  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->IsAlive()) << "the particles out live on";
  // Just over one lifetime, so even a particle emitted right before Stop has expired.
  RunFor(1.05f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->IsAlive());
  EXPECT_TRUE(p->isStopped());
}

TEST_F(ParticleSystemTest, ChildrenFollowPlayStopAndAlive) {
  ParticleSystem* root = Make("door dust");
  ParticleSystem* child = Make("sparks", root->transform());
  child->main.startLifetime = 3;
  root->Play();
  EXPECT_TRUE(child->isPlaying());
  RunFor(0.5f);
  root->Stop();
  EXPECT_FALSE(child->isEmitting());
  RunFor(1.5f);
  EXPECT_EQ(root->particleCount(), 0);
  EXPECT_FALSE(root->IsAlive(false));
  EXPECT_TRUE(root->IsAlive(true)) << "the child's longer-lived particles keep the family alive";
  child->gameObject()->SetActive(false);
  EXPECT_FALSE(root->IsAlive(true)) << "an inactive child cannot hold the family";
  child->gameObject()->SetActive(true);

  root->Play(false);
  EXPECT_FALSE(child->isEmitting()) << "without children only the root";
  root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(root->IsAlive(true));
}

TEST_F(ParticleSystemTest, EmissionFlagSimulationSpeedAndBursts) {
  ParticleSystem* p = Make("fire");
  p->emission.enabled = false;
  p->Play();
  RunFor(0.5f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FALSE(p->isEmitting());

  p->emission.enabled = true;
  p->main.simulationSpeed = 0.5f;
  RunFor(1);
  // One second at half speed is 0.5 s of simulation: 0.5 * 30 = 15, none of them old enough to
  // die.
  EXPECT_NEAR(p->particleCount(), 15, 1) << "half speed emits half as many";

  ParticleSystem* burst = Make("stars");
  burst->main.loop = false;
  burst->main.duration = 0.5f;
  burst->emission.rateOverTime = 0;
  // Each pair is a time and a count. By 0.4 s both bursts are out, 12 + 3 = 15; the later one dies
  // at 0.25 + 1 = 1.25 s, before the check at 1.4 s.
  burst->emission.bursts = {{0, 12}, {0.25f, 3}};
  burst->Play();
  RunFor(0.4f);
  EXPECT_EQ(burst->particleCount(), 15);
  RunFor(1);
  EXPECT_EQ(burst->particleCount(), 0);
  EXPECT_FALSE(burst->isPlaying()) << "a cycle that does not loop ends once its particles are gone";
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndDrawsDots) {
  ParticleSystem* p = Make("ring", nullptr, true);
  EXPECT_TRUE(p->isPlaying());
  p->main.startSpeed = 0;
  p->shape.radius = 0;
  p->main.startColor = Color::Yellow();
  RunFor(0.2f);
  DrawList list;
  RenderSystem::BuildDrawList({-5, -5, 10, 10}, {}, list);
  // Each particle adds four triangles. Zero speed and zero radius keep them all at the emitter,
  // well inside the view.
  EXPECT_EQ(list.triangleCount(), static_cast<size_t>(p->particleCount()) * 4);
  ASSERT_FALSE(list.vertices.empty());
  EXPECT_NEAR(list.vertices[0].color.b, Color::Yellow().b, 1e-5f);

  GameObject* copy = Instantiate(p->gameObject());
  auto* q = copy->GetComponent<ParticleSystem>();
  EXPECT_EQ(q->particleCount(), 0) << "a copy starts without particles";
  EXPECT_TRUE(q->isPlaying());
}
