// The cat's poses: the same head, ears and face moved, squashed, turned and recoloured. The beam
// pose raises OnBeam, which the beam waits for.

#include <memory>
#include <string>

#include "content/battle_parts/Art.h"
#include "content/battle_parts/Conditions.h"
#include "content/battle_parts/Curves.h"
#include "content/stage_c/Parts.h"
#include "content/stage_c/StageC.h"
#include "engine/render/Animator.h"

namespace Content::StageC {

using namespace Engine;
using BattleParts::AtEnd;
using BattleParts::If;
using BattleParts::IfNot;
using BattleParts::Through;
using BattleParts::To;

namespace {

AnimationClipPtr Clip(const std::string& name, float length, bool loop) {
  return AnimationClip::Create("Cat " + name, length, loop);
}

/// The head at height `y`, scaled `sx` x `sy` and turned `angle` degrees, held for the clip.
void Hold(const AnimationClipPtr& clip, float y, float sx, float sy, float angle) {
  clip->SetCurve("Head", AnimatedProperty::LocalPositionY, Through({{0, y}, {clip->length, y}}));
  clip->SetCurve("Head", AnimatedProperty::LocalScaleX, Through({{0, sx}, {clip->length, sx}}));
  clip->SetCurve("Head", AnimatedProperty::LocalScaleY, Through({{0, sy}, {clip->length, sy}}));
  clip->SetCurve("Head", AnimatedProperty::LocalRotation, Through({{0, angle}, {clip->length, angle}}));
}

}  // namespace

std::shared_ptr<AnimatorController> CatController() {
  auto c = AnimatorController::Create("Stage C Cat");
  for (const char* t : {"Wink", "Swing", "Beam", "Jump", "Dead"}) c->AddTrigger(t);
  for (const char* b : {"Front", "Down", "AttackA", "AttackD", "AttackF"}) c->AddBool(b);
  c->AddInt("Mode");
  c->AddInt("Step");

  // Breathing.
  auto idle = Clip("Idle", 2, true);
  idle->SetCurve("Head", AnimatedProperty::LocalPositionY, Through({{0, kHeadY}, {1, kHeadY + 0.15f}, {2, kHeadY}}));
  idle->SetCurve("Head", AnimatedProperty::LocalScaleY, Through({{0, 1}, {1, 1.02f}, {2, 1}}));
  c->AddState("Idle", idle);
  // One eye shuts for a moment.
  auto wink = Clip("Wink", 0.3f, false);
  Hold(wink, kHeadY, 1, 1, 0);
  wink->SetCurve("Head/Lid", AnimatedProperty::Active, Through({{0, 1}, {0.28f, 1}, {0.3f, 0}}));
  c->AddState("Wink", wink);
  // Knocked down: the head slumps onto the table, tilted.
  auto down = Clip("Down", 0.6f, true);
  Hold(down, kHeadY - 1.6f, 1.05f, 0.85f, 10);
  c->AddState("Down", down);
  // Paws up: the head rears back and swells.
  auto up = Clip("Paws Up", 0.4f, true);
  Hold(up, kHeadY + 0.4f, 1.06f, 1.06f, 0);
  c->AddState("Paws Up", up);
  // A slam: the head squashes down with the blow.
  auto swing = Clip("Swing", 0.25f, false);
  swing->SetCurve("Head", AnimatedProperty::LocalScaleY, Through({{0, 0.86f}, {0.25f, 1}}));
  swing->SetCurve("Head", AnimatedProperty::LocalPositionY, Through({{0, kHeadY - 0.3f}, {0.25f, kHeadY}}));
  c->AddState("Swing", swing);
  // The beam: the head lifts and stares; the lasers start at OnBeam.
  auto beam = Clip("Beam", 0.5f, false);
  beam->SetCurve("Head", AnimatedProperty::LocalPositionY, Through({{0, kHeadY}, {0.3f, kHeadY + 0.5f}, {0.5f, kHeadY + 0.5f}}));
  beam->SetCurve("Head", AnimatedProperty::LocalScaleX, Through({{0, 1}, {0.3f, 0.95f}, {0.5f, 0.95f}}));
  beam->AddEvent(0.3f, "OnBeam");
  c->AddState("Beam", beam);
  auto stare = Clip("Stare", 0.4f, true);
  Hold(stare, kHeadY + 0.5f, 0.95f, 1, 0);
  c->AddState("Stare", stare);
  // Throwing: the head leans back.
  auto throwing = Clip("Throw", 0.4f, true);
  Hold(throwing, kHeadY + 0.2f, 1, 1, -6);
  c->AddState("Throw", throwing);
  auto jump = Clip("Jump", 0.3f, false);
  jump->SetCurve("Head", AnimatedProperty::LocalPositionY, Through({{0, kHeadY}, {0.15f, kHeadY + 0.8f}, {0.3f, kHeadY}}));
  c->AddState("Jump", jump);
  // Death: the head slumps onto the table and tips over, low enough that the sink after it takes
  // the whole cat behind the table.
  auto dead = Clip("Dead", 1, false);
  dead->SetCurve("Head", AnimatedProperty::LocalRotation, Through({{0, 0}, {1, 18}}));
  dead->SetCurve("Head", AnimatedProperty::LocalPositionY, Through({{0, kHeadY}, {1, kHeadY - 2.4f}}));
  dead->SetCurve("Head", AnimatedProperty::LocalScaleX, Through({{0, 1}, {1, 1.05f}}));
  dead->SetCurve("Head", AnimatedProperty::LocalScaleY, Through({{0, 1}, {1, 0.85f}}));
  c->AddState("Dead", dead);
  c->defaultState = "Idle";

  // Triggers cut in from anywhere (the beam pose only by its own trigger, so nothing else can
  // cut it before its event); the held poses start from the idle pose and return to it.
  c->AddAnyStateTransition(To("Dead", {If("Dead")}));
  c->AddAnyStateTransition(To("Beam", {If("Beam")}));
  for (const char* shot : {"Swing", "Jump"}) {
    AnimatorStateTransition t = To(shot, {If(shot)});
    t.canTransitionToSelf = true;
    c->AddAnyStateTransition(t);
  }
  c->AddTransition("Idle", To("Down", {If("Down")}));
  c->AddTransition("Idle", To("Paws Up", {If("AttackA")}));
  c->AddTransition("Idle", To("Stare", {If("AttackD")}));
  c->AddTransition("Idle", To("Throw", {If("AttackF")}));
  c->AddTransition("Idle", To("Wink", {If("Wink")}));
  c->AddTransition("Down", To("Idle", {IfNot("Down")}));
  c->AddTransition("Paws Up", To("Idle", {IfNot("AttackA")}));
  c->AddTransition("Stare", To("Idle", {IfNot("AttackD")}));
  c->AddTransition("Throw", To("Idle", {IfNot("AttackF")}));
  for (const char* done : {"Wink", "Swing", "Beam", "Jump"}) c->AddTransition(done, AtEnd("Idle"));
  return c;
}

}  // namespace Content::StageC
