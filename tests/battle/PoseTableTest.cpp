// A boss body built from a pose table: states and clips in row order, and the ways in and out in
// the order that makes their priority (from any state by rank, then a state's own exits, then
// the ways other rows give from it by rank).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/battle_parts/PoseTable.h"

namespace {

using namespace Content::BattleParts;
using Engine::AnimatorController;
using Engine::AnimatorStateTransition;

std::vector<std::string> Destinations(const std::vector<AnimatorStateTransition>& ts) {
  std::vector<std::string> out;
  for (const auto& t : ts) out.push_back(t.destination + (t.conditions.empty() ? "" : " " + t.conditions[0].parameter));
  return out;
}

Engine::AnimationClipPtr Clip(const PoseRow<float>& row) {
  auto clip = Engine::AnimationClip::Create("Body " + row.name, row.length, row.loop);
  clip->SetCurve("", Engine::AnimatedProperty::LocalScaleY, Engine::AnimationCurve{{0, row.pose, 0, 0}});
  return clip;
}

}  // namespace

TEST(PoseTableTest, StatesComeInRowOrderAndTheWaysInTheirPriorityOrder) {
  auto c = AnimatorController::Create("Body");
  c->AddTrigger("Hit").AddTrigger("Die").AddBool("Walk").AddInt("Step");
  const std::vector<PoseRow<float>> rows{
      {"Idle", 1, true, 1, {}, {Any(2, {Is("Step", 0)})}},
      {"Walk", 0.5f, true, 1.1f, {}, {From("Idle", 1, {If("Walk")})}, {To("Idle", {IfNot("Walk")})}},
      {"Hit", 0.4f, false, 0.8f, {{0.2f, "OnHit"}, {0.2f, "OnSound"}, {0.1f, "OnFlash"}},
       {AnyOrSelf(1, {If("Hit")}), From("Idle", 0, {If("Hit")}), From("Walk", 0, {If("Hit")})}, {AtEnd("Idle")}},
      {"Die", 1, false, 0.5f, {}, {Any(0, {If("Die")})}},
  };
  AddPoseRows(*c, rows, Clip);

  ASSERT_EQ(c->states.size(), 4u);
  const char* names[] = {"Idle", "Walk", "Hit", "Die"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c->states[i].name, names[i]);
    EXPECT_EQ(c->states[i].motion->name, std::string("Body ") + names[i]);
  }
  const auto& hit = *c->states[2].motion;
  EXPECT_FLOAT_EQ(hit.length, 0.4f);
  EXPECT_FALSE(hit.loop);
  EXPECT_TRUE(c->states[0].motion->loop);
  EXPECT_FLOAT_EQ(hit.curves.at(0).curve.keys().at(0).value, 0.8f);
  ASSERT_EQ(hit.events.size(), 3u);  // by time, and in the row's order at the same time
  EXPECT_EQ(hit.events[0].functionName, "OnFlash");
  EXPECT_EQ(hit.events[1].functionName, "OnHit");
  EXPECT_EQ(hit.events[2].functionName, "OnSound");

  EXPECT_EQ(Destinations(c->anyStateTransitions), (std::vector<std::string>{"Die Die", "Hit Hit", "Idle Step"}));
  EXPECT_FALSE(c->anyStateTransitions[0].canTransitionToSelf);
  EXPECT_TRUE(c->anyStateTransitions[1].canTransitionToSelf);
  EXPECT_EQ(Destinations(c->states[0].transitions), (std::vector<std::string>{"Hit Hit", "Walk Walk"}));
  // A state's own exits come before the ways other rows give from it.
  EXPECT_EQ(Destinations(c->states[1].transitions), (std::vector<std::string>{"Idle Walk", "Hit Hit"}));
  ASSERT_EQ(c->states[2].transitions.size(), 1u);
  EXPECT_TRUE(c->states[2].transitions[0].hasExitTime);
  EXPECT_TRUE(c->Problems().empty());
}
