/*
 * Tests the panel where the player picks a hero skill before a run, using builders from the shared
 * menu fixture. A test first creates a session and edits its data, then opens the panel, because
 * the icons and the initial choice are taken from that data when the panel starts. After that it
 * calls the click handlers directly and steps time to watch the animations. The choice shows in
 * several places that must agree: the selected skill, the icons' flags, the two description lines
 * and the height of the icons' frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/MenuFixture.h"

using namespace MenuTests;
using Game::HeroSkill;

namespace {

class ChooseSkillTest : public MenuTest {
 protected:
  /// Opens the panel as the loading scene does and lets it start.
  ChooserPanel Open() {
    ChooserPanel panel = BuildChooser();
    // The start-up code runs with the frame after activation, so texts and selection can be read
    // once Open returns, but not before.
    panel.chooser->gameObject()->SetActive(true);
    Frames(1);
    return panel;
  }
  static std::string Level(const ChooserPanel& p, int icon) { return p.icons[icon]->Level->text; }
  // The height of the icon's frame is the visible sign of selection: 0 at rest and 10 when fully
  // lifted.
  static float Lift(const ChooserPanel& p, int icon) { return p.icons[icon]->Frame->localPosition().y; }
};

// The values index the panel's icon array, so their order has to match the order in which the
// fixture fills it.
enum Icon { kBullet, kFreeze, kIncredible, kPowerUp };

}  // namespace

TEST_F(ChooseSkillTest, EachIconShowsThePlayersLevelAndItsDuration) {
  struct Case {
    int level;
    const char* shown;
    const char* line1;
  };
  // Levels are stored from 0 and shown from 1. The label stops at MAX from level 5 on, yet the
  // duration still grows, from 6 s at level 5 to 10 s at level 99. A negative level is treated as
  // 0.
  const Case cases[] = {
      {0, "Lv 1", "Bullet Time (3 sec)"},  {1, "Lv 2", "Bullet Time (3.5 sec)"},
      {4, "Lv 5", "Bullet Time (5 sec)"},  {5, "Lv MAX", "Bullet Time (6 sec)"},
      {-3, "Lv 1", "Bullet Time (3 sec)"}, {99, "Lv MAX", "Bullet Time (10 sec)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Engine::Application::Reset();
    GameData* data = Session(false);
    data->player.skillLevelBullet = c.level;
    ChooserPanel panel = Open();
    EXPECT_EQ(Level(panel, kBullet), c.shown);
    EXPECT_EQ(panel.icons[kBullet]->line1, c.line1);
    EXPECT_EQ(panel.icons[kBullet]->line2, "Slow the world but you still in normal");
  }

  // Every icon reads its own level and its own table, the server's where it sent one.
  Engine::Application::Reset();
  GameData* data = Session(false);
  data->player.skillLevelFreeze = 2;
  data->player.skillLevelIncredible = 3;
  data->player.skillLevelAssault = 0;
  // A table in the session data takes precedence over the built-in durations. Level 0 reads its
  // first entry, hence 2.25 s.
  data->heroSetting.SkillAssault = {2.25f};
  ChooserPanel panel = Open();
  EXPECT_EQ(Level(panel, kFreeze), "Lv 3");
  EXPECT_EQ(panel.icons[kFreeze]->line1, "Freeze (4 sec)");
  EXPECT_EQ(panel.icons[kFreeze]->line2, "Freeze the boss and the boss cannot action via a moment");
  EXPECT_EQ(Level(panel, kIncredible), "Lv 4");
  EXPECT_EQ(panel.icons[kIncredible]->line1, "Incredible (4.5 sec)");
  EXPECT_EQ(panel.icons[kIncredible]->line2, "Temporarily no damage from boss attack");
  EXPECT_EQ(Level(panel, kPowerUp), "Lv 1");
  EXPECT_EQ(panel.icons[kPowerUp]->line1, "Power Up (2.25 sec)");
  EXPECT_EQ(panel.icons[kPowerUp]->line2, "Attack damage +100% and boss attack could not hit you back");
}

TEST_F(ChooseSkillTest, ThePanelOpensOnTheRunsSkill) {
  struct Case {
    HeroSkill current;
    int icon;
    HeroSkill selected;
  };
  // ExtraLife has no icon in this panel, so the choice falls back to BulletTime instead of leaving
  // nothing selected.
  const Case cases[] = {{HeroSkill::BulletTime, kBullet, HeroSkill::BulletTime},
                        {HeroSkill::ChainLock, kFreeze, HeroSkill::ChainLock},
                        {HeroSkill::ExtraLife, kBullet, HeroSkill::BulletTime},
                        {HeroSkill::Incredible, kIncredible, HeroSkill::Incredible},
                        {HeroSkill::Assault, kPowerUp, HeroSkill::Assault}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Game::ToString(c.current));
    Engine::Application::Reset();
    Session(false)->usingSkill = c.current;
    ChooserPanel panel = Open();
    EXPECT_EQ(panel.chooser->SelectedSkill, c.selected);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panel.icons[i]->hasSelected, i == c.icon) << i;
    EXPECT_EQ(panel.chooser->line1->text, panel.icons[c.icon]->line1);
    EXPECT_EQ(panel.chooser->line2->text, panel.icons[c.icon]->line2);
  }
}

TEST_F(ChooseSkillTest, ChoosingLiftsOnlyTheChosenIconAndAClickOnItAgainDoesNotRestartIt) {
  Session(false);
  ChooserPanel panel = Open();
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(Lift(panel, kBullet), 10);

  panel.chooser->OnClick_Freeze();
  EXPECT_EQ(panel.chooser->SelectedSkill, HeroSkill::ChainLock);
  EXPECT_EQ(panel.chooser->line1->text, "Freeze (3 sec)");
  // Half of the lift's time. The wide range from 2 to 8 leaves room for the easing and for the
  // frame length.
  StepFor(0.15f);
  float halfway = Lift(panel, kFreeze);
  EXPECT_GT(halfway, 2.f);
  EXPECT_LT(halfway, 8.f);
  // Starting the lift again from the bottom would bring the frame below its halfway height in the
  // next frame.
  panel.chooser->OnClick_Freeze();
  Frames(1);
  EXPECT_GE(Lift(panel, kFreeze), halfway) << "the lift goes on";
  StepFor(0.3f);
  EXPECT_FLOAT_EQ(Lift(panel, kFreeze), 10);
  EXPECT_FLOAT_EQ(Lift(panel, kBullet), 0);
  EXPECT_FALSE(panel.icons[kBullet]->hasSelected);

  // Three choices without a frame in between: the last one wins, and the lifts that were cut short
  // must still bring their icons back to 0.
  panel.chooser->OnClick_PowerUp();
  panel.chooser->OnClick_Incredible();
  EXPECT_EQ(panel.chooser->SelectedSkill, HeroSkill::Incredible);
  panel.chooser->OnClick_BulletTime();
  EXPECT_EQ(panel.chooser->SelectedSkill, HeroSkill::BulletTime);
  StepFor(0.4f);
  EXPECT_FLOAT_EQ(Lift(panel, kBullet), 10);
  EXPECT_FLOAT_EQ(Lift(panel, kPowerUp), 0);
  EXPECT_FLOAT_EQ(Lift(panel, kIncredible), 0);
}

TEST_F(ChooseSkillTest, GoHidesThePanelAfterItsFadeAndASecondPressChangesNothing) {
  Session(false);
  ChooserPanel panel = Open();
  GameObject* root = panel.chooser->gameObject();
  panel.chooser->OnClick_Go();
  // The fade is timed from the first press. A second press 0.2 s later that restarted it would
  // hide the panel at about 0.5 s, well outside the tolerance around 0.3 s.
  float pressed = Engine::Time::time();
  StepFor(0.2f);
  panel.chooser->OnClick_Go();
  EXPECT_TRUE(root->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return !root->activeSelf(); }, 1));
  EXPECT_NEAR(Engine::Time::time() - pressed, 0.3f, 0.03f) << "the first press's fade time";
  EXPECT_TRUE(panel.chooser->goExit);
}
