#pragma once
// The game's content: every scene the executable can load, registered by path.

namespace Content {

/// Registers every scene with the scene manager. Call once at start, before the first frame.
void RegisterAll();
/// The scene the executable starts in.
const char* BootScenePath();

/// A stand-in boot scene (a camera, a box and the word "Connecting"), registered at
/// BootScenePath() until the game's own boot scene takes its place.
void BuildBootPlaceholder();

}  // namespace Content
