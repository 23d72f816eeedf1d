/*
 * Tracks the enabled cameras and converts points between screen pixels and world units. OnEnable
 * and OnDisable maintain one shared list, which main and allCameras read, so a disabled camera is
 * found by neither. The two point conversions undo each other, so a change to the scaling or
 * rotation in one needs its counterpart in the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Input.h"

namespace Engine {
namespace {

// Live cameras in enabling order. Cleared with the world, since every camera is gone by then.
class CameraList final : public EngineSystem {
 public:
  static CameraList& Get() {
    static CameraList* instance = new CameraList();  // never freed, like the other engine systems
    // Registers on first use, so that OnReset can reach the list; the flag keeps later calls from
    // adding the system again.
    if (!instance->registered) {
      Application::AddSystem(instance);
      instance->registered = true;
    }
    return *instance;
  }
  void OnReset() override { cameras.clear(); }
  std::vector<Camera*> cameras;
  bool registered = false;
};

}  // namespace

int Screen::width() { return Input::screenWidth(); }
int Screen::height() { return Input::screenHeight(); }

Camera* Camera::main() {
  auto& list = CameraList::Get().cameras;
  for (Camera* c : list)
    if (c->CompareTag("MainCamera")) return c;
  return list.empty() ? nullptr : list.front();
}

std::vector<Camera*> Camera::allCameras() {
  // Sorts a copy, because main depends on the shared list staying in enabling order.
  std::vector<Camera*> out = CameraList::Get().cameras;
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::OnEnable() {
  auto& list = CameraList::Get().cameras;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(CameraList::Get().cameras, this); }

int Camera::pixelWidth() const { return Input::screenWidth(); }
int Camera::pixelHeight() const { return Input::screenHeight(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // Offset from the view's centre in world units, turned with the camera.
  float ox = (screen.x / static_cast<float>(pixelWidth()) * 2 - 1) * halfW;
  // With orthographicSize 5 on an 800 by 400 screen, halfW is 10: pixel x 600 gives 600 / 800 * 2
  // - 1 = 0.5, so ox is 5.
  float oy = (screen.y / static_cast<float>(pixelHeight()) * 2 - 1) * halfH;
  float r = transform()->rotation() * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  Vec3 p = transform()->position();
  return {p.x + cs * ox - sn * oy, p.y + sn * ox + cs * oy, p.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 p = transform()->position();
  float dx = world.x - p.x, dy = world.y - p.y;
  float r = transform()->rotation() * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  // Turns by the opposite angle: at 90 degrees a world offset of (0, 1) becomes ox = 1, oy = 0.
  float ox = cs * dx + sn * dy, oy = -sn * dx + cs * dy;
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // A zero half extent yields coordinate 0 instead of a division by zero.
  float sx = halfW != 0 ? (ox / halfW + 1) * 0.5f * static_cast<float>(pixelWidth()) : 0;
  float sy = halfH != 0 ? (oy / halfH + 1) * 0.5f * static_cast<float>(pixelHeight()) : 0;
  return {sx, sy, world.z - p.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const { return {ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}}; }

}  // namespace Engine
