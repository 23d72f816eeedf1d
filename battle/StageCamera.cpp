/*
 * Moves the battle camera and runs its screen effects. Each LateUpdate asks Target for the place
 * and size that the current mode wants, then eases the rig there, so callers steer it by changing
 * the mode or the fields Target reads. The static setters look the camera or rig up through the
 * hub and have no effect when it is absent. Wipe, grading and flash are tweens, and starting one
 * stops the previous of its kind; the first two write to the private mask material and profile
 * that Start makes.
 */
#include "battle/StageCamera.h"

#include <memory>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Renderer.h"
#include "foundation/FrameRoutine.h"
#include "foundation/Shake.h"
#include "foundation/Slap.h"

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec2;
using Engine::Vec3;

namespace Game {

namespace {

// Tweens of the wipe and the grading run on the hub, so that they go on while the camera
// component is disabled; without a hub (tools, tests) on the camera itself.
Engine::RoutineHandle RunOnHub(Engine::Component* fallback, std::shared_ptr<FrameRoutine> tween) {
  if (Control::Share()) return Control::Run(std::move(tween));
  return fallback->StartCoroutine(std::move(tween));
}

std::shared_ptr<Engine::PostProcessProfile> ProfileOf(const Engine::Handle<Engine::Camera>& camera) {
  Engine::Camera* c = camera.Get();
  Engine::PostProcessBehaviour* pp = c ? c->GetComponent<Engine::PostProcessBehaviour>() : nullptr;
  return pp ? pp->profile : nullptr;
}

}  // namespace

// ---- static ----

StageCamera::ZoomMode StageCamera::Mode() {
  StageCamera* cam = Control::CAM();
  return cam ? cam->mode : ZoomMode::Normal;
}

void StageCamera::Mode(ZoomMode value) {
  Control* hub = Control::Share();
  if (hub && hub->BattleEnd()) return;
  if (StageCamera* cam = Control::CAM(); cam && !cam->modeFixed) cam->mode = value;
}

void StageCamera::Slap(Vec2 direction, float force, float time) {
  Control* hub = Control::Share();
  ::Slap* slap = hub ? hub->cameraSlap.Get() : nullptr;
  if (!slap) return;
  slap->direction = direction.Normalized();
  slap->force = force;
  slap->duration = time;
  slap->Call();
}

void StageCamera::Shake(float duration, float power, float angleFrom, float angleTo) {
  Control* hub = Control::Share();
  ::Shake* shake = hub ? hub->cameraShake.Get() : nullptr;
  if (!shake) return;
  shake->power = power;
  shake->a = angleFrom;
  shake->b = angleTo;
  shake->Run(duration);
}

// ---- instance ----

void StageCamera::SetMode(ZoomMode value) {
  if (!modeFixed) mode = value;
}

void StageCamera::Hold(ZoomMode value) {
  // SetMode refuses while modeFixed is set, so the flag is lowered first; otherwise a second Hold
  // could not replace the mode of an earlier one.
  modeFixed = false;
  SetMode(value);
  modeFixed = true;
}

void StageCamera::SetSize(float size) {
  currentSize = size;
  // The rig's cameras are built with it: found once, then only the active ones are sized.
  if (!camerasFound_) {
    std::vector<Engine::Camera*> found;
    GetComponentsInChildren<Engine::Camera>(found, true);
    cameras_.assign(found.begin(), found.end());
    camerasFound_ = true;
  }
  // An inactive camera keeps its old size until a later call finds it active; LateUpdate calls
  // this every frame once the delay is over.
  for (const Engine::Handle<Engine::Camera>& h : cameras_)
    if (Engine::Camera* c = h.Get(); c && c->gameObject()->activeInHierarchy()) c->orthographicSize = size;
}

void StageCamera::SetProgress(float value) {
  if (Engine::SpriteRenderer* mask = screenMask.Get()) mask->material()->SetFloat("_Progress", value);
}

void StageCamera::MaskShow(float duration) {
  Engine::SpriteRenderer* mask = screenMask.Get();
  if (!mask) return;
  // Show and hide share one handle, so a new wipe ends the running one instead of both writing the
  // progress in turn.
  if (coMask) Engine::RoutineScheduler::Stop(coMask);
  mask->gameObject()->SetActive(true);
  if (duration <= 0) {
    SetProgress(1);
    return;
  }
  // The tween may run on the hub and outlive this camera, so it holds a handle it can test rather
  // than a bare pointer.
  Engine::Handle<StageCamera> self = this;
  coMask = RunOnHub(this, std::make_shared<FrameRoutine>(duration, [self](float t) {
    if (self) self->SetProgress(t);
  }));
}

void StageCamera::MaskHide(float duration) {
  Engine::SpriteRenderer* mask = screenMask.Get();
  if (!mask) return;
  if (coMask) Engine::RoutineScheduler::Stop(coMask);
  if (duration <= 0) {
    mask->gameObject()->SetActive(false);
    return;
  }
  Engine::Handle<StageCamera> self = this;
  coMask = RunOnHub(this, std::make_shared<FrameRoutine>(duration, [self](float t) {
    Engine::SpriteRenderer* m = self ? self->screenMask.Get() : nullptr;
    if (!m) return;
    self->SetProgress(1 - t);
    m->gameObject()->SetActive(t > 0);
  }));
}

void StageCamera::Gray(float v, float duration) {
  if (!ppFloor) return;
  if (coGray) Engine::RoutineScheduler::Stop(coGray);
  if (duration <= 0) {
    ppFloor->colorGrading.settings.basic.saturation = v;
    return;
  }
  // Starting from the present value lets a tween that interrupts another go on without a jump:
  // from 1 toward 0, a quarter of the way gives 1 + (0 - 1) * 0.25 = 0.75.
  float a = ppFloor->colorGrading.settings.basic.saturation;
  std::weak_ptr<Engine::PostProcessProfile> profile = ppFloor;
  coGray = RunOnHub(this, std::make_shared<FrameRoutine>(duration, [profile, a, v](float t) {
    if (auto p = profile.lock()) p->colorGrading.settings.basic.saturation = a + (v - a) * t;
  }));
}

void StageCamera::Dark() {
  if (!ppFloor) return;
  Engine::ToneMapperSettings& tone = ppFloor->colorGrading.settings.tonemapping;
  tone.neutralBlackIn = 0.1f;
  tone.neutralBlackOut = -0.085f;
  tone.neutralWhiteLevel = 8;
}

void StageCamera::Red(float sec) {
  if (coRed) StopCoroutine(coRed);
  Engine::Handle<StageCamera> self = this;
  coRed = StartCoroutine(std::make_shared<FrameRoutine>(sec, [self](float t) {
    Engine::CameraColorFilter* filter = self ? self->color_YUV.Get() : nullptr;
    if (!filter) return;
    // With the default curve the flash is full at t 0 (Y -0.27, U -0.2, V 0.36) and back to zero
    // at t 1; the clamp keeps another curve from exceeding those strengths.
    float a = Engine::Mathf::Clamp01(self->redCurve.Evaluate(t));
    filter->Y = -0.27f * a;
    filter->U = -0.2f * a;
    filter->V = 0.36f * a;
  }));
}

// ---- life cycle ----

void StageCamera::Start() {
  if (Control* hub = Control::Share()) hub->camera = this;
  // Each camera grades its own copy, so the battle never changes the shared assets.
  for (Engine::PostProcessBehaviour* pp : GetComponentsInChildren<Engine::PostProcessBehaviour>(true))
    if (pp->profile) pp->profile = std::make_shared<Engine::PostProcessProfile>(*pp->profile);
  // Read after the copying above; taken earlier, Gray and Dark would change profiles that the
  // cameras no longer use.
  ppFloor = ProfileOf(cameraFloor);
  ppRoles = ProfileOf(cameraRoles);
  if (Engine::SpriteRenderer* mask = screenMask.Get()) {
    Engine::MaterialPtr own = Engine::Material::Copy(mask->sharedMaterial());
    mask->SetMaterial(own ? own : std::make_shared<Engine::Material>());
  }
}

void StageCamera::Target(Vec3& position, float& size) const {
  MyHero::Hero* hero = Control::Hero();
  Boss* boss = Control::Boss();
  auto at = [](Role* r, float z) {
    Vec2 p = r->Position();
    return Vec3{p.x, p.y, z};
  };
  // The position stays in force when the mode's role is missing, for example HeroShot without a
  // hero: the rig then holds its place.
  position = transform()->localPosition();
  size = currentSize;
  switch (mode) {
    case ZoomMode::Normal:
    case ZoomMode::ZoomIn:
      size = mode == ZoomMode::Normal ? sizeNormal : sizeIn;
      if (!boss) {
        position = hero ? at(hero, 0) : Vec3{0, 0, 0};
        size = sizeIn;
      } else if (hero) {
        Vec2 b = boss->Position(), h = hero->Position();
        // With the default fields, a boss at (0, 0) and a hero at (8, 0) are 8 apart, below 10, so
        // the framed point lies 0.7 of the way to the hero, at (5.6, 0). At 10 or more only the
        // hero is followed.
        if (Vec2::Distance(b, h) < maxDistance) {
          Vec2 p = Vec2::LerpUnclamped(b, h, weight);
          position = {p.x, p.y, -10};
        } else {
          position = at(hero, 0);
        }
      }
      break;
    case ZoomMode::ZoomOut:
      position = {0, 0, -10};
      size = sizeOut;
      break;
    case ZoomMode::FullOut:
      position = {0, 0, -10};
      size = sizeFull;
      break;
    case ZoomMode::HeroShot:
      if (hero) position = at(hero, -10);
      size = cameraSize;
      break;
    case ZoomMode::BossShot:
      if (boss) position = at(boss, -10);
      size = cameraSize;
      break;
    case ZoomMode::ViaScript:
      position = cameraLook;
      size = cameraSize;
      break;
  }
}

void StageCamera::LateUpdate() {
  float dt = Engine::Time::deltaTime();
  if (delay > 0) {
    delay -= dt;
    return;
  }
  Control* hub = Control::Share();
  Stage* stage = Control::Stage();
  // Written straight to the field each frame, so on such a stage this overrides even a mode set by
  // Hold until the battle ends.
  if (stage && stage->IsFixedCamera && hub && !hub->BattleEnd()) mode = ZoomMode::ViaScript;
  Vec3 position;
  float size = 0;
  Target(position, size);
  SetSize(Engine::Mathf::SmoothDamp(currentSize, size, sizeVeocity, smoothTime, dt));
  // veocity and sizeVeocity carry the speed from frame to frame, so they must persist between
  // calls. Role targets are world positions but are applied locally, so the rig's parent must
  // leave coordinates unchanged.
  transform()->SetLocalPosition(Vec3::SmoothDamp(transform()->localPosition(), position, veocity, smoothTime, dt));
}

}  // namespace Game
