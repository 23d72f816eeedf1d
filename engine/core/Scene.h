#pragma once
// Scenes by path, built by registered builders, loaded at the end of a frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace Engine {

class GameObject;

class Scene {
 public:
  /// "All Game/Scene/Menu".
  const std::string& path() const { return path_; }
  /// The last part of the path ("Menu").
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  /// Root objects, in order.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class SceneManager;
  friend struct World;
  friend class GameObject;
  std::string path_, name_;
  int buildIndex_ = -1;
  bool loaded_ = false;
};

/// A scene load under way. Yield it (it is a custom wait) or poll `isDone`.
class AsyncOperation final : public CustomYieldInstruction {
 public:
  bool KeepWaiting() override { return !isDone; }
  float progress = 0;
  bool isDone = false;
  /// When false the load stops at progress 0.9 until set true.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  friend struct World;
  std::string path;
  int framesLeft = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  /// Registers a scene; the builder makes its objects in the new active scene.
  static void Register(std::string path, Builder builder);
  static bool Exists(std::string_view pathOrName);
  /// The scene is replaced at the end of this frame. Accepts a full path, a path suffix
  /// ("Scene/Menu") or a name. An unknown scene is an error and nothing happens.
  static void LoadScene(std::string_view pathOrName);
  /// Loads over a few frames; the switch happens at the end of a frame once allowed.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view pathOrName);
  static Scene* GetActiveScene();
  /// The scene that keeps objects across loads.
  static Scene* PersistentScene();

  /// Called with (old scene, new scene) after the old scene's objects went, before the new one
  /// is built. Returns an id for Unsubscribe.
  static int SubscribeActiveSceneChanged(std::function<void(Scene*, Scene*)> handler);
  static void UnsubscribeActiveSceneChanged(int id);
  /// Registered paths, in registration order.
  static std::vector<std::string> RegisteredPaths();
  /// Drops registered builders (tests).
  static void ClearRegistry();
};

}  // namespace Engine
