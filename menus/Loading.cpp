/*
 * Runs the loading scene as one coroutine, Run, which waits in turn for the video, the shop or
 * skill chooser, the stage entry and the scene load. A panel ends its wait by becoming inactive,
 * and the chooser's result is read only after that. GameData is fetched again after the long waits
 * instead of being kept across them. A target that is no battle takes a shorter path: the card
 * delay, then a direct load.
 */
#include "menus/Loading.h"

#include <algorithm>
#include <functional>

#include "battle/FadeElement.h"
#include "foundation/AlphaGroup.h"
#include "foundation/GlobalAudio.h"
#include "foundation/Saturating.h"
#include "foundation/Wait.h"
#include "menus/ChooseSkill.h"
#include "menus/StageShop.h"
#include "services/ads/Ads.h"
#include "services/state/GameData.h"

using Engine::Debug;

namespace Game::Menu {

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

void Show(const Engine::Handle<Engine::GameObject>& object, bool show) {
  if (Engine::GameObject* go = object.Get()) go->SetActive(show);
}

bool Shown(const Engine::Handle<Engine::GameObject>& object) {
  const Engine::GameObject* go = object.Get();
  return go && go->activeSelf();
}

}  // namespace

std::string Loading::BattleScene(BattleStage stage) { return "Scene/Battle " + ToString(stage); }

void Loading::Start() { StartCoroutine(Run()); }

