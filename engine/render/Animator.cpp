/*
 * Plays animation state machines. A controller holds parameters, states and transitions and can be
 * shared, while each animator keeps its own parameter values and its place in the current state.
 * Once per frame the system at the top calls Evaluate on the enabled animators, which advances the
 * time, fires the events passed, writes the pose and then tries the transitions. Event handlers
 * run in the middle of this and may destroy the animator or change its state, so the stepping code
 * checks a handle and a state serial after firing, before it touches members again.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

// Steps every live animator once per frame, after routines and before LateUpdate.
class AnimatorSystem final : public EngineSystem {
 public:
  // Raw pointers: OnEnable adds an animator and OnDisable takes it out.
  std::vector<Animator*> live;

  void Add(Animator* a) {
    // The system joins the application when the first animator is enabled, and only once.
    if (!registered_) {
      Application::AddSystem(this);
      registered_ = true;
    }
    // Without this search an animator added twice would be stepped twice per frame.
    if (std::find(live.begin(), live.end(), a) == live.end()) live.push_back(a);
  }
  void Remove(Animator* a) { std::erase(live, a); }

  void OnAnimate() override {
    // Events may enable, disable or destroy animators: walk a snapshot of handles.
    snapshot_.assign(live.begin(), live.end());
    float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    for (auto& h : snapshot_) {
      Animator* a = h.Get();
      // An earlier animator's events in the same walk may have destroyed or disabled this one. One
      // enabled during the walk is not in the snapshot and starts with the next frame.
      if (!a || !a->isActiveAndEnabled()) continue;
      a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    // The vector keeps its capacity for the next frame, but holds no handles in between.
    snapshot_.clear();
  }
  void OnReset() override { live.clear(); }

 private:
  bool registered_ = false;
  std::vector<Handle<Animator>> snapshot_;
};

// Frame steps rarely add up to a clip time exactly: a time this close to an event or to the end
// of a pass counts as reached, so a frame that lands on it does not leave it to the next frame.
constexpr float kReach = 1e-5f;

AnimatorSystem& System() {
  static AnimatorSystem s;
  return s;
}

const char* ParameterTypeName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float: return "float";
    case AnimatorControllerParameterType::Int: return "int";
    case AnimatorControllerParameterType::Bool: return "bool";
    case AnimatorControllerParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

// ---- controller ----

std::shared_ptr<AnimatorController> AnimatorController::Create(std::string name) {
  auto c = std::make_shared<AnimatorController>();
  c->name = std::move(name);
  return c;
}

AnimatorController& AnimatorController::AddParameter(std::string n, AnimatorControllerParameterType type) {
  AnimatorControllerParameter p;
  p.name = std::move(n);
  p.type = type;
  parameters.push_back(std::move(p));
  // Indices found earlier may now be out of date, for instance -1 for a name that has just been
  // added; Evaluate resolves again when it sees this.
  resolved_ = false;
  return *this;
}

AnimatorController& AnimatorController::AddInt(std::string n, int defaultValue) {
  AddParameter(std::move(n), AnimatorControllerParameterType::Int);
  // Both number forms are filled, because an int parameter may also be read as a float and the
  // other way round.
  parameters.back().defaultInt = defaultValue;
  parameters.back().defaultFloat = static_cast<float>(defaultValue);
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string n, float defaultValue) {
  AddParameter(std::move(n), AnimatorControllerParameterType::Float);
  parameters.back().defaultFloat = defaultValue;
  // The int form is cut towards zero: a default of 2.7 gives 2.
  parameters.back().defaultInt = static_cast<int>(defaultValue);
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string n, bool defaultValue) {
  AddParameter(std::move(n), AnimatorControllerParameterType::Bool);
  parameters.back().defaultBool = defaultValue;
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string n) {
  return AddParameter(std::move(n), AnimatorControllerParameterType::Trigger);
}

// A null clip is allowed: such a state lasts one second and writes no pose.
AnimatorController& AnimatorController::AddState(std::string n, AnimationClipPtr clip, float speed) {
  AnimatorState s;
  s.name = std::move(n);
  s.motion = std::move(clip);
  s.speed = speed;
  states.push_back(std::move(s));
  resolved_ = false;
  return *this;
}

// Only the source state must exist already. The destination is kept by name and looked up in
// Resolve, so it may be added later.
AnimatorController& AnimatorController::AddTransition(std::string_view from, AnimatorStateTransition t) {
  int i = FindState(from);
  if (i < 0) {
    Debug::LogError("AnimatorController \"" + name + "\": no state \"" + std::string(from) +
                    "\" to add a transition to; add the state first.");
    return *this;
  }
  states[static_cast<size_t>(i)].transitions.push_back(std::move(t));
  resolved_ = false;
  return *this;
}

// The order of adding is the order of trying: when several transitions hold, the first one is
// taken.
AnimatorController& AnimatorController::AddAnyStateTransition(AnimatorStateTransition t) {
  anyStateTransitions.push_back(std::move(t));
  resolved_ = false;
  return *this;
}

// Gives the first match, so a second state with the same name cannot be reached by name.
int AnimatorController::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

// Turns names into indices so that stepping does not compare texts every frame. A name that is not
// found becomes -1: such a condition does not hold, and such a destination is refused.
void AnimatorController::Resolve() {
  auto resolve = [&](AnimatorStateTransition& t) {
    t.destinationIndex = FindState(t.destination);
    for (AnimatorCondition& c : t.conditions) c.parameterIndex = FindParameter(c.parameter);
  };
  for (AnimatorState& s : states)
    for (AnimatorStateTransition& t : s.transitions) resolve(t);
  for (AnimatorStateTransition& t : anyStateTransitions) resolve(t);
  resolved_ = true;
}

// A clip used by several states appears once, at its first use.
std::vector<AnimationClipPtr> AnimatorController::animationClips() const {
  std::vector<AnimationClipPtr> out;
  for (auto& s : states)
    if (s.motion && std::find(out.begin(), out.end(), s.motion) == out.end()) out.push_back(s.motion);
  return out;
}

std::vector<std::string> AnimatorController::Problems() const {
  std::vector<std::string> out;
  if (!defaultState.empty() && FindState(defaultState) < 0) out.push_back("default state \"" + defaultState + "\" is missing");
  auto check = [&](const std::string& from, const AnimatorStateTransition& t) {
    std::string where = "transition " + from + " -> " + t.destination;
    if (FindState(t.destination) < 0) out.push_back(where + ": no such destination state");
    // ConditionsHold refuses such a transition outright, so it could not be taken.
    if (t.conditions.empty() && !t.hasExitTime) out.push_back(where + ": no condition and no exit time");
    for (auto& c : t.conditions) {
      int p = FindParameter(c.parameter);
      if (p < 0) {
        out.push_back(where + ": no parameter \"" + c.parameter + "\"");
        continue;
      }
      auto type = parameters[static_cast<size_t>(p)].type;
      bool boolish = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
      bool wantsBool = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
      // Bools and triggers go with If and IfNot, numbers with the comparisons. Equals and NotEqual
      // are also refused for floats, since they compare the int form: a float of 2.7 would count
      // as equal to 2.
      if (boolish != wantsBool || (type == AnimatorControllerParameterType::Float &&
                                   (c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual)))
        out.push_back(where + ": condition does not fit the " + ParameterTypeName(type) + " parameter \"" + c.parameter + "\"");
    }
  };
  for (auto& s : states)
    for (auto& t : s.transitions) check(s.name, t);
  for (auto& t : anyStateTransitions) check("Any State", t);
  return out;
}

// ---- animator: set-up ----

Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      updateMode(other.updateMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      controller_(other.controller_) {}

void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  if (controller_) controller_->Resolve();
  // The next Evaluate checks the receivers again. The list of reported events is emptied as well,
  // so that messages about the old controller do not silence those about the new one.
  checked_ = false;
  reported_.clear();
  if (controller_)
    for (const std::string& p : controller_->Problems())
      Debug::LogError("AnimatorController \"" + controller_->name + "\" on \"" + name() + "\": " + p);
  Rebind();
}

// Back to the start: parameters take their defaults, pending triggers are lost and the default
// state is entered. Without a controller or states, state_ stays at -1, which the other methods
// read as no state.
void Animator::Rebind() {
  values_.clear();
  state_ = -1;
  if (!controller_) return;
  // One value per parameter in the controller's order, so an index from FindParameter also
  // addresses values_.
  for (auto& p : controller_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  if (controller_->states.empty()) return;
  // No default name means the first state. A name that is not found gives -1, which the max below
  // turns into the first state too.
  int s = controller_->defaultState.empty() ? 0 : controller_->FindState(controller_->defaultState);
  EnterState(std::max(s, 0), 0);
}

// A copied animator has its controller but neither values nor a state; they are made here.
void Animator::Awake() {
  if (controller_) Rebind();
}

void Animator::OnEnable() {
  System().Add(this);
  // Set by OnDisable: coming back restarts the machine and its parameters, unless the animator is
  // told to keep them.
  if (rebindOnEnable_ && !keepAnimatorStateOnDisable) Rebind();
  rebindOnEnable_ = false;
}

void Animator::OnDisable() {
  System().Remove(this);
  rebindOnEnable_ = true;
}

// Only a query: it logs nothing and leaves reported_ alone. Each clip and event pair is listed
// once.
std::vector<std::string> Animator::MissingEventReceivers() const {
  std::vector<std::string> out;
  if (!controller_) return out;
  for (const AnimationClipPtr& clip : controller_->animationClips())
    for (const AnimationEvent& e : clip->events)
      if (!AnimationEvents::HasReceiver(gameObject(), e.functionName)) {
        std::string entry = clip->name + " / " + e.functionName;
        if (std::find(out.begin(), out.end(), entry) == out.end()) out.push_back(entry);
      }
  return out;
}

void Animator::CheckReceivers() {
  // Done once per controller; a receiver that goes missing later is reported by Fire.
  checked_ = true;
  if (!controller_) return;
  for (const AnimationClipPtr& clip : controller_->animationClips())
    for (const AnimationEvent& e : clip->events) {
      std::string entry = clip->name + " / " + e.functionName;
      // reported_ is shared with Fire, so a pair is logged by one of the two and not again.
      if (std::find(reported_.begin(), reported_.end(), entry) != reported_.end()) continue;
      if (AnimationEvents::HasReceiver(gameObject(), e.functionName)) continue;
      reported_.push_back(entry);
      Debug::LogError("Animation event \"" + e.functionName + "\" of clip \"" + clip->name + "\" has no receiver on \"" +
                      name() + "\": give a component of that object a handler with AnimationEvents::Register(\"" +
                      e.functionName + "\", ...).");
    }
}

// ---- parameters ----

int Animator::StringToHash(std::string_view n) {
  // A 32-bit FNV-1a hash. Unsigned arithmetic wraps by definition, and the final cast can give a
  // negative int. The cast to unsigned char keeps bytes above 127 from being sign-extended into
  // the upper bits.
  std::uint32_t h = 2166136261u;
  for (char c : n) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// The common gate of the setters and getters: it gives the parameter's index, or -1 after a
// warning, in which case setters do nothing and getters return zero or false. op is only the
// caller's name for the message.
int Animator::Param(std::string_view n, AnimatorControllerParameterType type, const char* op) const {
  if (!controller_) {
    // Logged once per animator, since such calls may come every frame. The getters are const,
    // hence the cast.
    if (!warnedNoController_) {
      const_cast<Animator*>(this)->warnedNoController_ = true;
      Debug::LogWarning("Animator on \"" + name() + "\" has no controller; " + op + "(\"" + std::string(n) + "\") does nothing.");
    }
    return -1;
  }
  int i = controller_->FindParameter(n);
  if (i < 0) {
    Debug::LogWarning("Animator on \"" + name() + "\": parameter \"" + std::string(n) + "\" does not exist.");
    return -1;
  }
  auto actual = controller_->parameters[static_cast<size_t>(i)].type;
  bool numeric = type == AnimatorControllerParameterType::Float || type == AnimatorControllerParameterType::Int;
  bool actualNumeric = actual == AnimatorControllerParameterType::Float || actual == AnimatorControllerParameterType::Int;
  // Float and int stand in for each other because both forms are stored. Bool and trigger do not:
  // SetBool on a trigger is refused.
  if (actual != type && !(numeric && actualNumeric)) {
    Debug::LogWarning("Animator on \"" + name() + "\": parameter \"" + std::string(n) + "\" is a " + ParameterTypeName(actual) +
                      ", not a " + ParameterTypeName(type) + ".");
    return -1;
  }
  return i;
}

void Animator::SetFloat(std::string_view n, float v) {
  int i = Param(n, AnimatorControllerParameterType::Float, "SetFloat");
  // Both forms are written together. SetFloat with 2.7 on an int parameter stores 2.7 and 2, and
  // conditions on that parameter then read 2.
  if (i >= 0) values_[static_cast<size_t>(i)] = {v, static_cast<int>(v), false};
}

void Animator::SetInteger(std::string_view n, int v) {
  int i = Param(n, AnimatorControllerParameterType::Int, "SetInteger");
  if (i >= 0) values_[static_cast<size_t>(i)] = {static_cast<float>(v), v, false};
}

void Animator::SetBool(std::string_view n, bool v) {
  int i = Param(n, AnimatorControllerParameterType::Bool, "SetBool");
  if (i >= 0) values_[static_cast<size_t>(i)].b = v;
}

void Animator::SetTrigger(std::string_view n) {
  int i = Param(n, AnimatorControllerParameterType::Trigger, "SetTrigger");
  // Stays set over any number of frames until a transition that tests it is taken, ResetTrigger is
  // called or Rebind restores the defaults.
  if (i >= 0) values_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view n) {
  int i = Param(n, AnimatorControllerParameterType::Trigger, "ResetTrigger");
  if (i >= 0) values_[static_cast<size_t>(i)].b = false;
}

float Animator::GetFloat(std::string_view n) const {
  int i = Param(n, AnimatorControllerParameterType::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.f;
}

int Animator::GetInteger(std::string_view n) const {
  int i = Param(n, AnimatorControllerParameterType::Int, "GetInteger");
  return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}

bool Animator::GetBool(std::string_view n) const {
  // Triggers read as bools too: set until a transition uses them.
  if (controller_) {
    // Triggers are looked up first, because Param would refuse them as not being bools. An unknown
    // name falls through to Param and gets its warning there.
    int i = controller_->FindParameter(n);
    if (i >= 0 && controller_->parameters[static_cast<size_t>(i)].type == AnimatorControllerParameterType::Trigger)
      return values_[static_cast<size_t>(i)].b;
  }
  int i = Param(n, AnimatorControllerParameterType::Bool, "GetBool");
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}

bool Animator::HasParameter(std::string_view n) const { return controller_ && controller_->FindParameter(n) >= 0; }

// ---- states ----

float Animator::StateLength() const {
  if (state_ < 0) return 0;
  const auto& clip = controller_->states[static_cast<size_t>(state_)].motion;
  // A state without a clip runs for one second, so exit times still work.
  return clip ? clip->length : 1.f;
}

bool Animator::StateLoops() const {
  if (state_ < 0) return false;
  const auto& clip = controller_->states[static_cast<size_t>(state_)].motion;
  // A looping clip of length 0 counts as not looping: Advance takes one length off per pass and
  // would get nowhere.
  return clip && clip->loop && clip->length > 0;
}

// Sets the place in the state but fires no event and writes no pose; entryPending_ leaves that to
// Evaluate. For a looping clip of 4 seconds, 2.25 means two passes done and 1 second into the
// third. Without looping, the same 2.25 is cut to 1, the end of the clip.
void Animator::EnterState(int s, float normalizedTime) {
  state_ = s;
  float L = StateLength();
  normalizedTime = std::max(0.f, normalizedTime);
  if (StateLoops()) {
    loops_ = static_cast<int>(std::floor(normalizedTime));
    time_ = (normalizedTime - static_cast<float>(loops_)) * L;
  } else {
    loops_ = 0;
    time_ = std::min(normalizedTime, 1.f) * L;
  }
  // A state of length 0 counts as finished, hence 1.
  prevNormalized_ = L > 0 ? static_cast<float>(loops_) + time_ / L : 1.f;
  entryPending_ = true;
  // Lets code that is still running for the old state notice the change, even when the same state
  // is entered again and state_ stays equal.
  ++stateSerial_;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller_) {
    Debug::LogWarning("Animator on \"" + name() + "\" has no controller; Play(\"" + std::string(stateName) + "\") does nothing.");
    return;
  }
  int s = controller_->FindState(stateName);
  if (s < 0) {
    Debug::LogWarning("Animator on \"" + name() + "\": no state \"" + std::string(stateName) + "\" to play.");
    return;
  }
  // Playing the current state restarts it. Parameters and pending triggers are kept.
  EnterState(s, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (!controller_ || state_ < 0) return info;
  const AnimatorState& s = controller_->states[static_cast<size_t>(state_)];
  info.name = s.name;
  info.shortNameHash = StringToHash(s.name);
  info.length = StateLength();
  // Whole passes plus the part of the current one: two passes and half of the third give 2.5.
  info.normalizedTime = info.length > 0 ? static_cast<float>(loops_) + time_ / info.length : 1.f;
  info.speed = s.speed;
  info.loop = StateLoops();
  info.tag = s.tag;
  return info;
}

// ---- stepping ----

bool Animator::Fire(const AnimationEvent& e) {
  // A count of 0 means that no handler ran, so the members read below are still valid. After a
  // success the animator may be gone, and nothing more is touched.
  if (AnimationEvents::Send(gameObject(), e) > 0) return true;
  std::string clip = state_ >= 0 && controller_->states[static_cast<size_t>(state_)].motion
                         ? controller_->states[static_cast<size_t>(state_)].motion->name
                         : std::string("?");
  std::string entry = clip + " / " + e.functionName;
  if (std::find(reported_.begin(), reported_.end(), entry) == reported_.end()) {
    reported_.push_back(entry);
    Debug::LogError("Animation event \"" + e.functionName + "\" of clip \"" + clip + "\" found no receiver on \"" +
                    name() + "\".");
  }
  return false;
}

// Fires the events after from and up to to; includeFrom adds those at from itself. The tolerance
// is the same at both ends, so consecutive windows do not repeat an event. With one at 0.5, a step
// ending at 0.499995 fires it, and the next step, starting there, skips it.
void Animator::FireEventsBetween(float from, float to, bool includeFrom) {
  if (state_ < 0) return;
  // Own reference: a handler may replace the controller, and the clip must outlive the loop.
  AnimationClipPtr clip = controller_->states[static_cast<size_t>(state_)].motion;
  if (!clip || clip->events.empty()) return;
  Handle<Animator> self(this);
  std::uint64_t serial = stateSerial_;
  for (const AnimationEvent& e : clip->events) {
    // Relies on the events being sorted by time.
    if (e.time > to + kReach) break;
    if (includeFrom ? e.time < from - kReach : e.time <= from + kReach) continue;
    AnimationEvent copy = e;  // the handler may change the clip
    Fire(copy);
    // The handler may have destroyed the animator or sent it to another state.
    if (!self || serial != stateSerial_) return;
  }
}

void Animator::Advance(float delta) {
  float L = StateLength();
  // The place before this step, which ConditionsHold needs to see an exit time being crossed. It
  // is also recorded for a zero step, so a stopped animator does not cross the same exit time
  // again.
  prevNormalized_ = L > 0 ? static_cast<float>(loops_) + time_ / L : 1.f;
  if (delta <= 0) return;
  Handle<Animator> self(this);
  std::uint64_t serial = stateSerial_;
  // The handle comes first: the serial of a destroyed animator must not be read.
  auto same = [&] { return self && serial == stateSerial_; };
  if (!StateLoops()) {
    float from = time_, to = std::min(time_ + delta, L);
    if (to >= L - kReach) to = L;
    // Moved before the events fire, so a handler that asks for the state sees the time reached.
    // Once at the end, to equals from and nothing fires again.
    time_ = to;
    if (to > from) FireEventsBetween(from, to, false);
    return;
  }
  // remaining counts from the start of the current pass. With a length of 1, a time of 0.9 and a
  // step of 1.3 it is 2.2: events after 0.9 up to 1 fire, then a full pass, then those up to 0.2,
  // and loops_ grows by 2.
  float from = time_, remaining = time_ + delta;
  // Bounds the work of one frame: a clip of 0.001 seconds and a step of 2 seconds would need 2000
  // passes.
  for (int pass = 0; pass < 1000; ++pass) {
    if (remaining < L - kReach) {
      time_ = remaining;
      FireEventsBetween(from, remaining, false);
      return;
    }
    // The pass ends: events up to the very end, then the next pass begins at 0.
    time_ = L;
    FireEventsBetween(from, L, false);
    if (!same()) return;
    // A pass may end slightly before L, within kReach, which would leave a tiny negative rest.
    remaining = std::max(0.f, remaining - L);
    ++loops_;
    time_ = 0;
    from = 0;
    // The next window begins after 0, so events at exactly 0 are fired here.
    FireEventsBetween(0, 0, true);
    if (!same()) return;
  }
  time_ = std::fmod(remaining, L);  // a huge step: give up on the passes in between
}

void Animator::ApplyPose() {
  if (state_ < 0) return;
  AnimationClipPtr clip = controller_->states[static_cast<size_t>(state_)].motion;
  if (!clip) return;
  float t = std::clamp(time_, 0.f, clip->length);
  auto target = [&](const std::string& path) -> Transform* {
    if (path.empty()) return transform();
    return transform()->Find(path);
  };
  for (const auto& b : clip->curves) {
    Transform* tr = target(b.path);
    // A path that leads to no child is skipped, and the other curves still apply.
    if (!tr) continue;
    float v = b.curve.Evaluate(t);
    switch (b.property) {
      case AnimatedProperty::LocalPositionX:
      case AnimatedProperty::LocalPositionY:
      case AnimatedProperty::LocalPositionZ: {
        // Only one axis is replaced, so curves for the other axes, or values set elsewhere, stay
        // in force.
        Vec3 p = tr->localPosition();
        (b.property == AnimatedProperty::LocalPositionX ? p.x : b.property == AnimatedProperty::LocalPositionY ? p.y : p.z) = v;
        tr->SetLocalPosition(p);
        break;
      }
      case AnimatedProperty::LocalScaleX:
      case AnimatedProperty::LocalScaleY: {
        Vec3 s = tr->localScale();
        (b.property == AnimatedProperty::LocalScaleX ? s.x : s.y) = v;
        tr->SetLocalScale(s);
        break;
      }
      case AnimatedProperty::LocalRotation: tr->SetLocalRotation(v); break;
      case AnimatedProperty::ColorR:
      case AnimatedProperty::ColorG:
      case AnimatedProperty::ColorB:
      case AnimatedProperty::ColorA:
        if (auto* sr = tr->gameObject()->GetComponent<SpriteRenderer>()) {
          Color& c = sr->color;
          (b.property == AnimatedProperty::ColorR ? c.r : b.property == AnimatedProperty::ColorG ? c.g
                                                      : b.property == AnimatedProperty::ColorB ? c.b : c.a) = v;
        }
        break;
      case AnimatedProperty::Active: {
        bool on = v > 0.5f;
        // SetActive is called only on a change, not every frame.
        if (tr->gameObject()->activeSelf() != on) tr->gameObject()->SetActive(on);
        break;
      }
    }
  }
  for (const auto& track : clip->sprites) {
    if (track.keys.empty()) continue;
    Transform* tr = target(track.path);
    if (!tr) continue;
    auto* sr = tr->gameObject()->GetComponent<SpriteRenderer>();
    if (!sr) continue;
    // Before the first key's time the first sprite is shown. Later the last key reached wins: with
    // keys at 0, 0.25 and 0.5, a time of 0.3 shows the second.
    const AnimationClip::SpriteKey* key = &track.keys.front();
    for (const auto& k : track.keys)
      if (k.time <= t) key = &k;
    if (sr->sprite != key->sprite) sr->sprite = key->sprite;
  }
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t, float prevNormalized) const {
  // Without this a transition with nothing to wait for would be taken at once.
  if (t.conditions.empty() && !t.hasExitTime) return false;
  if (t.hasExitTime) {
    float L = StateLength();
    float now = L > 0 ? static_cast<float>(loops_) + time_ / L : 1.f;
    // With an exit time of 0.75, a step from 1.7 to 1.8 crosses it: the floors of 0.95 and 1.05
    // are 0 and 1. The next step, to 1.9, has 1 on both sides and does not. If the other
    // conditions fail at the crossing, the next chance is one pass later.
    if (StateLoops() && t.exitTime < 1) {
      // Checked once per pass, when the pass crosses the exit time.
      if (!(std::floor(now - t.exitTime) > std::floor(prevNormalized - t.exitTime) && now >= t.exitTime)) return false;
    } else if (now < t.exitTime) {
      // Here the exit time is a threshold that keeps holding once reached. In a looping state 2
      // means after two passes; without looping the place never exceeds 1.
      return false;
    }
  }
  for (const auto& c : t.conditions) {
    int i = c.parameterIndex;
    if (i < 0) return false;
    const Value& v = values_[static_cast<size_t>(i)];
    auto type = controller_->parameters[static_cast<size_t>(i)].type;
    float number = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
      case AnimatorConditionMode::Less: ok = number < c.threshold; break;
      // Whole numbers are compared; rounding the float threshold makes 2.9999 count as 3.
      case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
      case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Clears just the triggers this transition tests; others stay set for later transitions.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
  for (const auto& c : t.conditions) {
    int i = c.parameterIndex;
    if (i >= 0 && controller_->parameters[static_cast<size_t>(i)].type == AnimatorControllerParameterType::Trigger)
      values_[static_cast<size_t>(i)].b = false;
  }
}

bool Animator::TryTransitions() {
  if (state_ < 0) return false;
  auto take = [&](const AnimatorStateTransition& t) {
    int dest = t.destinationIndex;
    // Refused before any trigger is cleared, so the search goes on with the triggers intact.
    if (dest < 0) return false;
    ConsumeTriggers(t);
    EnterState(dest, 0);
    return true;
  };
  // Transitions from any state come before the state's own. At most one is taken per call, so a
  // chain of states needs a frame for each step.
  for (const auto& t : controller_->anyStateTransitions) {
    // Otherwise a bool that stays true would restart its own destination every frame.
    if (!t.canTransitionToSelf && t.destinationIndex == state_) continue;
    if (ConditionsHold(t, prevNormalized_) && take(t)) return true;
  }
  for (const auto& t : controller_->states[static_cast<size_t>(state_)].transitions)
    if (ConditionsHold(t, prevNormalized_) && take(t)) return true;
  return false;
}

void Animator::Evaluate(float deltaTime) {
  if (!controller_ || controller_->states.empty()) return;
  if (!controller_->resolved()) controller_->Resolve();
  if (!checked_) CheckReceivers();
  // Reached when states were added to the controller after the last Rebind, for example.
  if (state_ < 0) Rebind();
  Handle<Animator> self(this);
  auto enter = [&]() -> bool {
    // Events at the entry time, then the first pose. False when an event took the animator away.
    entryPending_ = false;
    std::uint64_t serial = stateSerial_;
    // A window of no width, start included: it catches events at the entry time, which Advance
    // leaves out because its windows begin after their start.
    FireEventsBetween(time_, time_, true);
    if (!self || serial != stateSerial_) return false;
    ApplyPose();
    return true;
  };
  // If an entry event chose another state, this frame ends here and the new state is entered in
  // the next one.
  if (entryPending_ && !enter()) return;
  // Taken after the entry, which may have run handlers, and before Advance, which may run more.
  std::uint64_t serial = stateSerial_;
  const AnimatorState& s = controller_->states[static_cast<size_t>(state_)];
  // The animator's and the state's speed multiply: 0.02 seconds at speeds 2 and 0.5 stay 0.02. A
  // negative product stops the clip; it does not play backwards.
  Advance(std::max(0.f, deltaTime * speed * s.speed));
  if (!self || serial != stateSerial_) return;
  ApplyPose();
  // The new state shows its first pose in the same frame but does not advance until the next one.
  // The result of enter is not needed, as nothing follows.
  if (TryTransitions()) enter();
}

}  // namespace Engine
