#pragma once
// Internal: the record of handles copied while Instantiate runs.

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Object.h"

namespace Engine::detail {

struct CopyScope {
  std::unordered_set<HandleBase*> handles;
  std::unordered_map<const Object*, Object*> copies;  // original -> copy

  CopyScope() { activeCopy = this; }
  ~CopyScope() {
    if (activeCopy == this) activeCopy = nullptr;
  }
  /// Ends the recording and points every recorded handle whose target was copied at the copy.
  void Retarget() {
    activeCopy = nullptr;
    for (HandleBase* h : handles) {
      auto it = copies.find(h->GetObject());
      if (it != copies.end()) h->Retarget(it->second);
    }
    handles.clear();
  }
};

}  // namespace Engine::detail
