/*
 * Keeps one table of layer names, indexed by layer number, and looks names and numbers up in it.
 * Define replaces the whole table, so masks built earlier keep the bits of the old names.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace Engine {
namespace {

using LayerNames = std::array<std::string, LayerMask::kLayerCount>;

// The engine's own layers; the game's are added by Define.
LayerNames EngineLayers() {
  LayerNames n{};
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

LayerNames& Names() {
  static LayerNames names = EngineLayers();
  return names;
}

}  // namespace

void LayerMask::Define(std::initializer_list<std::pair<int, std::string_view>> layers) {
  // Starting from the engine's names drops the game's earlier ones; if a layer is listed twice,
  // the later name stays.
  LayerNames names = EngineLayers();
  for (const auto& [layer, name] : layers) {
    if (layer < kFirstGameLayer || layer >= kLayerCount) {
      Debug::LogWarning("Layer " + std::to_string(layer) + " (\"" + std::string(name) +
                        "\") is not the game's to name; name layers " + std::to_string(kFirstGameLayer) + " to " +
                        std::to_string(kLayerCount - 1) + ".");
      continue;
    }
    names[static_cast<size_t>(layer)] = name;
  }
  Names() = std::move(names);
}

int LayerMask::NameToLayer(std::string_view name) {
  const LayerNames& names = Names();
  // Unnamed layers are skipped, so an empty name finds nothing. When two layers share a name, the
  // lower number wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) return i;
  Debug::LogWarning("No layer is named '" + std::string(name) + "'; the game names its layers with LayerMask::Define.");
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // An unknown name gives -1, for which Bit returns 0. "Water" and "UI" give 16 | 32 = 48.
  for (std::string_view n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

}  // namespace Engine
