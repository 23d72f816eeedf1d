/*
 * Takes the screen from the hero's death to the lose screen and, once a rewarded video was
 * watched, back into the battle. Run and ReviveRun mirror each other: each closes the mask, swaps
 * the battle world and the lose object, then opens the mask again. Run stores the cover it finds,
 * and ReviveRun needs it to fade the lose screen or free its buttons.
 */
#include "battle/WalkLose.h"

#include <memory>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/HeadFlame.h"
#include "battle/Hero.h"
#include "battle/HeroBody.h"
#include "battle/ui/HeroHp.h"
#include "battle/ui/HeroMp.h"
#include "battle/ui/LoseCover.h"
#include "battle/ui/LoseResult.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "battle/ui/StageUI.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/FrameRoutine.h"
#include "foundation/GlobalAudio.h"
#include "services/ads/Ads.h"
#include "services/net/BattleContinue.h"
#include "services/net/BattleLose.h"
#include "services/state/GameData.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game {

namespace {
// The lambda tests a handle each time, so a group destroyed during the fade is skipped. From 1 to
// 0, t = 0.25 gives an alpha of 0.75.
std::shared_ptr<FrameRoutine> Fade(Engine::Handle<Engine::CanvasGroup> group, float from, float to, float duration) {
  return std::make_shared<FrameRoutine>(duration, [group, from, to](float t) {
    if (group) group->alpha = Engine::Mathf::Lerp(from, to, t);
  });
}

Engine::Handle<Engine::CanvasGroup> HudGroup() {
  StageUI* ui = Control::UI();
  return ui ? ui->group.Get() : nullptr;
}

void ShowEnvironment(bool shown) {
  StageCamera* cam = Control::CAM();
  if (Engine::Camera* env = cam ? cam->cameraEnvironment.Get() : nullptr) env->gameObject()->SetActive(shown);
}

// What the BattleLose reply offers, kept until the lose screen shows it.
struct LoseOffer {
  // These defaults are what the lose screen gets when no request was sent or the reply is late.
  int GotIfExit = 0;
  bool CouldAds = false;
};
}  // namespace

Engine::Routine WalkLose::Run() {
  if (StageCamera* cam = Control::CAM()) {
    cam->cameraSize = cam->sizeShot;
    cam->mode = StageCamera::ZoomMode::HeroShot;
    cam->modeFixed = true;
  }
  Engine::Debug::Log("WalkLose.Run");
  // Shared with the reply callback, which may run after this routine has ended; the shared pointer
  // keeps the offer alive for it.
  auto offer = std::make_shared<LoseOffer>();
  GameData* data = GameData::Share();
  if (data->HasLogin() && !data->Offline) {
    Stage* stage = Control::Stage();
    // Not waited for: the lose screen shows whatever has arrived when it opens.
    APIs::BattleLose::Post(stage ? stage->index : data->nextStage, [offer](const APIs::BattleLose::Response& reply) {
      offer->GotIfExit = reply.GotIfExit;
      offer->CouldAds = reply.CouldAds;
    });
  }
  co_yield Engine::WaitForSecondsRealtime{delay};

  if (StageCamera* cam = Control::CAM()) cam->MaskShow(screenFade);
  if (Control::Share()) Control::Run(Fade(HudGroup(), 1, 0, screenFade));
  if (StageCamera* cam = Control::CAM()) cam->modeFixed = false;
  co_yield Engine::WaitForSeconds{screenFade};

  Stage* stage = Control::Stage();
  if (!stage) co_return;
  // The wait above lasts as long as the wipe, so the world is swapped for the lose screen behind
  // the mask.
  if (Engine::GameObject* world = stage->battle.Get()) world->SetActive(false);
  Engine::GameObject* lose = stage->lose.Get();
  if (lose) lose->SetActive(true);
  ShowEnvironment(false);
  cover = lose ? lose->GetComponentInChildren<LoseCover>(true) : nullptr;
  if (LoseCover* c = cover.Get()) {
    if (LoseResult* result = c->result.Get()) {
      // Copied once: a reply that arrives after this changes the offer but not the screen.
      result->GotIfExit = offer->GotIfExit;
      result->CouldAds = offer->CouldAds;
    }
    c->Show(true);
  } else {
    Engine::Debug::LogError("WalkLose: the stage's lose object carries no LoseCover");
  }
  // The wipe opens onto the lose screen: the fallen hero is seen, not a black screen.
  if (StageCamera* cam = Control::CAM()) cam->MaskHide(screenFade);
}

