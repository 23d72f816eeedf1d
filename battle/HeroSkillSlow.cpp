#include "battle/HeroSkillSlow.h"

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/HeroBody.h"
#include "battle/StageCamera.h"
#include "battle/TimeScale.h"
#include "engine/render/Animator.h"
#include "services/state/GameData.h"

namespace Game::MyHero {

namespace {
// The hero's own pace under a world scale: the hero keeps its real-time speed.
void SetHeroPace(Hero* hero, float bulletTime) {
  if (!hero) return;
  hero->bulletTime = bulletTime;
  if (HeroBody* body = hero->body.Get())
    if (Engine::Animator* animator = body->animator.Get()) animator->speed = 1 / bulletTime;
}
}  // namespace

void HeroSkillSlow::Act() {
  HeroSkill::Act();
  StartCoroutine(Run());
}

Engine::Routine HeroSkillSlow::Run() {
  GameData* data = GameData::Share();
  duartion = data->heroSetting.SkillSlowAt(data->player.skillLevelBullet);
  slowing = true;
  TimeScale::SlowMotion(timeScale);
  SetHeroPace(Owner(), timeScale);
  if (StageCamera* cam = Control::CAM()) cam->Gray(0, 0.3f);
  double end = Engine::Time::realtimeAsDouble() + duartion;
  // Counted in real time: hit-stops and the pause do not stretch the skill.
  while (Engine::Time::realtimeAsDouble() < end) {
    co_yield Engine::WaitForEndOfFrame{};
    TimeScale::SlowMotion(timeScale);
  }
  Finish();
}

void HeroSkillSlow::Undo(bool cut) {
  if (!slowing) return;
  slowing = false;
  SetHeroPace(Owner(), 1);
  // Cut short, the floor is in colour again at once: nothing may be left running behind it.
  if (StageCamera* cam = Control::CAM()) cam->Gray(cam->saturation, cut ? 0 : 0.3f);
  TimeScale::EndSlowMotion();
}

}  // namespace Game::MyHero
