/*
 * Routes music and effects requests to the scene's player, or to the global one when the scene has
 * none. Awake makes the component the shared router and subscribes to scene changes, which clear
 * both scene players. Update turns the volume switches into group mutes. Playing, pausing and
 * stopping pick one player through BGM() or SFX(), while SetBgm writes to both music players.
 */
#include "foundation/GlobalAudio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "foundation/Hooks.h"

using Engine::AudioClipPtr;

GlobalAudio* GlobalAudio::Share() {
  if (GlobalAudio* g = _ptr.Get()) return g;
  // The new router's creation step makes it the shared one.
  Engine::GameObject::Create("Audio")->AddComponent<GlobalAudio>();
  return _ptr.Get();
}

void GlobalAudio::Awake() {
  // The latest router to wake replaces any earlier one as the shared one.
  _ptr = this;
  if (!transform()->parent()) Engine::DontDestroyOnLoad(gameObject());
  if (sceneSubscription) return;
  // The callback holds a handle instead of `this`, so it can check that the router still exists.
  Engine::Handle<GlobalAudio> self = this;
  sceneSubscription = Engine::SceneManager::SubscribeActiveSceneChanged([self](Engine::Scene*, Engine::Scene*) {
    if (GlobalAudio* g = self.Get()) {
      g->sceneSfx.Reset();
      g->sceneBgm.Reset();
    }
  });
}

void GlobalAudio::OnDestroy() {
  if (sceneSubscription) Engine::SceneManager::UnsubscribeActiveSceneChanged(sceneSubscription);
  sceneSubscription = 0;
}

void GlobalAudio::Update() {
  Engine::AudioSystem::SetGroupMute(Engine::AudioGroup::Music, Hooks::Read(Hooks::volume_Bgm) <= 0);
  Engine::AudioSystem::SetGroupMute(Engine::AudioGroup::Effects, Hooks::Read(Hooks::volume_Sfx) <= 0);
}

void GlobalAudio::SetBgm(AudioClipPtr intro, AudioClipPtr loop) {
  Engine::Debug::Log("SetBGM");
  // Both players get the clips, so PlayBgm finds them whichever one BGM() picks.
  for (Bgm* player : {sceneBgm.Get(), globalBgm.Get()}) {
    if (!player) continue;
    player->intro = intro;
    player->loop = loop;
  }
}

void GlobalAudio::PlayBgm() {
  if (Bgm* player = BGM()) player->Play();
}

void GlobalAudio::PlaySfx(const AudioClipPtr& clip) {
  if (Sfx* player = SFX()) player->Play(clip);
}

void GlobalAudio::StopBgm() {
  Bgm* player = BGM();
  if (!player) return;
  if (Engine::AudioSource* source = player->Source()) {
    source->Stop();
    source->SetClip(nullptr);
  }
  player->intro = nullptr;
  player->loop = nullptr;
  // A default handle means there is no routine to stop; resetting `coro` afterwards restores that
  // state.
  if (player->coro != Engine::RoutineHandle{}) {
    player->StopAllCoroutines();
    player->coro = {};
  }
}

void GlobalAudio::PauseBgm() {
  if (Bgm* player = BGM())
    if (Engine::AudioSource* source = player->Source()) source->Pause();
}

void GlobalAudio::ResumeBgm() {
  if (Bgm* player = BGM())
    if (Engine::AudioSource* source = player->Source()) source->UnPause();
}
