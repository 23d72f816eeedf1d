#pragma once
// The game's content: every scene the executable can load, registered by path.

namespace Content {

/// Registers every scene with the scene manager. Call once at start, before the first frame.
void RegisterAll();
/// The scene the executable starts in.
const char* BootScenePath();

}  // namespace Content
