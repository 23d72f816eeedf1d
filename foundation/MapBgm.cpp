/*
 * Forwards a music request, such as an animation event, to the shared router.
 */
#include "foundation/MapBgm.h"

#include "engine/render/Animation.h"
#include "foundation/GlobalAudio.h"

void MapBgm::Awake() { Engine::AnimationEvents::Register<MapBgm>("PlayBgm", &MapBgm::PlayBgm); }

void MapBgm::PlayBgm() { GlobalAudio::Share()->PlayBgm(); }
