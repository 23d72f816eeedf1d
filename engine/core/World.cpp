/*
 * Keeps the objects and components of the running program, decides which components are called in
 * a frame, and swaps one scene for another. A component that becomes live enters the step lists,
 * and RunStarts and RunList walk those lists by index. Leaving a list, or destroying an object,
 * only nulls a slot, so that a walk under way keeps its place; CompactLists and CompactObjects
 * close the gaps and must not run during such a walk. Queued destructions are carried out by
 * ProcessDestroys, while a scene change destroys the old scene's roots directly.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

World& World::Get() {
  static World world;
  return world;
}

void World::EnsureScenes() {
  if (active) return;
  auto persistentScene = std::make_unique<Scene>();
  persistentScene->path_ = persistentScene->name_ = "DontDestroyOnLoad";
  persistentScene->loaded_ = true;
  persistent = persistentScene.get();
  auto first = std::make_unique<Scene>();
  first->path_ = first->name_ = "Untitled";
  first->loaded_ = true;
  active = first.get();
  scenes.push_back(std::move(persistentScene));
  scenes.push_back(std::move(first));
}

// ---- step lists ----

void World::AddToList(Component* c, int list) {
  // listIndex_ holds the component's slot in each list, or a negative number when it is not in it,
  // so a second add does nothing and removal needs no search.
  if (c->listIndex_[list] >= 0) return;
  c->listIndex_[list] = static_cast<std::int32_t>(lists[list].size());
  lists[list].push_back(c);
}

void World::RemoveFromList(Component* c, int list) {
  std::int32_t i = c->listIndex_[list];
  if (i < 0) return;
  lists[list][i] = nullptr;
  c->listIndex_[list] = -1;
  listDirty[list] = true;
}

// Closes the gaps in place and keeps the order: [A, null, B] becomes [A, B], and B's stored index
// goes from 2 to 1. Writing is safe because out never passes i.
void World::CompactLists() {
  for (int l = 0; l < kListCount; ++l) {
    if (!listDirty[l]) continue;
    auto& v = lists[l];
    size_t out = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i]) continue;
      v[i]->listIndex_[l] = static_cast<std::int32_t>(out);
      v[out++] = v[i];
    }
    v.resize(out);
    listDirty[l] = false;
  }
}

// ---- life cycle ----

void World::BecomeLive(Component* c) {
  if (c->live_ || c->destroying_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) return;
  if (!c->awoken_) {
    // Set before the call, so that disabling and enabling again inside Awake cannot run Awake
    // twice. Such a nested call may already have made the component live, which is why live_ is
    // tested again afterwards.
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled, deactivated or destroyed it.
    if (c->destroying_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_ || c->live_) return;
  }
  c->live_ = true;
  std::uint8_t steps = c->Steps();
  if (!c->started_) AddToList(c, kListStart);
  if (steps & kStepUpdate) AddToList(c, kListUpdate);
  if (steps & kStepLateUpdate) AddToList(c, kListLate);
  if (steps & kStepFixedUpdate) AddToList(c, kListFixed);
  c->OnEnable();
}

void World::BecomeNotLive(Component* c) {
  if (!c->live_) return;
  // Cleared before OnDisable, so a nested call from that callback returns at once.
  c->live_ = false;
  for (int l = 0; l < kListCount; ++l) RemoveFromList(c, l);
  c->OnDisable();
}

void World::RefreshActive(GameObject* go) {
  Transform* parent = go->transform_->parent_;
  bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  if (now == go->activeInHierarchy_) return;
  // Must be set before the callbacks below, since BecomeLive tests it and the children derive
  // their own state from it.
  go->activeInHierarchy_ = now;
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (now) {
      BecomeLive(c);
    } else {
      RoutineScheduler::StopAll(c);
      BecomeNotLive(c);
    }
    if (go->destroying_) return;
  }
  // The children as they are now (callbacks may re-parent), on the shared stack of walks.
  size_t from = PushChildren(go);
  // Nested calls push above this level and cut the stack back before they return, so size() is
  // this level's end again at each test. The stack may have been reallocated by then, hence the
  // access by index.
  for (size_t i = from; i < walkStack.size(); ++i) {
    Transform* child = walkStack[i];
    if (child->parent_ == go->transform_) RefreshActive(child->gameObject());
  }
  walkStack.resize(from);
}

// The caller must resize walkStack to the returned index when done; entries left behind would be
// walked by the enclosing level too.
size_t World::PushChildren(const GameObject* go) {
  size_t from = walkStack.size();
  walkStack.insert(walkStack.end(), go->transform_->children_.begin(), go->transform_->children_.end());
  return from;
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroying_) return;
  GameObject* go = c->gameObject_;
  if (c == go->transform_) {
    Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject instead.");
    return;
  }
  RoutineScheduler::StopAll(c);
  BecomeNotLive(c);
  c->destroying_ = true;
  if (c->awoken_) c->OnDestroy();
  // Stops again what OnDisable or OnDestroy may have started.
  RoutineScheduler::StopAll(c);
  auto& comps = go->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);
}

void World::DestroyObjectNow(GameObject* go) {
  if (go->destroying_) return;
  go->destroying_ = true;
  // Children first, last child first.
  size_t from = PushChildren(go);
  // Walks a copy because each child removes itself from its parent's list as it dies. With
  // children at 5, 6 and 7 the order is 7, 6, 5.
  for (size_t i = walkStack.size(); i-- > from;) DestroyObjectNow(walkStack[i]->gameObject());
  walkStack.resize(from);
  // A full pass of its own, so that every component here has had OnDisable before the first
  // OnDestroy runs.
  for (auto& c : go->components_) {
    RoutineScheduler::StopAll(c.get());
    BecomeNotLive(c.get());
  }
  for (auto& c : go->components_) {
    if (c->destroying_) continue;
    c->destroying_ = true;
    if (c->awoken_) c->OnDestroy();
    RoutineScheduler::StopAll(c.get());
  }
  if (Transform* parent = go->transform_->parent_) parent->RemoveChild(go->transform_);
  go->transform_->parent_ = nullptr;
  if (go->worldIndex_ >= 0) {
    objects[static_cast<size_t>(go->worldIndex_)] = nullptr;
    ++objectHoles;
  }
  delete go;
}

void World::AddObject(GameObject* go) {
  go->worldIndex_ = static_cast<std::int32_t>(objects.size());
  objects.push_back(go);
}

void World::CompactObjects() {
  if (objectHoles == 0) return;
  size_t out = 0;
  for (GameObject* go : objects) {
    if (!go) continue;
    go->worldIndex_ = static_cast<std::int32_t>(out);
    objects[out++] = go;
  }
  objects.resize(out);
  objectHoles = 0;
}

void World::DestroyAll() {
  // Roots only: each takes its hierarchy with it.
  for (;;) {
    // The search restarts from the front after each root, because callbacks may have added or
    // destroyed objects meanwhile.
    GameObject* root = nullptr;
    for (GameObject* go : objects)
      if (go && !go->transform_->parent_) {
        root = go;
        break;
      }
    if (!root) break;
    DestroyObjectNow(root);
  }
  objects.clear();
  objectHoles = 0;
  for (auto& l : lists) l.clear();
  delayed.clear();
  pendingDestroy.clear();
}

// ---- frame steps ----

void World::RunStarts() {
  auto& list = lists[kListStart];
  // Fixed up front: components queued by a Start wait for the next call.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    RemoveFromList(c, kListStart);
    if (c->started_ || !c->live_) continue;
    // Set before Start, so that being disabled and enabled again inside it does not queue the
    // component a second time.
    c->started_ = true;
    c->Start();
  }
}

void World::RunList(int l) {
  constexpr size_t kAhead = 4;
  auto& list = lists[l];
  size_t n = list.size();  // components enabled during the walk step from the next frame
  for (size_t i = 0; i < n; ++i) {
    // Components lie wherever the heap put them: ask for one a few steps ahead while this one runs.
    if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
    Component* c = list[i];
    if (!c || !c->started_) continue;
    switch (l) {
      case kListUpdate: c->Update(); break;
      case kListLate: c->LateUpdate(); break;
      case kListFixed: c->FixedUpdate(); break;
      default: break;
    }
  }
}

void World::ProcessDestroys() {
  if (!delayed.empty()) {
    double now = Time::timeAsDouble();
    for (size_t i = 0; i < delayed.size();) {
      // The small tolerance absorbs rounding: a target due at 2.0 is taken at 1.9999995.
      if (delayed[i].due <= now + 1e-6) {
        pendingDestroy.push_back(delayed[i].target);
        delayed.erase(delayed.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }
  // OnDestroy may destroy more: loop until nothing is pending.
  while (!pendingDestroy.empty()) {
    // What a callback queues now lands in pendingDestroy, not in the batch being walked, and is
    // handled by the next turn of the loop.
    destroying.swap(pendingDestroy);  // both lists keep their storage from frame to frame
    for (auto& h : destroying) {
      Object* o = h.GetObject();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyObjectNow(go);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
    }
    destroying.clear();
  }
  // Closing up moves every object after the first hole: done once holes are an eighth of the
  // list, not every frame that destroyed something.
  if (objectHoles * 8 >= objects.size()) CompactObjects();
}

void World::ChangeScene(const std::string& path) {
  Scene* old = active;
  std::vector<GameObject*> roots;
  for (GameObject* go : objects)
    if (go && !go->transform_->parent_ && go->scene_ == old) roots.push_back(go);
  // Handles, since destroying one root may run callbacks that destroy another, and a plain pointer
  // to that one would dangle.
  std::vector<detail::HandleBase> handles;
  for (GameObject* go : roots) handles.emplace_back(go);
  for (auto& h : handles)
    if (auto* go = static_cast<GameObject*>(h.GetObject())) DestroyObjectNow(go);

  auto next = std::make_unique<Scene>();
  next->path_ = path;
  auto slash = path.find_last_of('/');
  next->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  next->loaded_ = true;
  auto paths = SceneManager::RegisteredPaths();
  // A path that is not registered gets the number of registered paths: 3 when there are three.
  next->buildIndex_ = static_cast<int>(std::find(paths.begin(), paths.end(), path) - paths.begin());
  Scene* nextPtr = next.get();
  old->loaded_ = false;
  active = nextPtr;
  scenes.push_back(std::move(next));

  // The old scene is freed only after this call, so listeners can still read both scenes.
  detail::NotifySceneChanged(old, nextPtr);
  std::erase_if(scenes, [old](auto& s) { return s.get() == old; });
  detail::BuildScene(path);
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnSceneChanged();
}

void World::ProcessScenes() {
  for (auto& op : loads) {
    if (op->isDone) continue;
    if (op->framesLeft > 0) {
      --op->framesLeft;
      // Progress climbs by 0.3 a call and stops at 0.9; 1 is set only once the scene has been
      // changed.
      op->progress = std::min(0.9f, op->progress + 0.3f);
    }
  }
  if (!pendingScene.empty()) {
    std::string path = std::move(pendingScene);
    // Emptied before the change, so that a scene requested by a callback during it is kept for the
    // next call.
    pendingScene.clear();
    ChangeScene(path);
    return;
  }
  for (size_t i = 0; i < loads.size(); ++i) {
    // A copy of the shared pointer, which keeps the operation alive after it is erased from the
    // list.
    auto op = loads[i];
    if (op->isDone || op->framesLeft > 0 || !op->allowSceneActivation) continue;
    loads.erase(loads.begin() + static_cast<std::ptrdiff_t>(i));
    ChangeScene(op->path);
    op->progress = 1;
    op->isDone = true;
    return;  // one scene change per frame
  }
}

}  // namespace Engine
