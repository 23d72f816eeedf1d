/*
 * Awake registers the handler under its event name; Play passes the clip to the hub.
 */
#include "battle/AudioEvent.h"

#include "battle/Control.h"
#include "engine/render/Animation.h"

void AudioEvent::Awake() { Engine::AnimationEvents::Register<AudioEvent>("Play", &AudioEvent::Play); }

void AudioEvent::Play(Engine::AudioClipPtr clip) { Game::Control::Play(clip); }
