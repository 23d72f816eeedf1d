/*
 * Registers an animation event that destroys the object after the given delay.
 */
#include "foundation/SelfDestroy.h"

#include "engine/render/Animation.h"

void SelfDestroy::Awake() { Engine::AnimationEvents::Register<SelfDestroy>("DestroyMe", &SelfDestroy::DestroyMe); }

void SelfDestroy::DestroyMe(float delay) { Engine::Destroy(gameObject(), delay); }
