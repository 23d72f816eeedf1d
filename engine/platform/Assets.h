#pragma once
// Memory housekeeping the game asks for between scenes. Everything here is built from placeholder
// shapes and sounds that cost little, so a request is only counted.

namespace Engine {

class Assets {
 public:
  /// Frees assets nothing refers to. Counted; nothing to free in this engine.
  static void UnloadUnusedAssets();
  /// How many times UnloadUnusedAssets was called since start.
  static int UnloadUnusedAssetsCount();
};

}  // namespace Engine
