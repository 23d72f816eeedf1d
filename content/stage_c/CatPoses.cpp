// The cat's poses: the same head, ears and face moved, squashed, turned and recoloured. The beam
// pose raises OnBeam, which the beam waits for.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/battle_parts/Art.h"
#include "content/battle_parts/Conditions.h"
#include "content/battle_parts/Curves.h"
#include "content/battle_parts/PoseTable.h"
#include "content/stage_c/Parts.h"
#include "content/stage_c/StageC.h"
#include "engine/render/Animator.h"

namespace Content::StageC {

using namespace Engine;
using BattleParts::AddPoseRows;
using BattleParts::Any;
using BattleParts::AnyOrSelf;
using BattleParts::AtEnd;
using BattleParts::From;
using BattleParts::If;
using BattleParts::IfNot;
using BattleParts::PoseRow;
using BattleParts::Through;
using BattleParts::To;

namespace {

/// The head at height `y`, scaled `sx` x `sy` and turned `angle` degrees, held for the clip.
struct Held {
  float y, sx, sy, angle;
};

/// A curve of the head or one of its parts through (time, value) points.
struct Track {
  const char* path;
  AnimatedProperty property;
  std::vector<std::pair<float, float>> points;
};

/// A pose of the cat: the head held (or not), then its own curves.
struct CatPose {
  std::optional<Held> hold = {};
  std::vector<Track> tracks = {};
};

AnimationClipPtr Clip(const PoseRow<CatPose>& row) {
  auto clip = AnimationClip::Create("Cat " + row.name, row.length, row.loop);
  if (const auto& h = row.pose.hold) {
    clip->SetCurve("Head", AnimatedProperty::LocalPositionY, Through({{0, h->y}, {row.length, h->y}}));
    clip->SetCurve("Head", AnimatedProperty::LocalScaleX, Through({{0, h->sx}, {row.length, h->sx}}));
    clip->SetCurve("Head", AnimatedProperty::LocalScaleY, Through({{0, h->sy}, {row.length, h->sy}}));
    clip->SetCurve("Head", AnimatedProperty::LocalRotation, Through({{0, h->angle}, {row.length, h->angle}}));
  }
  for (const Track& t : row.pose.tracks) clip->SetCurve(t.path, t.property, Through(t.points));
  return clip;
}

constexpr AnimatedProperty kY = AnimatedProperty::LocalPositionY;
constexpr AnimatedProperty kScaleX = AnimatedProperty::LocalScaleX;
constexpr AnimatedProperty kScaleY = AnimatedProperty::LocalScaleY;
constexpr AnimatedProperty kTurn = AnimatedProperty::LocalRotation;

}  // namespace

std::shared_ptr<AnimatorController> CatController() {
  auto c = AnimatorController::Create("Stage C Cat");
  for (const char* t : {"Wink", "Swing", "Beam", "Jump", "Dead"}) c->AddTrigger(t);
  for (const char* b : {"Front", "Down", "AttackA", "AttackD", "AttackF"}) c->AddBool(b);
  c->AddInt("Mode");
  c->AddInt("Step");

  // Triggers cut in from anywhere (the beam pose only by its own trigger, so nothing else can
  // cut it before its event); the held poses start from the idle pose and return to it.
  const std::vector<PoseRow<CatPose>> rows{
      // Breathing.
      {"Idle", 2, true,
       {.tracks = {{"Head", kY, {{0, kHeadY}, {1, kHeadY + 0.15f}, {2, kHeadY}}}, {"Head", kScaleY, {{0, 1}, {1, 1.02f}, {2, 1}}}}}},
      // One eye shuts for a moment.
      {"Wink", 0.3f, false,
       {Held{kHeadY, 1, 1, 0}, {{"Head/Lid", AnimatedProperty::Active, {{0, 1}, {0.28f, 1}, {0.3f, 0}}}}},
       {}, {From("Idle", 1, {If("Wink")})}, {AtEnd("Idle")}},
      // Knocked down: the head slumps onto the table, tilted.
      {"Down", 0.6f, true, {Held{kHeadY - 1.6f, 1.05f, 0.85f, 10}}, {}, {From("Idle", 0, {If("Down")})},
       {To("Idle", {IfNot("Down")})}},
      // Paws up: the head rears back and swells.
      {"Paws Up", 0.4f, true, {Held{kHeadY + 0.4f, 1.06f, 1.06f, 0}}, {}, {From("Idle", 0, {If("AttackA")})},
       {To("Idle", {IfNot("AttackA")})}},
      // A slam: the head squashes down with the blow.
      {"Swing", 0.25f, false,
       {.tracks = {{"Head", kScaleY, {{0, 0.86f}, {0.25f, 1}}}, {"Head", kY, {{0, kHeadY - 0.3f}, {0.25f, kHeadY}}}}}, {},
       {AnyOrSelf(2, {If("Swing")})}, {AtEnd("Idle")}},
      // The beam: the head lifts and stares; the lasers start at OnBeam.
      {"Beam", 0.5f, false,
       {.tracks = {{"Head", kY, {{0, kHeadY}, {0.3f, kHeadY + 0.5f}, {0.5f, kHeadY + 0.5f}}},
                   {"Head", kScaleX, {{0, 1}, {0.3f, 0.95f}, {0.5f, 0.95f}}}}},
       {{0.3f, "OnBeam"}}, {Any(1, {If("Beam")})}, {AtEnd("Idle")}},
      {"Stare", 0.4f, true, {Held{kHeadY + 0.5f, 0.95f, 1, 0}}, {}, {From("Idle", 0, {If("AttackD")})},
       {To("Idle", {IfNot("AttackD")})}},
      // Throwing: the head leans back.
      {"Throw", 0.4f, true, {Held{kHeadY + 0.2f, 1, 1, -6}}, {}, {From("Idle", 0, {If("AttackF")})},
       {To("Idle", {IfNot("AttackF")})}},
      {"Jump", 0.3f, false, {.tracks = {{"Head", kY, {{0, kHeadY}, {0.15f, kHeadY + 0.8f}, {0.3f, kHeadY}}}}}, {},
       {AnyOrSelf(2, {If("Jump")})}, {AtEnd("Idle")}},
      // Death: the head slumps onto the table and tips over, low enough that the sink after it takes
      // the whole cat behind the table.
      {"Dead", 1, false,
       {.tracks = {{"Head", kTurn, {{0, 0}, {1, 18}}}, {"Head", kY, {{0, kHeadY}, {1, kHeadY - 2.4f}}},
                   {"Head", kScaleX, {{0, 1}, {1, 1.05f}}}, {"Head", kScaleY, {{0, 1}, {1, 0.85f}}}}},
       {}, {Any(0, {If("Dead")})}},
  };
  AddPoseRows(*c, rows, Clip);
  c->defaultState = "Idle";
  return c;
}

}  // namespace Content::StageC
