/*
 * Stages the victory: the camera turns to the door, the door appears, its word fades in and
 * pulses, then the screen closes and the next scene loads. Run does this in order, while Update
 * drives only the pulse. Both write the same fade value of matDoorWord, so flashWord must stay off
 * until Run's fade-in is done. A missing door or word is skipped.
 */
#include "battle/WalkWin.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Door.h"
#include "battle/Hero.h"
#include "battle/HeroBody.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "battle/ui/StageUI.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/FrameRoutine.h"
#include "services/net/BattleWin.h"
#include "services/state/BattleStage.h"
#include "services/state/GameData.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game {

namespace {
// The HUD's alpha from `from` to `to` over `duration`, on the hub.
void FadeHud(float from, float to, float duration) {
  StageUI* ui = Control::UI();
  if (!ui || !Control::Share()) return;
  Engine::Handle<Engine::CanvasGroup> group = ui->group.Get();
  Control::Run(std::make_shared<FrameRoutine>(duration, [group, from, to](float t) {
    if (group) group->alpha = Engine::Mathf::Lerp(from, to, t);
  }));
}
}  // namespace

// A value of 5 still gives the loading scene, 6 the ending. The assert stops the build when the
// number of stages no longer matches the literal 5.
const char* WalkWin::NextScene(int finished) {
  static_assert(kBattleCount == 5, "the ending follows stage 5, E");
  return finished > 5 ? "Scene/Ending" : "Scene/Loading";
}

Engine::Routine WalkWin::Run() {
  if (StageCamera* cam = Control::CAM()) {
    cam->cameraSize = cam->sizeShot;
    cam->Hold(StageCamera::ZoomMode::ZoomOut);
    if (Door* d = door.Get()) cam->cameraLook = d->transform()->position();
  }
  if (MyHero::Hero* hero = Control::Hero())
    if (MyHero::HeroBody* body = hero->body.Get()) body->SetBool("BattleStart", false);
  if (Engine::SpriteRenderer* word = doorWord.Get()) {
    // Copied so that fading this word leaves other users of the shared material alone; if the copy
    // is null, an empty material stands in.
    matDoorWord = Engine::Material::Copy(word->sharedMaterial());
    if (!matDoorWord) matDoorWord = std::make_shared<Engine::Material>();
    word->SetMaterial(matDoorWord);
    matDoorWord->SetFloat("_SpriteFade", 0);
    flashWord = false;
  }
  if (Door* d = door.Get()) {
    d->gameObject()->SetActive(true);
    co_yield d->Appear();
  }

  if (doorWord && matDoorWord) {
    Engine::MaterialPtr mat = matDoorWord;
    // Ends at 0.7, the value flashCurve has at 0, so the pulse takes over without a jump.
    auto show = std::make_shared<FrameRoutine>(1.f, [mat](float t) { mat->SetFloat("_SpriteFade", 0.7f * t); });
    co_yield show;
    flashWord = true;
    // Leaves time to see the pulse: the default of 1 becomes a wait of 4 real seconds below.
    delay += 3;
  }

  GameData* data = GameData::Share();
  if (data->HasLogin() && !data->Offline) {
    Stage* stage = Control::Stage();
    Control* hub = Control::Share();
    // Not waited for: a reply after the scene change still updates the session.
    APIs::BattleWin::Post(stage ? stage->index : data->nextStage, hub ? hub->battleUsedTime : 0,
                          [](const APIs::BattleWin::Response& reply) {
                            GameData* d = GameData::Share();
                            d->battleSoulsGot = reply.SoulGot;
                            d->player.soul = reply.SoulNew;
                            d->lastSouls = reply.SoulSumGot;
                            d->lastDodge = reply.SoulSumDodge;
                          });
  }
  // The shop's boosts last one battle.
  data->incredibleExtra = 1;
  data->mpRestoreExtra = 1;
  co_yield Engine::WaitForSecondsRealtime{delay};

  if (StageCamera* cam = Control::CAM()) cam->MaskShow(screenFade);
  FadeHud(1, 0, screenFade);
  // This wait and the next add up to screenFade. At 1 second the camera switches to ViaScript
  // after 0.15 seconds, while the screen is still closing.
  co_yield Engine::WaitForSeconds{screenFade * 0.15f};

  if (StageCamera* cam = Control::CAM()) {
    cam->Hold(StageCamera::ZoomMode::ViaScript);
  }
  co_yield Engine::WaitForSeconds{screenFade * 0.85f};

  if (StageCamera* cam = Control::CAM()) cam->modeFixed = false;
  data = GameData::Share();
  data->battleFinish = static_cast<int>(data->nextStage);
  if (Control* hub = Control::Share()) hub->LoadScene(NextScene(data->battleFinish), 0);
}

void WalkWin::Update() {
  if (!flashWord) return;
  flashMark += Engine::Time::deltaTime();
  // Restarts from zero and drops any overshoot. With flashDur 1.8, a mark of 0.9 gives a lerp of
  // 0.5 and the curve's low of 0.2; a flashDur of zero or less holds the lerp at 0.
  if (flashMark >= flashDur) flashMark = 0;
  flashLerp = Engine::Mathf::Clamp01(flashDur > 0 ? flashMark / flashDur : 0);
  if (matDoorWord) matDoorWord->SetFloat("_SpriteFade", flashCurve.Evaluate(flashLerp));
}

}  // namespace Game
