#pragma once
// Named object layers (0..31) and masks built from them.
//
// Layers 0 to 7 are the engine's own ("Default", "TransparentFX", "Ignore Raycast", "Water",
// "UI"); the game names the rest with Define once at start, before anything looks a layer up.
// Physics queries and the collision matrix work on layer numbers; the names are for content and
// game code.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  /// The first layer the game names; the ones below are the engine's.
  static constexpr int kFirstGameLayer = 8;

  /// Names the game's layers (kFirstGameLayer to 31), replacing the names given before. A layer
  /// outside that range is refused with a warning. Callers that keep a mask they built once must
  /// see the names first: the executable and the test programs define them before anything runs.
  static void Define(std::initializer_list<std::pair<int, std::string_view>> layers);
  /// The layer number of a named layer, or -1 (with a warning) when no layer has that name.
  static int NameToLayer(std::string_view name);
  /// The name of a layer, or "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  /// The mask with the bits of every named layer set; unknown names add nothing (and warn).
  static int GetMask(std::initializer_list<std::string_view> names);
  /// The bit of one layer; 0 for an out-of-range layer.
  static constexpr int Bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
  }
};

}  // namespace Engine
