#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// The game's object layers. 0 to 5 are the engine's own; the rest are what the battle and the
// stages put their colliders and effects on.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames = [] {
  std::array<std::string_view, LayerMask::kLayerCount> n{};
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  n[8] = "Logic";    // what a tap can hit: boss boxes, hittable objects
  n[9] = "Floor";    // the ground a tap teleports to; roles are kept on it
  n[10] = "Walls";   // arena walls that end dashes
  n[11] = "Effects";
  n[12] = "Hero";
  n[13] = "Boss";
  return n;
}();

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  for (int i = 0; i < kLayerCount; ++i)
    if (!kLayerNames[static_cast<size_t>(i)].empty() && kLayerNames[static_cast<size_t>(i)] == name) return i;
  Debug::LogWarning("No layer is named '" + std::string(name) + "'; add it to the table in engine/physics/LayerMask.cpp.");
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return std::string(kLayerNames[static_cast<size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

}  // namespace Engine
