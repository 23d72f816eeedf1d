// The pause panel: its music and sound switches, OK (save, upload, resume) and Exit (normal
// speed, a skippable video every second game, the menu; nothing reported), each taken once.

#include <gtest/gtest.h>

#include <string>

#include "battle/HudFixture.h"
#include "battle/TimeScale.h"
#include "battle/ui/UiPause.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "services/ads/Ads.h"

using namespace HudTests;
using Engine::Application;
using Game::BattleState;
using Game::UI::UiPause;

namespace {

// Puts a battle HUD into running play, with the pause panel at hand, so that each test can open
// the pause through the hub and then work the panel. Most tests call the panel's OnClick handlers
// directly; the one about the HUD's buttons goes through queued pointer input instead.
class PauseMenu : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    RegisterMenu();
    BattleHud();
    hub->battleStart = true;
    hub->battleState = BattleState::Play;
    panel = hud.ui->pause.Get();
  }

  /// The hub's pause button, as the player presses it.
  void OpenPause() {
    hub->OnClick_Pause();
    // A failed ASSERT returns from this helper only, so the calling test would still run on with a
    // closed panel.
    ASSERT_TRUE(panel->gameObject()->activeSelf());
  }

  /// Presses a button of the screen by a tap at its centre, as a finger would.
  static void Tap(const Engine::Component* button) {
    Engine::Vec3 at = button->transform()->position();
    // Press and release are queued before the single step, so the whole tap is handled by the time
    // Tap returns. The button's x and y serve directly as pointer coordinates.
    Engine::Input::QueuePointerDown({at.x, at.y});
    Engine::Input::QueuePointerUp({at.x, at.y});
    Application::Step(kFrame);
  }

  // Not owned; null until SetUp takes it from the HUD.
  UiPause* panel = nullptr;
};

struct ExitCase {
  int countGame;
  bool video;
};
// Lets gtest name a failing row by its game count; it finds this by argument lookup, so it must
// stay in ExitCase's namespace.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << "countGame " << c.countGame; }

class PauseExit : public PauseMenu, public testing::WithParamInterface<ExitCase> {};

}  // namespace

TEST_F(PauseMenu, SwitchesShowTheSettingsAndWriteThemAtOnce) {
  // Opposite starting values, so one press each covers both directions: music 1 to 0, sound 0 to
  // 1.
  save->volume_Bgm = 1;
  save->volume_Sfx = 0;
  OpenPause();
  EXPECT_TRUE(Logged("volume_Bgm:1"));
  EXPECT_TRUE(Logged("volume_Sfx:0"));
  EXPECT_EQ(panel->bgm->sprite, panel->bgmOn);
  EXPECT_EQ(panel->bgm->color, UiPause::kOn);
  EXPECT_EQ(panel->sfx->sprite, panel->sfxOff);
  // Plain numbers here, UiPause::kOff for the music switch below: the off look is pinned by value
  // as well as by name.
  EXPECT_EQ(panel->sfx->color, (Engine::Color{0.585f, 0.585f, 0.585f, 0.785f}));

  panel->OnClick_BGM();
  EXPECT_EQ(save->volume_Bgm, 0) << "at once, while the panel is open";
  EXPECT_EQ(panel->bgm->sprite, panel->bgmOff);
  EXPECT_EQ(panel->bgm->color, UiPause::kOff);
  panel->OnClick_SFX();
  EXPECT_EQ(save->volume_Sfx, 1);
  EXPECT_EQ(panel->sfx->sprite, panel->sfxOn);
  EXPECT_EQ(panel->sfx->color, Engine::Color::White());
  EXPECT_EQ(server.RequestCount(), 0u) << "the switches alone upload nothing";
}

TEST_F(PauseMenu, OkSavesUploadsAndResumesOnce) {
  save->attackPlace = Game::Placement::Right2;
  OpenPause();
  panel->OnClick_BGM();
  panel->OnClick_OK();
  EXPECT_EQ(hub->battleState, BattleState::Play);
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(hud.ui->blur->blur, 0);

  panel->OnClick_OK();  // a second press reaches a hidden panel
  EXPECT_EQ(hub->battleState, BattleState::Play) << "the pause is not opened again";
  ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserConfig").size() == 1; }));
  // The wait above stops at the first upload; this extra time lets a duplicate from the second OK
  // show up before the count is checked.
  RunReal(0.2f);
  auto sent = server.RequestsFor("UserConfig");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field("BGM"), "0");
  EXPECT_EQ(sent[0].Field("SFX"), "1");
  EXPECT_EQ(sent[0].Field("Attack"), "3");
  EXPECT_EQ(sent[0].Field("Skill"), "0");
}

TEST_F(PauseMenu, TheHudsButtonsOpenAndCloseThePause) {
  hud.ui->group->alpha = 1;
  Tap(hud.pause);
  EXPECT_EQ(hub->battleState, BattleState::MenuPause);
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  Engine::Button* ok = panel->transform()->Find("Frame/OK")->gameObject()->GetComponent<Engine::Button>();
  // Time scale is 0 here, so this also shows that the panel's buttons answer while game time
  // stands still.
  Tap(ok);
  EXPECT_EQ(hub->battleState, BattleState::Play);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_P(PauseExit, LeavesForTheMenuWithAVideoOnlyEverySecondGame) {
  data->countGame = GetParam().countGame;
  bool video = GetParam().video;
  OpenPause();
  panel->OnClick_Exit();
  EXPECT_TRUE(Logged("OnClick_Exit"));
  EXPECT_EQ(hub->battleState, BattleState::Lose) << "taps and the boss stop at once";
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  EXPECT_FALSE(Game::TimeScale::Paused());
  Application::Step(kFrame);
  // One frame after Exit, game 3 is already in the menu, while game 2 is still held back by its
  // video.
  EXPECT_EQ(InMenu(), !video) << "the video comes first";
  RunReal(1.5f);
  EXPECT_TRUE(InMenu());
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(Logged("Ads: Play skipable video"), video);
  EXPECT_EQ(server.RequestCount(), 0u) << "no defeat and no prize are reported";
}

INSTANTIATE_TEST_SUITE_P(EvenAndOddGames, PauseExit, testing::Values(ExitCase{2, true}, ExitCase{3, false}));

TEST_F(PauseMenu, ExitIsTakenOnceAndNothingElseWorksMeanwhile) {
  // An even count, so the video delays the menu and leaves a gap in which the further presses
  // below reach the panel.
  data->countGame = 4;
  OpenPause();
  panel->OnClick_BGM();
  panel->OnClick_Exit();
  Application::Step(kFrame);
  panel->OnClick_Exit();
  panel->OnClick_OK();
  panel->OnClick_Controller();
  EXPECT_EQ(hub->battleState, BattleState::Lose) << "OK does not resume a battle being left";
  EXPECT_FALSE(panel->uiPauseController->gameObject()->activeSelf());
  RunReal(2);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(CountLogged("Ads: Play skipable video"), 1);
  // The repeated Exit must be turned away before it logs anything.
  EXPECT_EQ(CountLogged("OnClick_Exit"), 1);
  EXPECT_EQ(save->volume_Bgm, 0) << "the switch stays as set";
  EXPECT_EQ(server.RequestCount(), 0u) << "no settings upload on the way out";
}
