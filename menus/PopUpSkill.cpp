/*
 * Fills the four skill rows, sells their levels through PopUpgrade and changes the equipped skill.
 * A selection is written to the shared PlayerData at once and then posted; SelectSkill takes it
 * back if no response has agreed by the end of the wait. Show finishes with RefreshSkillUsing,
 * which runs the selection handler of the skill already equipped; Select ignores that, so a redraw
 * posts nothing.
 */
#include "menus/PopUpSkill.h"

#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "menus/ShowText.h"
#include "foundation/Global.h"
#include "foundation/Wait.h"
#include "menus/PopBtnSkill.h"
#include "menus/PopUpgrade.h"
#include "foundation/Thousands.h"
#include "services/net/UserSkillSelect.h"
#include "services/state/GameData.h"

namespace Game::Menu {

namespace {
using Selection = PopUpgrade::Selection;

// Ties a row's member pointer to the item whose level and price it shows.
struct Line {
  Engine::Handle<PopBtnSkill> PopUpSkill::*row;
  Selection item;
};
// In the order the tab lists them.
constexpr Line kLines[] = {{&PopUpSkill::bullet, Selection::SkillBullet},
                           {&PopUpSkill::freeze, Selection::SkillFreeze},
                           {&PopUpSkill::incredible, Selection::SkillIncredible},
                           {&PopUpSkill::assault, Selection::SkillAssault}};

}  // namespace

void PopUpSkill::Show() {
  const GameData& data = *GameData::Share();
  for (const Line& line : kLines) {
    PopBtnSkill* row = (this->*line.row).Get();
    if (!row) continue;
    const PopUpgrade::Row r = PopUpgrade::RowOf(data, line.item);
    ShowText(row->level, "Lv. " + std::to_string(r.shown) + "/" + std::to_string(r.max));
    ShowText(row->duration, r.value);
    ShowText(row->price, Thousands(r.price));
    row->EnoughColor(data.player.soul >= r.price);
    row->IsMax(r.isMax);
  }
  RefreshSkillUsing();
}

void PopUpSkill::Press(const char* name, const Engine::Handle<PopBtnSkill>& row, int item) {
  Engine::Debug::Log(name);
  PopUpgrade* up = upgrade.Get();
  if (!up) return;
  // Read afresh at the press, so a skill at its last level is refused even while the row's
  // `enough` is set.
  const PopUpgrade::Row r = PopUpgrade::RowOf(*GameData::Share(), static_cast<Selection>(item));
  if (row && row->enough && !r.isMax)
    up->Upgrade(static_cast<Selection>(item));
  else
    up->SfxPlayCancel();
}

// Purchase codes from PopUpgrade::Selection, where freeze (5) comes before bullet (6), unlike the
// order of `kLines`.
void PopUpSkill::OnClick_Freeze() { Press("OnClick_Freeze", freeze, 5); }
void PopUpSkill::OnClick_Bullet() { Press("OnClick_Bullet", bullet, 6); }
void PopUpSkill::OnClick_Incredible() { Press("OnClick_Incredible", incredible, 7); }
void PopUpSkill::OnClick_Assault() { Press("OnClick_Assault", assault, 8); }

void PopUpSkill::Select(HeroSkill skill) {
  PlayerData& player = GameData::Share()->player;
  // Ends the calls from RefreshSkillUsing; without it each redraw would post, and each answer
  // would redraw again.
  if (player.skill == skill) return;
  const HeroSkill previous = player.skill;
  player.skill = skill;
  Coro::Run(SelectSkill(skill, previous));
}

void PopUpSkill::OnSelect_Bullet() { Select(HeroSkill::BulletTime); }
// The freeze row equips the skill called ChainLock.
void PopUpSkill::OnSelect_Freeze() { Select(HeroSkill::ChainLock); }
void PopUpSkill::OnSelect_Incredible() { Select(HeroSkill::Incredible); }
void PopUpSkill::OnSelect_Assault() { Select(HeroSkill::Assault); }

void PopUpSkill::RefreshSkillUsing() {
  PlayerData& player = GameData::Share()->player;
  switch (player.skill) {
    case HeroSkill::BulletTime: OnSelect_Bullet(); break;
    case HeroSkill::ChainLock: OnSelect_Freeze(); break;
    case HeroSkill::Incredible: OnSelect_Incredible(); break;
    case HeroSkill::Assault: OnSelect_Assault(); break;
    default:
      // Stored before the handler runs, so Select finds the skill already equipped and sends no
      // request.
      player.skill = HeroSkill::ChainLock;
      OnSelect_Freeze();
      break;
  }
}

Engine::Routine PopUpSkill::SelectSkill(HeroSkill skill, HeroSkill previous) {
  Engine::Debug::Log(ToString(skill));
  // Taken before the wait: the tab may be gone when the answer comes, so `this` is not used after
  // the `co_yield`.
  Engine::Handle<PopUpSkill> self(this);
  // Shared with the callback, so the flag lives as long as either side needs it.
  auto agreed = std::make_shared<bool>(false);
  std::shared_ptr<Wait> request =
      APIs::UserSkillSelect::Post(skill, [agreed](const APIs::UserSkillSelect::Response&) { *agreed = true; });
  co_yield request;
  PlayerData& player = GameData::Share()->player;
  // Undone only while this skill is still the equipped one: if BulletTime is refused after the
  // player has moved on to Assault, Assault stays.
  if (!*agreed && player.skill == skill) player.skill = previous;
  // A hidden tab is skipped; its next Show refreshes it.
  if (PopUpSkill* tab = self.Get(); tab && tab->isActiveAndEnabled()) tab->RefreshSkillUsing();
}

}  // namespace Game::Menu
