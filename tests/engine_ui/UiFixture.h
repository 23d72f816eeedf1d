#pragma once
// Shared set-up of the interface tests: a canvas, images and buttons, taps.

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/World.h"

namespace test {

class UiTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Engine::Input::SetScreenSize(1080, 1920);
  }
  void TearDown() override {
    Engine::Input::SetScreenSize(1080, 1920);
    HeadlessTest::TearDown();
  }

  static Engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* go = Engine::GameObject::Create(name);
    go->SetLayer(5);
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }

  /// An image of `size` whose centre is `at` from the centre of its parent.
  static Engine::Image* MakeImage(const std::string& name, Engine::Component* parent, Engine::Vec2 at, Engine::Vec2 size) {
    auto* go = Engine::GameObject::Create(name, parent->transform());
    go->SetLayer(5);
    auto* rt = Engine::RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return go->AddComponent<Engine::Image>();
  }

  /// A button with its image; counts its clicks into `clicks`.
  static Engine::Button* MakeButton(const std::string& name, Engine::Component* parent, Engine::Vec2 at, Engine::Vec2 size,
                                    int& clicks) {
    auto* image = MakeImage(name, parent, at, size);
    auto* button = image->gameObject()->AddComponent<Engine::Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  /// Screen pixel of a point given from the screen's centre.
  static Engine::Vec2 FromCentre(Engine::Vec2 offset) {
    return {Engine::Input::screenWidth() / 2.f + offset.x, Engine::Input::screenHeight() / 2.f + offset.y};
  }

  static void Press(Engine::Vec2 screen) {
    Engine::Input::QueuePointerDown(screen);
    Engine::Application::Step();
  }
  static void Release(Engine::Vec2 screen) {
    Engine::Input::QueuePointerUp(screen);
    Engine::Application::Step();
  }
  static void Tap(Engine::Vec2 screen) {
    Press(screen);
    Release(screen);
  }
};

}  // namespace test
