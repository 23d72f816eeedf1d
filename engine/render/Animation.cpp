/*
 * Builds animation clips and delivers their events to components. The clip methods insert sprite
 * keys and events in time order, which playback relies on. The event methods share one table of
 * handlers for the whole process: registration fills it, and a send picks the best entry for each
 * component of the object, gathers the receivers and only then calls them.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <typeindex>

namespace Engine {
namespace {

struct Handler {
  std::string name;
  std::type_index type;
  bool (*accepts)(Component*);
  std::function<void(Component*, const AnimationEvent&)> invoke;
};

// Built on the first call, so handlers can be registered while other static objects are still
// being initialised.
std::vector<Handler>& Handlers() {
  static std::vector<Handler> h;
  return h;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  c->length = std::max(0.f, length);
  c->loop = loop;
  return c;
}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  // One curve per path and property: setting the pair again replaces the curve in its old place.
  for (auto& b : curves)
    if (b.path == path && b.property == property) {
      b.curve = std::move(curve);
      return;
    }
  curves.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::AddSpriteKey(std::string path, float time, SpritePtr sprite) {
  auto it = std::find_if(sprites.begin(), sprites.end(), [&](const SpriteTrack& t) { return t.path == path; });
  if (it == sprites.end()) {
    sprites.push_back({std::move(path), {}});
    // push_back may move the tracks, so the iterator is taken afresh.
    it = sprites.end() - 1;
  }
  auto& keys = it->keys;
  // A key with an equal time goes after the ones already there. The pose uses the last key
  // reached, so the later addition is the one shown.
  auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const SpriteKey& k) { return t < k.time; });
  keys.insert(at, {time, std::move(sprite)});
}

void AnimationClip::AddSpriteFrames(std::string path, const std::vector<SpritePtr>& frames, float frameTime) {
  for (size_t i = 0; i < frames.size(); ++i) AddSpriteKey(path, static_cast<float>(i) * frameTime, frames[i]);
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // Events with the same time keep the order in which they were added, and fire in it.
  auto at = std::upper_bound(events.begin(), events.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, std::move(event));
}

void AnimationClip::AddEvent(float time, std::string functionName) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(functionName);
  AddEvent(std::move(e));
}

// ---- handlers ----

void AnimationEvents::Add(std::string name, const std::type_info& type, Accepts accepts, Invoke invoke) {
  auto& h = Handlers();
  std::type_index t(type);
  for (auto& e : h)
    if (e.name == name && e.type == t) {
      // The entry keeps its place in the table, which matters because Best falls back to the first
      // handler that fits.
      e.accepts = accepts;
      e.invoke = std::move(invoke);
      return;
    }
  h.push_back({std::move(name), t, accepts, std::move(invoke)});
}

namespace {

// The handler for `name` that fits `c` best: the one registered for its exact type, else the
// first that accepts it.
const Handler* Best(Component* c, std::string_view name) {
  const Handler* found = nullptr;
  for (const Handler& h : Handlers()) {
    if (h.name != name || !h.accepts(c)) continue;
    if (h.type == std::type_index(typeid(*c))) return &h;
    // Among handlers of base types registration order decides, not how near the base is.
    if (!found) found = &h;
  }
  return found;
}

}  // namespace

bool AnimationEvents::HasReceiver(const GameObject* object, std::string_view name) {
  if (!object) return false;
  for (auto& c : object->components())
    if (Best(c.get(), name)) return true;
  return false;
}

int AnimationEvents::Send(GameObject* object, const AnimationEvent& event) {
  if (!object) return 0;
  // Handlers may add or remove components: collect the receivers first, by handle (on the
  // stack for the usual few, so an event allocates nothing).
  constexpr size_t kOnStack = 8;
  std::array<std::pair<Handle<Component>, Invoke>, kOnStack> near;
  std::vector<std::pair<Handle<Component>, Invoke>> more;
  size_t count = 0;
  for (auto& c : object->components())
    if (const Handler* h = Best(c.get(), event.functionName)) {
      // invoke is copied because a handler may register others, which can move or replace the
      // table entries.
      if (count < kOnStack) near[count] = {Handle<Component>(c.get()), h->invoke};
      else more.emplace_back(c.get(), h->invoke);
      ++count;
    }
  int called = 0;
  for (size_t i = 0; i < count; ++i) {
    auto& [target, invoke] = i < kOnStack ? near[i] : more[i - kOnStack];
    Component* c = target.Get();
    // A component destroyed by an earlier handler is skipped and not counted.
    if (!c) continue;
    invoke(c, event);
    ++called;
  }
  return called;
}

void AnimationEvents::Clear() { Handlers().clear(); }

}  // namespace Engine
