/*
 * Each call creates another tagged camera object, without looking for an existing one, and returns
 * its Camera component so the caller can adjust it further.
 */
#include "content/MainCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Content {

Engine::Camera* MainCamera(Engine::Color background) {
  Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  auto* view = camera->AddComponent<Engine::Camera>();
  view->orthographicSize = 5;
  view->backgroundColor = background;
  return view;
}

}  // namespace Content
