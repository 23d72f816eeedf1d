/*
 * Fires the "Appear" trigger once at start, if there is an animator.
 */
#include "foundation/MiniCat.h"

void MiniCat::Start() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("Appear");
}
