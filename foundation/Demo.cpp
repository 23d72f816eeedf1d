#include "foundation/Demo.h"

#include "engine/core/Input.h"

using Engine::Input;

void Demo::Start() {
  SetEnabled(false);  // no full-screen image effects in this renderer
  m_MouseX = 0.5f;
  m_MouseY = 0.5f;
  m_ID_Center = Engine::Shader::PropertyToID("_Center");
  m_ID_DarkRange = Engine::Shader::PropertyToID("_DarkRange");
  m_ID_Distortion = Engine::Shader::PropertyToID("_Distortion");
}

void Demo::Update() {
  if (Input::GetMouseButtonDown(1)) m_TraceMouse = true;
  if (Input::GetMouseButtonUp(1)) m_TraceMouse = false;
  if (!Input::GetMouseButton(1) || !m_TraceMouse) return;
  Engine::Vec2 p = Input::mousePosition();
  m_MouseX = p.x / static_cast<float>(Input::screenWidth());
  m_MouseY = p.y / static_cast<float>(Input::screenHeight());
}
