#pragma once
// Named object layers (0..31) and masks built from them.
//
// The game's layers are one table in LayerMask.cpp. Physics queries and the collision matrix
// work on layer numbers; the names are for content and game code ("Logic", "Floor").

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;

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
