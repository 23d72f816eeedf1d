#pragma once
// The ending scene: a black cover over a landscape that rises (the sky with its drifting clouds,
// the hills of the normal or the expert run with flowers in the wind and the hero, its cape
// caught by the wind), the credit lines, the mask that sweeps up at the end, and the result panel
// with its souls and its Exit and bonus buttons.

namespace Content {

/// Where the ending scene is registered.
inline constexpr const char* kEndingScenePath = "All Game/Scene/Ending";

/// Seconds between the end of the landscape's rise and the sweep: long enough for every credit
/// line to be read (the last one appears 32 s into the credits), and past the point (16.5 s) where
/// a tap may skip.
inline constexpr float kEndingWaitForNextScene = 25.75f;

/// Builds the ending scene's objects in the active scene.
void BuildEndingScene();

/// Registers BuildEndingScene at kEndingScenePath.
void RegisterEndingScene();

}  // namespace Content
