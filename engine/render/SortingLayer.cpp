/*
 * Keeps the table of sorting layers, shared by the whole program, and translates between names,
 * ids and places from back to front. An id is an index into the name list, which only grows, so
 * ids held by renderers stay valid when Define changes the order. Only the places are reassigned.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// Both vectors must have the same length. layers() uses places as indexes, so they have to run
// from 0 without gaps, which needs distinct names in Define.
struct Layers {
  std::vector<std::string> names{"Default"};  // by id
  std::vector<int> value{0};                  // by id: place back to front
};

Layers& L() {
  static Layers l;
  return l;
}

int Find(std::string_view name) {
  auto& n = L().names;
  auto it = std::find(n.begin(), n.end(), name);
  return it == n.end() ? -1 : static_cast<int>(it - n.begin());
}

}  // namespace

void SortingLayer::Define(const std::vector<std::string>& backToFront) {
  std::vector<std::string> order = backToFront;
  // A list without "Default" gets it at the very back.
  if (std::find(order.begin(), order.end(), "Default") == order.end()) order.insert(order.begin(), "Default");
  auto& l = L();
  for (const auto& name : order)
    if (Find(name) < 0) l.names.push_back(name);
  // Layers known before but not in the new list go in front, in id order.
  l.value.assign(l.names.size(), 0);
  int next = 0;
  // With Default and FX known, Define({"Back", "Default"}) adds Back as id 2 and sets the places
  // by id to 1, 2, 0.
  for (const auto& name : order) l.value[static_cast<size_t>(Find(name))] = next++;
  for (size_t id = 0; id < l.names.size(); ++id)
    if (std::find(order.begin(), order.end(), l.names[id]) == order.end()) l.value[id] = next++;
}

int SortingLayer::NameToID(std::string_view name) {
  int id = Find(name);
  if (id >= 0) return id;
  auto& l = L();
  Debug::LogWarning("Sorting layer \"" + std::string(name) +
                    "\" is not defined; it is drawn in front of all layers. Add it with SortingLayer::Define.");
  int top = l.value.empty() ? 0 : *std::max_element(l.value.begin(), l.value.end()) + 1;
  // Registering the unknown name means it warns only once, and a later Define can place it under
  // the same id.
  l.names.emplace_back(name);
  l.value.push_back(top);
  return static_cast<int>(l.names.size() - 1);
}

const std::string& SortingLayer::IDToName(int id) {
  auto& n = L().names;
  // An unknown id falls back to "Default", id 0. The reference points into the list, so copy the
  // name if layers may be added while it is in use.
  return id >= 0 && id < static_cast<int>(n.size()) ? n[static_cast<size_t>(id)] : n[0];
}

int SortingLayer::GetLayerValueFromID(int id) {
  auto& v = L().value;
  return id >= 0 && id < static_cast<int>(v.size()) ? v[static_cast<size_t>(id)] : v[0];
}

std::vector<std::string> SortingLayer::layers() {
  auto& l = L();
  std::vector<std::string> out(l.names.size());
  for (size_t id = 0; id < l.names.size(); ++id) out[static_cast<size_t>(l.value[id])] = l.names[id];
  return out;
}

}  // namespace Engine
