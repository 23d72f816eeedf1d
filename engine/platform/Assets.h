#pragma once
// Memory housekeeping the game asks for between scenes. Everything here is built from placeholder
// shapes and sounds that cost little, so the requests are only counted (tests read the counters).

namespace Engine {

class Assets {
 public:
  /// Frees assets nothing refers to. Counted; nothing to free in this engine.
  static void UnloadUnusedAssets();
  /// How many times UnloadUnusedAssets was called since start (or ResetCounters).
  static int UnloadUnusedAssetsCount();

  /// Records that an audio clip's sample data was released (called by the audio system).
  static void CountAudioClipUnload();
  /// How many audio clips were unloaded since start (or ResetCounters).
  static int AudioClipUnloadCount();

  /// Sets both counters back to 0 (tests).
  static void ResetCounters();
};

}  // namespace Engine
