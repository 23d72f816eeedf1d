#pragma once
// Writes a text element that a menu row may or may not have.

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Text.h"

namespace Game::Menu {

inline void ShowText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->text = value;
}

}  // namespace Game::Menu
