#pragma once
// Engine internals: the objects, the step lists and the scenes. Not for game code.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Copy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

enum StepList { kListStart = 0, kListUpdate = 1, kListLate = 2, kListFixed = 3, kListCount = 4 };

struct World {
  static World& Get();

  // Every object, in creation order. A destroyed object leaves a hole (null) at its place, closed
  // up at the end of a frame once there are many, so destroying many among many stays cheap:
  // walks skip the holes.
  std::vector<GameObject*> objects;
  size_t objectHoles = 0;
  std::vector<Component*> lists[kListCount];
  bool listDirty[kListCount] = {};

  struct Delayed {
    detail::HandleBase target;
    double due;
  };
  std::vector<Delayed> delayed;
  std::vector<detail::HandleBase> pendingDestroy;
  std::vector<detail::HandleBase> destroying;  // the batch being destroyed
  // Children lists of the walks under way (activation, destruction), one above the other, so
  // that callbacks may change the hierarchy while nothing is allocated for the copies.
  std::vector<Transform*> walkStack;
  // Where each component of the objects being copied lies in its object's block (0: on its own),
  // kept from copy to copy so that planning a copy allocates nothing.
  std::vector<std::size_t> copyPlaces;

  std::vector<std::unique_ptr<Scene>> scenes;  // the active scene and the persistent one
  Scene* active = nullptr;
  Scene* persistent = nullptr;
  std::string pendingScene;
  std::vector<std::shared_ptr<AsyncOperation>> loads;

  std::vector<EngineSystem*> systems;

  // Life cycle.
  void RefreshActive(GameObject* go);
  void BecomeLive(Component* c);
  void BecomeNotLive(Component* c);
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void AddToList(Component* c, int list);
  void RemoveFromList(Component* c, int list);
  void CompactLists();
  void AddObject(GameObject* go);
  void CompactObjects();
  /// Pushes `go`'s children onto walkStack; returns where they start.
  size_t PushChildren(const GameObject* go);

  // Frame steps.
  void RunStarts();
  void RunList(int list);
  void ProcessDestroys();
  void ProcessScenes();
  void ChangeScene(const std::string& path);
  void EnsureScenes();
  void DestroyAll();
  GameObject* CopyTree(const GameObject* original, detail::CopyScope& scope, std::vector<GameObject*>& made);
  GameObject* InstantiateTree(const GameObject* original, Transform* parent, const Component* match,
                              Component** matched);
};

namespace detail {
void NotifySceneChanged(Scene* old, Scene* next);
void BuildScene(const std::string& path);
}  // namespace detail

}  // namespace Engine
