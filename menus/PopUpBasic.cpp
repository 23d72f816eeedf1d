/*
 * Fills the four basic rows from PopUpgrade::RowOf and turns presses into purchases. Press reads
 * the row's `enough` flag and either passes the item code to PopUpgrade::Upgrade or plays the
 * cancel sound. After an accepted purchase PopUpgrade calls Show again, which redraws the rows
 * with the new level, price and souls.
 */
#include "menus/PopUpBasic.h"

#include <string>

#include "engine/ui/Text.h"
#include "menus/ShowText.h"
#include "menus/PopBtnBasic.h"
#include "menus/PopUpgrade.h"
#include "foundation/Thousands.h"
#include "services/state/GameData.h"

namespace Game::Menu {

namespace {
using Selection = PopUpgrade::Selection;

// Ties a row's member pointer to its item, so one loop can fill all rows.
struct Line {
  const char* log;
  Engine::Handle<PopBtnBasic> PopUpBasic::*row;
  Selection item;
};
constexpr Line kLines[] = {{"HP", &PopUpBasic::hp, Selection::Hp},
                           {"MP", &PopUpBasic::mp, Selection::Mp},
                           {"Atk", &PopUpBasic::atk, Selection::Atk},
                           {"bonus", &PopUpBasic::soul, Selection::Bonus}};

}  // namespace

void PopUpBasic::Show() {
  Engine::Debug::Log("PopUpBasic Show");
  const GameData& data = *GameData::Share();
  for (const Line& line : kLines) {
    const PopUpgrade::Row r = PopUpgrade::RowOf(data, line.item);
    // Logs the 0-based level: a row showing "Lv. 4" is logged as "Lv:3".
    Engine::Debug::Log(std::string(line.log) + ", Lv:" + std::to_string(r.level) + ", Soul:" + std::to_string(r.price));
    PopBtnBasic* row = (this->*line.row).Get();
    if (!row) continue;
    ShowText(row->level, "Lv. " + std::to_string(r.shown) + "/" + std::to_string(r.max));
    ShowText(row->value, r.value);
    ShowText(row->price, Thousands(r.price));
    row->IsMax(r.isMax);
    // Having exactly the price is enough.
    row->EnoughColor(data.player.soul >= r.price);
  }
}

void PopUpBasic::Press(const char* name, const Engine::Handle<PopBtnBasic>& row, int item) {
  Engine::Debug::Log(name);
  PopUpgrade* up = upgrade.Get();
  if (!up) return;
  // A missing row counts as a refusal and plays the cancel sound.
  if (row && row->enough)
    up->Upgrade(static_cast<Selection>(item));
  else
    up->SfxPlayCancel();
}

// The numbers are the codes of PopUpgrade::Selection and must stay equal to them.
void PopUpBasic::OnClick_Hp() { Press("OnClick_Hp", hp, 1); }
void PopUpBasic::OnClick_Mp() { Press("OnClick_Mp", mp, 2); }
void PopUpBasic::OnClick_Atk() { Press("OnClick_Atk", atk, 3); }
void PopUpBasic::OnClick_Soul() { Press("OnClick_Soul", soul, 4); }

}  // namespace Game::Menu
