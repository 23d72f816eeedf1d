/*
 * Runs the beam attack as one coroutine: it picks a pair of tracks at random, winds up, waits for
 * the pose to light the eyes, sweeps both beams and then puts the cat back. During the sweep one
 * progress value per frame drives both beams, so they stay in step, and the same value decides how
 * many of the path's explosions are due. The sweep callback holds handles and fetches its objects
 * again on each call, so it does nothing once the attack or the path is gone.
 */
#include "stages/stage_c/AttackD.h"

#include <memory>

#include "battle/StageCamera.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/Spline.h"
#include "foundation/FrameRoutine.h"
#include "services/state/GameData.h"
#include "stages/stage_c/BeamPath.h"
#include "stages/stage_c/CatBeam.h"

namespace Game::StageC {

using Dunek::Tavro::Routine::FrameRoutine;

void AttackD::Act() {
  BossAction::Act();
  // The coroutine starts only when Admit agrees, so a refused attack leaves pose, camera and
  // winking as they were.
  if (Admit(FloorLevel() >= 2 && InView())) StartSequence(Run());
}

// The factors multiply: a path of 2 s takes 1.4 s in expert mode, 1.5 s when enraged and 1.05 s
// with both. A null path counts as 1 s.
float AttackD::SweepTime(const BeamPath* path) const {
  float t = path ? path->duration : 1;
  GameData* data = GameData::Share();
  if (data && data->ExpertMode) t *= 0.7f;
  Boss* b = boss.Get();
  if (b && b->crazy) t *= 0.75f;
  return t;
}

void AttackD::Groups(bool on, BeamPath* use) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(on);
  if (Engine::GameObject* p = paths.Get()) p->SetActive(on);
  if (use) use->gameObject()->SetActive(on);
}

Engine::Routine AttackD::Run() {
  Engine::Handle<BeamPath> use;
  if (!beamPaths.empty()) {
    // All pairs go off first, so that the chosen one is the only pair Groups lights later.
    for (const Engine::Handle<BeamPath>& p : beamPaths)
      if (BeamPath* x = p.Get()) x->gameObject()->SetActive(false);
    use = beamPaths[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(beamPaths.size())))];
  }
  // An empty list and a chosen pair that is gone both end here, cancelled, before anything has
  // been switched on.
  if (!use) {
    ActionEnd(true);
    co_return;
  }
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  Boss* b = boss.Get();
  // Taken once after the wait and passed to every Spawn of this run, so all its explosions carry
  // the same epoch.
  int epoch = Epoch();
  if (Engine::Animator* a = Anim()) a->SetBool("AttackD", true);
  b->shouldWink = false;
  CatBeam* l = left.Get();
  CatBeam* r = right.Get();
  if (l) l->path = use->left;
  if (r) r->path = use->right;
  Groups(true, use.Get());
  // The tracks are assigned and the groups are on by now, so the wind-up shows both beams at
  // progress 0.
  if (l) l->Set(0);
  if (r) r->Set(0);
  StageCamera::Mode(StageCamera::ZoomMode::FullOut);
  Control::Play(audioReady);
  co_yield Engine::WaitForSeconds{perpare};

  // Cleared before the trigger; a flag left over from an earlier beam would end the wait below at
  // once.
  beamEyes = false;
  if (Engine::Animator* a = Anim()) a->SetTrigger("Beam");
  if (Engine::SpriteRenderer* m = mouth.Get()) m->gameObject()->SetActive(true);
  Control::Play(audioBeam);
  Engine::Handle<AttackD> self(this);
  // The pose's OnBeam lights the eyes; a pose that never comes (the animator cut off) must not
  // hold the cat for ever.
  float giveUp = Engine::Time::time() + 3;
  Engine::WaitUntil lit{[self, giveUp] { return !self || self->beamEyes || Engine::Time::time() > giveUp; }};
  co_yield std::move(lit);
  if (!beamEyes) Engine::Debug::LogWarning("StageC.AttackD: the beam pose never raised OnBeam; the beam goes on");

  if (Engine::GameObject* e = eyes.Get()) e->SetActive(true);
  // One flag per explosion index, shared with the callback because it is used across many frames.
  // A negative `bomb` gives an empty list and so no explosions.
  auto placed = std::make_shared<std::vector<bool>>(static_cast<size_t>(std::max(use->bomb, 0)), false);
  Engine::AudioClipPtr boom = audioBooom;
  auto sweep = std::make_shared<FrameRoutine>(SweepTime(use.Get()), [self, use, placed, boom, epoch](float t) {
    AttackD* d = self.Get();
    BeamPath* path = use.Get();
    if (!d || !path) return;
    float p = path->GetPercentage(t);
    CatBeam* l = d->left.Get();
    CatBeam* r = d->right.Get();
    if (l) l->Set(p);
    if (r) r->Set(p);
    // Truncation makes the count rise in steps: with 8 bombs, progress 0.3 gives 2.4 and so 2, and
    // the eighth waits for progress 1. The clamp keeps a curve that overshoots within that range.
    int n = static_cast<int>(static_cast<float>(path->bomb) * Engine::Mathf::Clamp01(p));
    // Starting from 0 catches up when one frame passes several marks, and the flags stop an index
    // from firing twice if the curve runs back.
    for (int i = 0; i < n && i < static_cast<int>(placed->size()); ++i) {
      if ((*placed)[static_cast<size_t>(i)]) continue;
      (*placed)[static_cast<size_t>(i)] = true;
      for (CatBeam* beam : {l, r}) {
        Engine::SpriteRenderer* tail = beam ? beam->tail.Get() : nullptr;
        if (!tail) continue;
        if (Engine::GameObject* bomb = d->Spawn("Beam Boom", tail->transform()->position(), epoch)) {
          // Each beam's explosion rolls its own size, the same on all three axes.
          float s = Engine::Random::Range(path->scaleA, path->scaleB);
          bomb->transform()->SetLocalScale({s, s, s});
        }
      }
      // Once per index, although both beams may have set off an explosion.
      Control::Play(boom);
    }
  });
  co_yield sweep;

  Engine::WaitWhile chained2 = WaitChain();
  co_yield chained2;
  if (Engine::Animator* a = Anim()) a->SetBool("AttackD", false);
  b->shouldWink = true;
  if (Engine::GameObject* e = eyes.Get()) e->SetActive(false);
  if (Engine::SpriteRenderer* m = mouth.Get()) m->gameObject()->SetActive(false);
  Groups(false, use.Get());
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(false);
}

void AttackD::Clear() {
  BossAction::Clear();
  if (Engine::Animator* a = Anim()) a->SetBool("AttackD", false);
}

}  // namespace Game::StageC
