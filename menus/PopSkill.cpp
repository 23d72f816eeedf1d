/*
 * Shows or hides an entry's frame object, doing nothing without a border.
 */
#include "menus/PopSkill.h"

#include "engine/ui/Image.h"

namespace Game {

void PopSkill::Select(bool v) {
  if (Engine::Image* frame = border.Get()) frame->gameObject()->SetActive(v);
}

}  // namespace Game
