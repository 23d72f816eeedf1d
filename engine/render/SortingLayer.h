#pragma once
// Sorting layers: named bands of the drawing order. A renderer in a later layer is drawn over
// every renderer of an earlier one, whatever their orders inside the layer.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayer {
 public:
  /// Sets the layers from back to front. "Default" is added at the back when missing. Ids of
  /// names that already exist are kept, so renderers keep their layer.
  static void Define(const std::vector<std::string>& backToFront);
  /// The id of a layer name. An unknown name is added in front of every layer, with a warning
  /// (the layer list is content's to define).
  static int NameToID(std::string_view name);
  static const std::string& IDToName(int id);
  /// Place of the layer in the drawing order, back (0) to front.
  static int GetLayerValueFromID(int id);
  static int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
  /// Names from back to front.
  static std::vector<std::string> layers();
  /// The id of "Default".
  static constexpr int kDefaultId = 0;
};

}  // namespace Engine