// The handle stays set while ReviveRun works, so a second press in the meantime does nothing.
void WalkLose::Revive() {
  if (co) return;
  co = StartCoroutine(ReviveRun());
}

// Runs in four steps: the video, the server request, the reset behind the mask, and the return of
// control. It leaves early only when the video was not watched. Both ways out clear `co`, so that
// Revive can start again.
Engine::Routine WalkLose::ReviveRun() {
  auto watched = std::make_shared<bool>(false);
  Engine::Routine video = Morvanta::Advertise::Ads::Share()->PlayReward([watched](bool w) { *watched = w; });
  co_yield std::move(video);
  if (!*watched) {
    // The lose screen's buttons work again.
    if (LoseCover* c = cover.Get()) c->pressed = false;
    co = {};
    co_return;
  }

  GameData* data = GameData::Share();
  if (data->HasLogin()) {
    Stage* stage = Control::Stage();
    // Whatever the outcome, the revive goes on once the request has ended.
    std::shared_ptr<Wait> request = APIs::BattleContinue::Post(stage ? stage->index : data->nextStage);
    co_yield request;
  }
  data = GameData::Share();
  data->battleContinue += 1;
  if (Bgm* music = GlobalAudio::Share()->BGM()) music->FadeTo(1);
  if (StageCamera* cam = Control::CAM()) cam->MaskShow(screenFade);
  if (LoseCover* c = cover.Get()) {
    c->gameObject()->SetActive(true);
    auto fade = Fade(c->uiGroup.Get(), 1, 0, screenFade);
    // Waiting for this fade also gives the mask time to close before the world changes below.
    co_yield fade;
  }

  // Back to the battle.
  MyHero::Hero* hero = Control::Hero();
  StageUI* ui = Control::UI();
  // The death flag and the bars are reset before the world is switched on, so the battle does not
  // resume with a dead hero or empty bars.
  if (hero) hero->isDead = false;
  if (ui) {
    if (UI::HeroHp* hp = ui->heroHp.Get()) hp->Set(hp->max);
    if (UI::HeroMp* mp = ui->heroMp.Get()) mp->Restore(mp->max);
  }
  MyHero::HeroBody* body = hero ? hero->body.Get() : nullptr;
  // The bar is full again: a mana lock the hero fell with goes with it.
  if (hero) hero->emptyMp = false;
  if (body) {
    body->SetBool("Mp0", false);
    if (Engine::SpriteRenderer* shadow = body->shadow.Get()) shadow->gameObject()->SetActive(true);
  }
  ShowEnvironment(true);
  if (Stage* stage = Control::Stage()) {
    // The world is switched on before Stage::Revive and the boss calls, so that they find it
    // active.
    if (Engine::GameObject* world = stage->battle.Get()) world->SetActive(true);
    if (Engine::GameObject* lose = stage->lose.Get()) lose->SetActive(false);
    stage->Revive();
  }
  if (Boss* boss = Control::Boss()) {
    boss->BackToStartPoint();
    boss->ActionEnd(false);
  }
  if (LoseCover* c = cover.Get()) {
    c->StopAllCoroutines();
    c->gameObject()->SetActive(false);
  }
  if (StageCamera* cam = Control::CAM()) {
    cam->SetEnabled(true);
    cam->MaskHide(screenFade);
  }
  auto fadeIn = Fade(HudGroup(), 0, 1, screenFade);
  // The state returns to Play, and battleStart to true, only after this wait, when the HUD is
  // visible again.
  co_yield fadeIn;

  if (Control* hub = Control::Share()) hub->battleState = BattleState::Play;
  if (StageCamera* cam = Control::CAM()) {
    cam->modeFixed = false;
    cam->mode = StageCamera::ZoomMode::Normal;
  }
  if ((hero = Control::Hero())) {
    hero->FaceDown();
    if ((body = hero->body.Get())) {
      body->SetBool("BattleStart", true);
      body->SetBool("Dead", false);
      for (MyHero::HeadFlame* flame : {body->headL.Get(), body->headR.Get()})
        if (flame) flame->Revive();
    }
  }
  if (Control* hub = Control::Share()) {
    // The clock restarts, as at the end of the entrance, so time on the lose screen is not
    // counted.
    hub->battleTimer = Engine::Time::time();
    hub->battleStart = true;
  }
  co = {};
}

}  // namespace Game
