// The scenes' lists of stages come from the stage table: a row added there appears on the loading
// scene's card and among the menu's test entries, in the table's order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/battle/StageTable.h"
#include "content/loading/LoadingScene.h"
#include "content/menu/MenuScene.h"
#include "engine/ui/Button.h"
#include "menus/LoadDisplay.h"
#include "menus/MainMenu.h"
#include "tests/menus/MenuFixture.h"

using namespace MenuTests;
using Game::BattleStage;

namespace {

class StageListsTest : public MenuTest {};

TEST_F(StageListsTest, TheLoadingCardHasADoorAndAMarkPerStageAndShowsTheNextStagesDoor) {
  const auto rows = Content::StageTable();
  // The table's own stages are tried as the next one, and then the won run, which is added by
  // hand.
  std::vector<BattleStage> nexts;
  for (const Content::StageRow& row : rows) nexts.push_back(row.stage);
  nexts.push_back(BattleStage::F);  // the run won: every mark and no door
  for (BattleStage next : nexts) {
    SCOPED_TRACE(Game::ToString(next));
    // Clears the previous pass's scene, so that the search below finds this pass's display.
    Engine::Application::Reset();
    Session(false)->nextStage = next;
    Content::BuildLoadingScene();
    auto* display = GameObject::FindObjectOfType<Game::Menu::LoadDisplay>(true);
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->door.size(), rows.size());
    ASSERT_EQ(display->clear.size(), rows.size());
    // Called by hand once nextStage is set, since the card takes its doors and marks from that
    // stage.
    display->Start();
    // Names are collected instead of a count, so a failure tells which doors were open.
    std::vector<std::string> doorsShown;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (display->door[i]->gameObject()->activeSelf()) doorsShown.push_back(display->door[i]->gameObject()->name());
      // Relies on the order of the enum: with C next, the stages before C are marked and C itself
      // is not.
      EXPECT_EQ(display->clear[i]->gameObject()->activeSelf(), rows[i].stage < next)
          << "the mark of " << Game::ToString(rows[i].stage);
    }
    const std::vector<std::string> expected =
        Game::IsBattle(next) ? std::vector<std::string>{"Door " + Game::ToString(next)} : std::vector<std::string>{};
    EXPECT_EQ(doorsShown, expected);
  }
}

TEST_F(StageListsTest, TheMenuHasATestEntryPerStageThatStartsIt) {
  SetDebugMenu(true);
  const auto rows = Content::StageTable();
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string stage = Game::ToString(rows[i].stage);
    SCOPED_TRACE(stage);
    Engine::Application::Reset();
    // The record of loaded scenes is cleared separately, so that the comparison below sees one
    // load.
    scenes.clear();
    GameData* data = Session(false);
    // Starts from a stage other than the row's, so the value checked later must come from the
    // click.
    data->nextStage = BattleStage::F;
    Content::BuildMenuScene();
    Frames(1);
    // Entries are numbered from one: rows[0] is "DebugBattle1".
    GameObject* entry = GameObject::Find("DebugBattle" + std::to_string(i + 1));
    ASSERT_NE(entry, nullptr);
    auto* caption = entry->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "Stage " + stage);
    entry->GetComponent<Engine::Button>()->onClick.Invoke();
    Frames(3);
    EXPECT_EQ(data->nextStage, rows[i].stage);
    EXPECT_EQ(scenes, std::vector<std::string>{Game::MainMenu::kLoadingScene});
  }
  Engine::Application::Reset();
  Content::BuildMenuScene();
  EXPECT_EQ(GameObject::Find("DebugBattle" + std::to_string(rows.size() + 1)), nullptr) << "no entry past the table";
  // Shows that the test entries were built this time, so the missing entry above is no accident of
  // an empty menu.
  ASSERT_NE(GameObject::Find("DebugEnding"), nullptr);
}

}  // namespace
