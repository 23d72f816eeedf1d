/*
 * Carries a battle from its opening to its end. Start puts the stage into the hub and fills the
 * HUD from GameData before handing control to the walk-in routine; Lose and Win write the hub's
 * battle state, cut the hero's skill and hand over to a closing routine found on the same object.
 * The hub, the HUD and the closing routines may be absent and are then skipped.
 */
#include "battle/Stage.h"

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/HeroSkill.h"
#include "battle/ui/HeroHp.h"
#include "battle/ui/HeroMp.h"
#include "battle/ui/StageUI.h"
#include "battle/WalkIn.h"
#include "battle/WalkLose.h"
#include "battle/WalkWin.h"
#include "foundation/BossHp.h"
#include "foundation/Extensions.h"
#include "foundation/GlobalAudio.h"
#include "services/ads/Ads.h"
#include "services/state/GameData.h"

namespace Game {

void Stage::Start() {
  if (Control* hub = Control::Share()) hub->stage = this;
  GlobalAudio::Share()->SetBgm(bgmIntro, bgmLoop);
  Morvanta::Advertise::Ads::Share()->MenuHide();

  GameData* data = GameData::Share();
  Engine::Debug::Log("data.HP:" + std::to_string(data->maxHp) + ", data.MP:" + std::to_string(data->maxMp));
  if (StageUI* ui = Control::UI()) {
    UI::HeroHp* hp = ui->heroHp.Get();
    UI::HeroMp* mp = ui->heroMp.Get();
    // The maxima go in before Init, while the hero's current HP is set only after it; keep that
    // order when adding a bar.
    if (hp) hp->max = data->maxHp;
    if (mp) mp->max = data->maxMp;
    Engine::Debug::Log("Max HP:" + std::to_string(hp ? hp->max : 0) + ", MP:" + std::to_string(mp ? mp->max : 0));
    if (BossHp* boss = ui->bossHp.Get()) {
      boss->max = data->bossHp;
      boss->current = data->bossHp;
    }
    Engine::Debug::Log("Hero HP:" + std::to_string(data->currentHp));
    Engine::Debug::Log("Boss HP:" + std::to_string(ui->bossHp ? ui->bossHp->current : data->bossHp));
    ui->Init();
    if (hp) hp->Set(data->currentHp);
  } else {
    Engine::Debug::LogWarning("Stage: no battle HUD in the scene; bars not set");
  }

  if (WalkIn* walk = GetComponent<WalkIn>()) StartCoroutine(walk->Run());
  else Engine::Debug::LogError("Stage: " + name() + " has no walk-in; the battle never starts");
}

namespace {
// A skill running when the battle ends is cut: nothing of it is left for the lose screen, the
// win sequence or a revive.
void CutSkill() {
  if (MyHero::Hero* hero = Control::Hero())
    if (MyHero::HeroSkill* skill = hero->skill.Get()) skill->Cut();
}
}  // namespace

void Stage::Lose() {
  // The state changes first, so the cut and the closing routine already run with the battle marked
  // as lost.
  if (Control* hub = Control::Share()) hub->battleState = BattleState::Lose;
  CutSkill();
  if (WalkLose* walk = GetComponent<WalkLose>()) StartCoroutine(walk->Run());
}

void Stage::Win() {
  if (Control* hub = Control::Share()) hub->battleState = BattleState::Win;
  CutSkill();
  GameData* data = GameData::Share();
  // Advances by one on each call, even without a WalkWin, so a battle must call this once.
  data->nextStage = static_cast<BattleStage>(static_cast<int>(data->nextStage) + 1);
  if (WalkWin* walk = GetComponent<WalkWin>()) {
    walk->SetEnabled(true);
    StartCoroutine(walk->Run());
  }
}

void Stage::Revive() { Extensions::DestoryChildren(effects.Get()); }

Engine::Vec2 Stage::KeepInside(Engine::Vec2 point, float) { return point; }

}  // namespace Game
