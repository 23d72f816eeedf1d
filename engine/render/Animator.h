#pragma once
// Animators: a state machine over animation clips, driven by parameters.
//
// An AnimatorController (an asset built by content code) lists parameters (float, int, bool,
// trigger), states with a clip each, and transitions between them on conditions: parameter
// tests, exit time, or both; any-state transitions are tried first. Transitions are immediate
// (no blending), at most one per frame.
//
// Animators advance after routines and before LateUpdate (EngineSystem::OnAnimate), by the frame's
// scaled time (or unscaled, see updateMode) times `speed` times the state's speed. Each frame:
//   1. a state just entered (the default state, Play, a transition) fires its events at time 0;
//   2. the state's time advances; every event whose time was crossed fires, once per pass of a
//      looping clip, including an event at the clip's very end;
//   3. the keyed changes are applied at the new time;
//   4. the first transition whose conditions hold is taken (a trigger it tests is used up) and
//      the new state is entered: its events at time 0 fire and its first pose is applied.
// Disabling the animator (or its object) and enabling it again starts it over from the default
// state with default parameters, unless keepAnimatorStateOnDisable is set.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"

namespace Engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode {
  If,        ///< bool true or trigger set
  IfNot,     ///< bool false
  Greater,   ///< float or int above the threshold
  Less,      ///< float or int below the threshold
  Equals,    ///< int equal to the threshold
  NotEqual,  ///< int different from the threshold
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
  /// The parameter's index in its controller, resolved with the controller (-1: no such one).
  int parameterIndex = -1;
};

struct AnimatorStateTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  /// Also (or only, without conditions) wait until the state's normalised time reaches exitTime.
  bool hasExitTime = false;
  float exitTime = 1;
  /// For any-state transitions: whether the transition may restart the state it leads to.
  bool canTransitionToSelf = false;
  /// The destination's index in its controller, resolved with the controller (-1: no such one).
  int destinationIndex = -1;
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr motion;
  float speed = 1;
  std::string tag;
  std::vector<AnimatorStateTransition> transitions;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;
  /// The state entered at start; the first state when empty.
  std::string defaultState;

  static std::shared_ptr<AnimatorController> Create(std::string name);

  // Building (content code).
  AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type);
  AnimatorController& AddInt(std::string name, int defaultValue = 0);
  AnimatorController& AddFloat(std::string name, float defaultValue = 0);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddState(std::string name, AnimationClipPtr clip, float speed = 1);
  AnimatorController& AddTransition(std::string_view from, AnimatorStateTransition transition);
  AnimatorController& AddAnyStateTransition(AnimatorStateTransition transition);

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  /// Gives every transition its destination's index and every condition its parameter's, so
  /// that animators step without looking names up. The Add operations leave it to be done again;
  /// animators do it when they take the controller and before a step that finds it undone.
  void Resolve();
  bool resolved() const { return resolved_; }
  /// Every clip of the states, without repeats.
  std::vector<AnimationClipPtr> animationClips() const;
  /// Problems of the controller itself: unknown destinations or parameters, transitions that can
  /// never or always fire. Empty when sound.
  std::vector<std::string> Problems() const;

 private:
  bool resolved_ = false;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

struct AnimatorStateInfo {
  std::string name;
  int shortNameHash = 0;
  /// Passes of the clip so far: 0.5 is half way through the first, 2.25 a quarter into the third.
  float normalizedTime = 0;
  /// The clip's length in seconds.
  float length = 0;
  float speed = 1;
  bool loop = false;
  std::string tag;
  bool IsName(std::string_view n) const { return name == n; }
  bool IsTag(std::string_view t) const { return tag == t; }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Component {
  ENGINE_COMPONENT(Animator)

  Animator() = default;
  /// A copy shares the controller and settings and starts afresh.
  Animator(const Animator& other);

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;

  const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
  /// Uses a controller: parameters take their defaults and the default state is entered.
  void SetController(AnimatorControllerPtr controller);

  // ---- parameters (an unknown name is a warning and does nothing) ----
  static int StringToHash(std::string_view name);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // ---- states ----
  /// Enters a state now, at a normalised time into its clip; its events at that time fire at the
  /// next advance.
  void Play(std::string_view stateName, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const { (void)layer; return false; }
  /// Back to the default state with default parameters.
  void Rebind();

  /// Advances by `deltaTime` seconds (before `speed`); the frame loop calls it with the frame's
  /// time. Tests and tools may call it directly.
  void Evaluate(float deltaTime);

  /// "clip / event" of every event that has no handler on this object's components.
  std::vector<std::string> MissingEventReceivers() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  int Param(std::string_view name, AnimatorControllerParameterType type, const char* op) const;
  void EnterState(int state, float normalizedTime);
  void FireEventsBetween(float from, float to, bool includeFrom);
  bool Fire(const AnimationEvent& event);
  void Advance(float delta);
  void ApplyPose();
  bool TryTransitions();
  bool ConditionsHold(const AnimatorStateTransition& t, float prevNormalized) const;
  void ConsumeTriggers(const AnimatorStateTransition& t);
  void CheckReceivers();
  float StateLength() const;
  bool StateLoops() const;

  AnimatorControllerPtr controller_;
  std::vector<Value> values_;
  int state_ = -1;
  float time_ = 0;   // seconds into the current pass
  int loops_ = 0;    // passes completed
  float prevNormalized_ = 0;
  bool entryPending_ = false;
  bool checked_ = false;
  bool rebindOnEnable_ = false;
  bool warnedNoController_ = false;
  std::uint64_t stateSerial_ = 0;
  std::vector<std::string> reported_;  // events already reported as unhandled
};

}  // namespace Engine