Engine::Routine Loading::Run() {
  const std::string target = "All Game/" + scene;
  Debug::Log("Next Scene:" + target);
  percent = 0;
  GlobalAudio::Share()->StopBgm();
  Show(stageIcons, false);
  Show(door, false);
  Show(shop, false);
  if (!Engine::SceneManager::Exists(target)) {
    // Nothing would ever be loaded: the player would wait here for good.
    Debug::LogError("Loading: no scene \"" + target + "\" to load; back to the menu");
    Engine::SceneManager::LoadScene(kMenuScene);
    co_return;
  }

  GameData* data = GameData::Share();
  // A counter at zero or below is filled from the player's records, when there are any, before the
  // video test uses it.
  if (data->countGame <= 0 && data->player.records) {
    data->countGame = Saturating::ToInt(data->player.records->TotalEnter());
    Debug::Log("countGame:" + std::to_string(data->countGame));
  }
  // Zero is excluded because 0 % 3 is also 0 and would play a video before any game was counted.
  if (data->countGame > 0 && data->countGame % 3 == 0) {
    std::function<void(bool)> ignored = [](bool) {};
    Engine::Routine video = Morvanta::Advertise::Ads::Share()->PlaySkipable(ignored);
    co_yield std::move(video);
  }

  data = GameData::Share();
  Debug::Log(std::string("isBattle:") + BoolText(isBattle));
  Debug::Log("game.battleFinish:" + std::to_string(data->battleFinish));

  if (!isBattle) {
    Engine::WaitForSeconds card{delay};
    co_yield card;
    Engine::SceneManager::LoadScene(target);
    co_return;
  }

  if (data->battleFinish > 0) {
    // A stage of this run was won: the shop, until the player leaves it.
    Show(shop, true);
    if (StageShop* panel = shop ? shop->GetComponent<StageShop>() : nullptr) {
      Engine::Routine offers = panel->Exchange();
      co_yield std::move(offers);
      // Looked up again because the panel may have gone while the offers were awaited.
      panel = shop ? shop->GetComponent<StageShop>() : nullptr;
      // Only over offers that may be re-rolled: the server's, with its leave for adverts.
      if (!GameData::Share()->Offline && panel && panel->couldAds) {
        if (FadeElement* reroll = panel->fadeExchange.Get()) {
          reroll->gameObject()->SetActive(true);
          reroll->FadeIn();
        }
      }
      // Shown is also false when the handle yields no object, so a vanished panel cannot hold up
      // the sequence.
      Engine::WaitWhile shopping{[this] { return Shown(shop); }};
      co_yield shopping;
    } else {
      Debug::LogError("Loading: the shop panel carries no StageShop; going on without the shop");
    }
  } else {
    // The start of a run: the skill chooser, until Go.
    Show(skill, true);
    ChooseSkill* chooser = skill ? skill->GetComponent<ChooseSkill>() : nullptr;
    if (chooser) {
      if (FadeElement* fade = chooser->fadeElement.Get()) fade->FadeIn();
      Engine::WaitWhile choosing{[this] { return Shown(skill); }};
      co_yield choosing;
    } else {
      Debug::LogError("Loading: the skill panel carries no ChooseSkill; the run keeps its skill");
    }
    data = GameData::Share();
    if (skill && (chooser = skill->GetComponent<ChooseSkill>())) {
      data->usingSkill = chooser->SelectedSkill;
      Debug::Log("Loading, Choose skill:" + ToString(data->usingSkill));
    }
    data->HasDodgeBonus = false;
    data->countGame = Saturating::Add(data->countGame, 1);
  }

  data = GameData::Share();
  Debug::Log("Next Battle:" + ToString(data->nextStage));
  Debug::Log("HP:" + std::to_string(data->currentHp));
  Debug::Log("Skill:" + std::to_string(data->currentSkill));
  {
    Engine::Routine entry = EnterNextStage();
    co_yield std::move(entry);
  }

  // The cover is made opaque before the icons and door are switched on, so the later FadeOut
  // reveals a finished card.
  if (FadeElement* cover = blackCover.Get()) {
    cover->gameObject()->SetActive(true);
    if (AlphaGroup* group = cover->alpha.Get()) group->Set(1);
  }
  Show(stageIcons, true);
  Show(door, true);
  Show(shop, false);
  if (Engine::Component* effect = cameraEffect.Get()) effect->SetEnabled(true);
  co_yield Wait::Sec05;

  if (FadeElement* cover = blackCover.Get()) cover->FadeOut();
  Engine::WaitForSeconds card{delay};
  co_yield card;

  // A second try at the entry when the first left hasStage false; the load follows whatever its
  // outcome.
  if (!GameData::Share()->hasStage) {
    Engine::Routine entry = EnterNextStage();
    co_yield std::move(entry);
  }

  Debug::Log("LoadScene:" + target);
  async = Engine::SceneManager::LoadSceneAsync(target);
  async->allowSceneActivation = true;
  while (!async->isDone) {
    // Progress of 0.9 already counts as full: 0.45 shows as 0.5, and anything above 0.9 is capped
    // at 1.
    percent = std::min(1.f, async->progress / 0.9f);
    co_yield Engine::WaitForEndOfFrame{};
  }
}

Engine::Routine Loading::EnterNextStage() {
  // The stage entry sets the maxima from the player's levels again after every battle; within a
  // run they also hold what the shop added, which must last for the rest of the run.
  GameData* data = GameData::Share();
  bool inRun = data->battleFinish > 0;
  // The surplus over the level's own value is what the run added: a maxHp of 130 against 100 gives
  // 30, put back after the entry resets the maximum to 100. A maximum below the level's value
  // counts as no surplus.
  int hpExtra = inRun ? std::max(0, data->maxHp - data->heroSetting.HpAt(data->player.hp)) : 0;
  int mpExtra = inRun ? std::max(0, data->maxMp - data->heroSetting.MpAt(data->player.mp)) : 0;
  // Must be read before NextStage runs, since the entry may change hasStage. When a stage was
  // already prepared the maxima are left as they are, and adding the surplus would count it twice.
  bool recomputes = !data->hasStage;
  Engine::Routine entry = data->NextStage();
  co_yield std::move(entry);
  data = GameData::Share();
  if (!recomputes || (hpExtra == 0 && mpExtra == 0)) co_return;
  data->maxHp += hpExtra;
  data->maxMp += mpExtra;
  Debug::Log("Run bonus HP:" + std::to_string(hpExtra) + ", MP:" + std::to_string(mpExtra));
}

}  // namespace Game::Menu
