// Orthographic cameras: which one is main, and screen to world and back.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"

using namespace Engine;

namespace {

class CameraTest : public test::UiTest {
 protected:
  // The size is half the visible height in world units, so 8.5 shows 17 units from bottom to top.
  static Camera* MakeCamera(const std::string& name, Vec3 at, float size, const char* tag = "Untagged") {
    auto* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform()->SetPosition(at);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    return cam;
  }
};

TEST_F(CameraTest, ScreenToWorldAndBack) {
  Camera* cam = MakeCamera("Main", {3, -2, -10}, 8.5f, "MainCamera");
  EXPECT_EQ(cam->pixelWidth(), 1080);
  EXPECT_EQ(cam->pixelHeight(), 1920);
  EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6);

  // The screen's centre is the camera's position; its top edge is orthographicSize above.
  Vec3 centre = cam->ScreenToWorldPoint({540, 960, 10});
  // The z of a screen point is its distance in front of the camera: 10 ahead of -10 gives world z
  // 0.
  EXPECT_NEAR(centre.x, 3, 1e-5);
  EXPECT_NEAR(centre.y, -2, 1e-5);
  EXPECT_NEAR(centre.z, 0, 1e-5);
  Vec3 topRight = cam->ScreenToWorldPoint({1080, 1920, 0});
  // Half the width is 8.5 * 0.5625 = 4.78, which puts the right edge at x = 7.78.
  EXPECT_NEAR(topRight.x, 3 + 8.5f * 0.5625f, 1e-4);
  EXPECT_NEAR(topRight.y, -2 + 8.5f, 1e-4);

  for (float rotation : {0.f, 30.f}) {
    cam->transform()->SetRotation(rotation);
    for (Vec3 screen : {Vec3{0, 0, 10}, Vec3{123.5f, 1800, 10}, Vec3{1080, 960, 10}}) {
      Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen));
      // The tolerance is in pixels: one pixel is 17 / 1920, about 0.009 units, so a small world
      // error grows over a hundredfold on the way back.
      EXPECT_NEAR(back.x, screen.x, 1e-2) << rotation;
      EXPECT_NEAR(back.y, screen.y, 1e-2) << rotation;
      EXPECT_NEAR(back.z, screen.z, 1e-4) << rotation;
    }
  }

  cam->transform()->SetRotation(0);
  Ray ray = cam->ScreenPointToRay({1080, 960});
  EXPECT_NEAR(ray.origin.x, 3 + 8.5f * 0.5625f, 1e-4);
  EXPECT_NEAR(ray.origin.y, -2, 1e-4);
  EXPECT_EQ(ray.origin.z, -10) << "on the camera's plane";
  EXPECT_EQ(ray.direction, Vec3(0, 0, 1));

  // A bigger size sees more: the same screen point lies farther out.
  cam->orthographicSize = 17;
  EXPECT_NEAR(cam->ScreenToWorldPoint({540, 1920, 0}).y, -2 + 17, 1e-4);
  Input::SetScreenSize(1920, 1080);
  // The aspect is now 16/9, so half the width is 17 * 16/9 = 30.2 and the right edge lies near x =
  // 33.2.
  EXPECT_NEAR(cam->ScreenToWorldPoint({1920, 540, 0}).x, 3 + 17 * 16.f / 9, 1e-3) << "the width follows the screen";
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* floor = MakeCamera("Floor", {}, 5);
  floor->depth = -1;
  Camera* roles = MakeCamera("Roles", {}, 5, "MainCamera");
  EXPECT_EQ(Camera::main(), roles);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{floor, roles}));
  // With the tagged camera disabled, or its object inactive as below, main falls back to the
  // untagged one instead of returning null.
  roles->SetEnabled(false);
  EXPECT_EQ(Camera::main(), floor);
  roles->SetEnabled(true);
  roles->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), floor);
  Destroy(floor->gameObject());
  // Destroy takes effect during the step. Roles is still inactive here, so no camera is left to be
  // main.
  Application::Step();
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Screen::width(), 1080);
}

}  // namespace
