#pragma once
// The main camera every scene starts with: tagged "MainCamera", ten units before the picture,
// an orthographic view five units high each side of the middle, over a plain background.

#include "engine/core/Math.h"

namespace Engine {
class Camera;
}

namespace Content {

/// Creates the scene's "Main Camera" with `background` behind everything.
Engine::Camera* MainCamera(Engine::Color background);

}  // namespace Content
