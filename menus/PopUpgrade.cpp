#include "menus/PopUpgrade.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Saturating.h"
#include "foundation/MapSfx.h"
#include "menus/MainMenu.h"
#include "menus/MenuPopup.h"
#include "menus/PopUpBasic.h"
#include "menus/PopUpSkill.h"
#include "services/net/UserLevelUp.h"
#include "services/state/GameData.h"

namespace Game::Menu {

namespace {

std::string Number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}
std::string Seconds(float value) { return "(" + Number(value) + " sec)"; }

/// One item: its level field, its prices and number of levels, and the value it shows.
struct Item {
  int PlayerData::*level;
  std::vector<int> LevelSouls::*prices;
  int LevelSouls::*max;
  std::string (*value)(const GameData&, int);
};

const Item kItems[] = {
    {&PlayerData::hp, &LevelSouls::SoulHp, &LevelSouls::MaxHp,
     [](const GameData& d, int lv) { return std::to_string(d.heroSetting.HpAt(lv)); }},
    {&PlayerData::mp, &LevelSouls::SoulMp, &LevelSouls::MaxMp,
     [](const GameData& d, int lv) { return std::to_string(d.heroSetting.MpAt(lv)); }},
    {&PlayerData::atk, &LevelSouls::SoulAtk, &LevelSouls::MaxAtk,
     [](const GameData& d, int lv) { return std::to_string(d.heroSetting.AtkAt(lv)); }},
    {&PlayerData::bonus, &LevelSouls::SoulBonus, &LevelSouls::MaxBonus,
     [](const GameData& d, int lv) { return std::to_string(d.giftSetting.SoulBonusAt(lv)) + "%"; }},
    {&PlayerData::skillLevelFreeze, &LevelSouls::SoulSkill, &LevelSouls::MaxSkill,
     [](const GameData& d, int lv) { return Seconds(d.heroSetting.SkillFreezeAt(lv)); }},
    {&PlayerData::skillLevelBullet, &LevelSouls::SoulSkill, &LevelSouls::MaxSkill,
     [](const GameData& d, int lv) { return Seconds(d.heroSetting.SkillSlowAt(lv)); }},
    {&PlayerData::skillLevelIncredible, &LevelSouls::SoulSkill, &LevelSouls::MaxSkill,
     [](const GameData& d, int lv) { return Seconds(d.heroSetting.SkillIncredibleAt(lv)); }},
    {&PlayerData::skillLevelAssault, &LevelSouls::SoulSkill, &LevelSouls::MaxSkill,
     [](const GameData& d, int lv) { return Seconds(d.heroSetting.SkillAssaultAt(lv)); }},
};

const Item* ItemOf(int code) { return code >= 1 && code <= 8 ? &kItems[code - 1] : nullptr; }

// Reloads the player record, then shows it: replies that crossed each other leave the rows at
// whichever came last, and the record is the server's last word. Runs on the persistent runner,
// so only the handle is read after the start.
Engine::Routine ReloadThenShow(Engine::Handle<PopUpgrade> self) {
  Engine::Routine ask = GameData::Share()->player.Ask();
  co_yield std::move(ask);
  if (PopUpgrade* up = self.Get()) up->ShowAll();
}

}  // namespace

int* PopUpgrade::LevelOf(PlayerData& player, int item) {
  const Item* it = ItemOf(item);
  return it ? &(player.*(it->level)) : nullptr;
}

PopUpgrade::Row PopUpgrade::RowOf(const GameData& data, Selection item) {
  const Item& it = *ItemOf(static_cast<int>(item));
  const std::vector<int>& column = data.level.*(it.prices);
  const std::vector<int>& prices = column.empty() ? LevelSouls::BuiltIn().*(it.prices) : column;
  Row row;
  row.level = std::max(0, data.player.*(it.level));
  row.max = data.level.*(it.max);
  // A level past the price table (a record ahead of the tables) shows the last entry as the top.
  row.price = prices.empty() ? 0 : prices[static_cast<size_t>(std::min<int>(row.level, static_cast<int>(prices.size()) - 1))];
  row.value = it.value(data, row.level);
  // Levels come from the server: the next one is counted without overflowing.
  row.shown = Saturating::Add(row.level, 1);
  row.isMax = std::int64_t(row.level) + 1 >= row.max || row.level >= static_cast<int>(prices.size());
  return row;
}

void PopUpgrade::OnEnable() { OnClick_Basic(); }

void PopUpgrade::Tabs(bool basic) {
  if (PopUpBasic* b = panelBasic.Get()) b->gameObject()->SetActive(basic);
  if (Engine::GameObject* m = MaskBasic.Get()) m->SetActive(!basic);
  if (PopUpSkill* s = panelSkill.Get()) s->gameObject()->SetActive(!basic);
  if (Engine::GameObject* m = MaskSkill.Get()) m->SetActive(basic);
}

void PopUpgrade::OnClick_Basic() {
  Tabs(true);
  if (PopUpBasic* b = panelBasic.Get()) b->Show();
}

void PopUpgrade::OnClick_Skill() {
  Tabs(false);
  if (PopUpSkill* s = panelSkill.Get()) s->Show();
}

void PopUpgrade::Upgrade(Selection item) {
  const int code = static_cast<int>(item);
  // Presses are not held back: each posts its own request, every accepted reply writes what it
  // carries, and the record reload that follows each brings the whole record into line.
  APIs::UserLevelUp::Post(code, {this, [this, code](const APIs::UserLevelUp::Response& reply) {
    if (MapSfx* player = sfx.Get()) player->PlaySfx(levelUp);
    GameData* data = GameData::Share();
    data->player.soul = reply.NewSoul;
    if (int* level = LevelOf(data->player, code)) *level = reply.NewLevel;
    Coro::Run(ReloadThenShow(Engine::Handle<PopUpgrade>(this)));
    ShowAll();
  }});
}

void PopUpgrade::ShowAll() {
  if (PopUpBasic* b = panelBasic.Get()) b->Show();
  if (PopUpSkill* s = panelSkill.Get()) s->Show();
  if (MenuPopup* pop = menu.Get())
    if (MainMenu* main = pop->main.Get()) main->UpdataUI();
}

void PopUpgrade::SfxPlayCancel() {
  if (MapSfx* player = sfx.Get()) player->PlaySfx(sfxCancel);
}

}  // namespace Game::Menu
