/*
 * Hands a clip from an animation event to the shared router, which picks the player.
 */
#include "foundation/MapSfx.h"

#include "engine/render/Animation.h"
#include "foundation/GlobalAudio.h"

void MapSfx::Awake() { Engine::AnimationEvents::Register<MapSfx>("PlaySfx", &MapSfx::PlaySfx); }

void MapSfx::PlaySfx(Engine::AudioClipPtr clip) { GlobalAudio::Share()->PlaySfx(clip); }
