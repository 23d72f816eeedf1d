/*
 * Plays the boss's death as one coroutine: death pose, stone overlay, then the win. Play sets up
 * the camera and starts Run, which waits on the body's isLastFrame flag before the stone appears.
 */
#include "stages/stage_b/BossDie.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_b/Boss.h"
#include "stages/stage_b/BossBody.h"

namespace Game::StageB {

void BossDie::Play() {
  if (StageCamera* cam = Control::CAM()) {
    cam->cameraSize = cam->sizeIn;
    cam->SetMode(StageCamera::ZoomMode::BossShot);
    cam->modeFixed = true;
  }
  StartCoroutine(Run());
}

Engine::Routine BossDie::Run() {
  Engine::MaterialPtr mat;
  Engine::Handle<Engine::SpriteRenderer> overlay = stone;
  if (Engine::SpriteRenderer* r = overlay.Get()) {
    // The renderer gets its own copy of the material, so driving _Progress does not change others
    // that share the original.
    mat = Engine::Material::Copy(r->sharedMaterial());
    if (!mat) mat = std::make_shared<Engine::Material>("Stone");
    r->SetMaterial(mat);
  }
  Engine::Handle<BossBody> living = body;
  if (living) living->Trigger("Die");
  // The death clip's last frame (OnReadyDie).
  Engine::WaitUntil ready{[living] { return !living || living->isLastFrame; }};
  co_yield ready;

  // Reset before the overlay is shown, so the stone does not appear at a leftover value.
  if (mat) mat->SetFloat("_Progress", 0);
  if (Engine::SpriteRenderer* r = overlay.Get()) r->gameObject()->SetActive(true);
  if (Boss* b = boss.Get()) Control::Play(b->audioStone);
  auto change = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(timeStone, [mat](float t) {
    if (mat) mat->SetFloat("_Progress", t);
  });
  co_yield change;
  co_yield Engine::WaitForSeconds{1};
  if (Game::Stage* stage = Control::Stage()) stage->Win();
}

}  // namespace Game::StageB
