/*
 * Plays the opening of a battle as one timed routine. Run closes the mask, creates both roles
 * behind it, then opens it and starts the two entrances, which run beside it as separate
 * coroutines. HeroBorn and BossBorn store their role on the hub, and later steps fetch it again
 * through Control instead of keeping a pointer across waits. The roles are enabled and the state
 * set to Play only at the end.
 */
#include "battle/WalkIn.h"

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/HeadFlame.h"
#include "battle/Hero.h"
#include "battle/HeroBody.h"
#include "battle/HeroSkillAssault.h"
#include "battle/HeroSkillChain.h"
#include "battle/HeroSkillIncredible.h"
#include "battle/HeroSkillRevive.h"
#include "battle/HeroSkillSlow.h"
#include "battle/StageCamera.h"
#include "battle/ui/StageUI.h"
#include "battle/ui/UiSkill.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/AlphaGroup.h"
#include "foundation/GlobalAudio.h"
#include "services/state/GameData.h"

namespace Game {

using MyHero::Hero;

namespace {
// A null original gives null, so the callers report a missing template and a missing component
// with the same error. The copy is activated last, once it is in place.
Engine::GameObject* CopyRole(Engine::GameObject* original, Engine::Transform* parent, Engine::Vec3 at) {
  if (!original) return nullptr;
  Engine::GameObject* copy = Engine::Instantiate(original, parent);
  Engine::Transform* t = copy->transform();
  t->SetPosition(at);
  t->SetLocalScale({1, 1, 1});
  t->SetLocalRotation(0);
  copy->SetActive(true);
  return copy;
}

void Hide(AlphaGroup* group) {
  if (group) group->Set(0);
}
}  // namespace

MyHero::HeroSkill* WalkIn::AddSkill(Engine::GameObject* hero, HeroSkill skill) {
  if (!hero) return nullptr;
  switch (skill) {
    case HeroSkill::ChainLock: return hero->AddComponent<MyHero::HeroSkillChain>();
    case HeroSkill::ExtraLife: return hero->AddComponent<MyHero::HeroSkillRevive>();
    case HeroSkill::Incredible: return hero->AddComponent<MyHero::HeroSkillIncredible>();
    case HeroSkill::Assault: return hero->AddComponent<MyHero::HeroSkillAssault>();
    // Any value without a case of its own ends here, so an unknown number still gives the hero a
    // skill.
    default: return hero->AddComponent<MyHero::HeroSkillSlow>();
  }
}

Hero* WalkIn::HeroBorn() {
  Engine::GameObject* go = CopyRole(prefabHero.Get(), transRoles.Get(), {0, -1.35f, 0});
  Hero* hero = go ? go->GetComponent<Hero>() : nullptr;
  if (!hero) {
    Engine::Debug::LogError("WalkIn: the hero template is missing or carries no Hero");
    return nullptr;
  }
  // The hub must know the hero before HeroIn runs, because that routine fetches it through
  // Control.
  if (Control* hub = Control::Share()) hub->hero = hero;
  Hide(hero->alpha.Get());
  if (MyHero::HeroBody* body = hero->body.Get()) {
    for (MyHero::HeadFlame* flame : {body->headL.Get(), body->headR.Get()})
      if (flame) Hide(flame->alpha.Get());
  }
  GameData* data = GameData::Share();
  Engine::Debug::Log("Walk In, Using Skill:" + ToString(data->usingSkill));
  MyHero::HeroSkill* skill = AddSkill(go, data->usingSkill);
  hero->skill = skill;
  if (StageUI* ui = Control::UI()) skill->ui = ui->skill.Get();
  skill->Count = data->currentSkill;
  return hero;
}

Boss* WalkIn::BossBorn() {
  Engine::GameObject* go = CopyRole(prefabBoss.Get(), transRoles.Get(), {0, 3, 0});
  Boss* boss = go ? go->GetComponent<Boss>() : nullptr;
  if (!boss) {
    Engine::Debug::LogError("WalkIn: the boss template is missing or carries no Boss");
    return nullptr;
  }
  if (Control* hub = Control::Share()) hub->boss = boss;
  Hide(boss->alpha.Get());
  return boss;
}

// Waits on the handle, so this routine lasts as long as the hero's own; with no hero it ends at
// once.
Engine::Routine WalkIn::HeroIn() {
  Hero* hero = Control::Hero();
  if (!hero) co_return;
  // On the hero, so that the entrance ends with it.
  Engine::RoutineHandle entrance = hero->StartCoroutine(hero->WalkIn());
  co_yield entrance;
}

Engine::Routine WalkIn::BossIn() { co_yield nullptr; }

Engine::Routine WalkIn::Run() {
  Engine::Debug::Log("WalkIn");
  if (Control* hub = Control::Share()) {
    hub->battleStart = false;
    hub->battleState = BattleState::WalkIn;
  }
  if (StageCamera* cam = Control::CAM()) {
    if (camsize <= 0) camsize = cam->sizeShot;
    // The rig stays where it was placed until the boss comes in.
    cam->SetEnabled(false);
    cam->MaskShow(0);
    cam->SetSize(camsize);
  }
  if (StageUI* ui = Control::UI())
    if (Engine::CanvasGroup* group = ui->group.Get()) group->alpha = 0;
  HeroBorn();
  BossBorn();
  // Counted in real time, so it passes even at a time scale of 0; the later waits stretch with the
  // scale.
  co_yield Engine::WaitForSecondsRealtime{delay};

  if (StageCamera* cam = Control::CAM()) cam->MaskHide(1);
  if (StageUI* ui = Control::UI()) ui->Show(1);
  co_yield Engine::WaitForSeconds{heroDelay};

  // Not waited for: bossDelay counts from the start of the hero's entrance, not from its end. With
  // the default fields and normal speed, the battle starts 0 + 0.2 + 1 + 3 = 4.2 seconds after Run
  // begins.
  StartCoroutine(HeroIn());
  co_yield Engine::WaitForSeconds{bossDelay};

  StartCoroutine(BossIn());
  if (StageCamera* cam = Control::CAM()) cam->SetEnabled(true);
  if (Hero* hero = Control::Hero())
    if (MyHero::HeroBody* body = hero->body.Get()) body->SetBool("BattleStart", true);
  // The boss's entrance runs on; the battle does not wait for it.
  co_yield Engine::WaitForSeconds{timeToBattle};

  GlobalAudio::Share()->PlayBgm();
  if (Hero* hero = Control::Hero()) hero->SetEnabled(true);
  if (Boss* boss = Control::Boss()) boss->SetEnabled(true);
  if (Control* hub = Control::Share()) {
    hub->battleStart = true;
    // Stamped here rather than at the top of Run, so the entrance is not counted as battle time.
    hub->battleTimer = Engine::Time::time();
    hub->battleState = BattleState::Play;
  }
  if (StageCamera* cam = Control::CAM()) cam->SetMode(StageCamera::ZoomMode::Normal);
}

}  // namespace Game
