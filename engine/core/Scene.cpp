/*
 * Keeps the table of scene builders by path and turns load requests into work for the World. A key
 * goes through Resolve to a registered path; LoadScene leaves that path as the pending scene,
 * while LoadSceneAsync queues an operation that the World shares with the caller. Neither builds
 * anything itself: BuildScene runs the builder, and NotifySceneChanged tells the subscribers.
 * Builders and subscribers share one registry.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct Registry {
  std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
  std::vector<std::pair<int, std::function<void(Scene*, Scene*)>>> changed;
  int nextId = 1;
};

Registry& R() {
  static Registry r;
  return r;
}

// A full path, a path suffix after a '/', or a scene name.
const std::string* Resolve(std::string_view key) {
  // An exact path wins over a suffix, and among suffixes the first registered wins. The returned
  // pointer refers into the registry, so copy the string before anything registers or clears
  // scenes.
  auto& scenes = R().scenes;
  for (auto& [path, b] : scenes)
    if (path == key) return &path;
  // The size test keeps the subtractions from wrapping. For "All Game/Scene/Menu" and "Menu" the
  // tail starts at 15 and index 14 must be '/', so "MainMenu" does not match.
  for (auto& [path, b] : scenes)
    if (path.size() > key.size() && path.compare(path.size() - key.size(), key.size(), key) == 0 &&
        path[path.size() - key.size() - 1] == '/')
      return &path;
  return nullptr;
}

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (GameObject* go : World::Get().objects)
    if (go && !go->transform()->parent() && go->scene() == this) roots.push_back(go);
  return roots;
}

void SceneManager::Register(std::string path, Builder builder) {
  for (auto& [p, b] : R().scenes)
    if (p == path) {
      // Registering a path again swaps its builder and keeps its place in the order.
      b = std::move(builder);
      return;
    }
  R().scenes.emplace_back(std::move(path), std::move(builder));
}

bool SceneManager::Exists(std::string_view key) { return Resolve(key) != nullptr; }

void SceneManager::LoadScene(std::string_view key) {
  const std::string* path = Resolve(key);
  if (!path) {
    Debug::LogError("Scene '" + std::string(key) + "' couldn't be loaded because it has not been registered.");
    return;
  }
  World::Get().pendingScene = *path;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view key) {
  auto op = std::make_shared<AsyncOperation>();
  const std::string* path = Resolve(key);
  if (!path) {
    Debug::LogError("Scene '" + std::string(key) + "' couldn't be loaded because it has not been registered.");
    // Already done, so a routine that yields the failed operation is released instead of waiting
    // forever.
    op->isDone = true;
    return op;
  }
  op->path = *path;
  op->framesLeft = 3;
  World::Get().loads.push_back(op);
  return op;
}

Scene* SceneManager::GetActiveScene() {
  World::Get().EnsureScenes();
  return World::Get().active;
}

Scene* SceneManager::PersistentScene() {
  World::Get().EnsureScenes();
  return World::Get().persistent;
}

int SceneManager::SubscribeActiveSceneChanged(std::function<void(Scene*, Scene*)> handler) {
  R().changed.emplace_back(R().nextId, std::move(handler));
  return R().nextId++;
}

void SceneManager::UnsubscribeActiveSceneChanged(int id) {
  // Only emptied, not erased, because a handler may unsubscribe while NotifySceneChanged is
  // walking the list by index.
  for (auto& [i, h] : R().changed)
    if (i == id) h = nullptr;
}

std::vector<std::string> SceneManager::RegisteredPaths() {
  std::vector<std::string> out;
  for (auto& [p, b] : R().scenes) out.push_back(p);
  return out;
}

void SceneManager::ClearRegistry() { R().scenes.clear(); }

void detail::NotifySceneChanged(Scene* old, Scene* next) {
  auto& handlers = R().changed;
  for (size_t i = 0; i < handlers.size(); ++i) {
    // Called through a copy, since the handler may subscribe (which can move the vector) or
    // unsubscribe itself. Handlers added during the walk are reached in the same pass.
    auto h = handlers[i].second;
    if (h) h(old, next);
  }
  std::erase_if(handlers, [](auto& p) { return !p.second; });
}

void detail::BuildScene(const std::string& path) {
  for (auto& [p, builder] : R().scenes)
    if (p == path) {
      auto b = builder;  // the builder may register scenes
      if (b) b();
      return;
    }
}

}  // namespace Engine
