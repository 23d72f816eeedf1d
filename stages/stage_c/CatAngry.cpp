/*
 * Switches the angry face and its sign together, setting the sign explicitly each time so no
 * earlier Show leaves it on.
 */
#include "stages/stage_c/CatAngry.h"

#include "stages/stage_c/AngrySign.h"

namespace Game::StageC {

void CatAngry::Show(bool withSign) {
  gameObject()->SetActive(true);
  if (AngrySign* s = sign.Get()) s->gameObject()->SetActive(withSign);
}

void CatAngry::Hide() {
  gameObject()->SetActive(false);
  if (AngrySign* s = sign.Get()) s->gameObject()->SetActive(false);
}

}  // namespace Game::StageC
