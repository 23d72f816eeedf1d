/*
 * Ties a component to its object, the world and the routine scheduler: names and tags are read
 * from the object, enabling is passed on to World, and routines are started and stopped with this
 * component as their owner.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

// The other members keep their defaults, so a copy starts with no object, routines or list places.
Component::Component(const Component& other) : Object(other), engineRoles_(other.engineRoles_), enabled_(other.enabled_) {}

Component::~Component() {
  if (routines_.first) RoutineScheduler::Disown(this);
}

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Without an object only the flag is kept.
  if (!gameObject_) return;
  if (value) World::Get().BecomeLive(this);
  else World::Get().BecomeNotLive(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // The enabled flag is not asked, so a disabled component on an active object can still start
  // routines.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) {
    Debug::LogWarning(std::string("Coroutine couldn't be started because the game object '") +
                      (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive.");
    return {};
  }
  return RoutineScheduler::Start(this, std::move(routine));
}

RoutineHandle Component::StartCoroutine(WaitPtr wait) {
  if (!wait) return {};
  return StartCoroutine(Routine::FromWait(std::move(wait)));
}

void Component::StopCoroutine(RoutineHandle handle) { RoutineScheduler::Stop(handle, this); }
void Component::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

}  // namespace Engine
