// The menu's pop-ups: the common pop-up with its switches and its one upload per close, the
// statistics of the settings pop-up, the staff panel, the link button and the paged tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/ui/UiPause.h"
#include "engine/platform/Desktop.h"
#include "engine/ui/RectTransform.h"
#include "menus/MainMenu.h"
#include "menus/MenuFixture.h"
#include "menus/MenuPopup.h"
#include "menus/PopSetting.h"
#include "menus/PopStaff.h"
#include "menus/PopTutorial.h"
#include "services/settings/GameSettings.h"
#include "services/state/SaveData.h"

using namespace MenuTests;
using namespace Game::Menu;

namespace {

// Wires the menu, the settings pop-up with its statistics and staff panels, and the tutorial by
// hand. The menu's root stays inactive throughout; the pop-up and the tutorial start inactive, and
// each test opens what it needs.
class MenuPopupsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    data = Session(true);
    GameObject* root = GameObject::Create("Menu");
    root->SetActive(false);  // the menu's opening is not what these tests look at
    menu = root->AddComponent<Game::MainMenu>();
    // On an object of its own, so the blur is active although the menu's root is not.
    GameObject* blur = GameObject::Create("Blur");
    menu->uiBlur = blur->AddComponent<Game::UI::Blur>();

    GameObject* pop = GameObject::Create("PopSetting");
    // Switched off before the component is added, so that the pop-up opens only once its fields
    // are wired and a test activates it.
    pop->SetActive(false);
    popup = pop->AddComponent<MenuPopup>();
    popup->main = menu;
    popup->alpha = pop->AddComponent<AlphaGroup>();
    popup->bgm = GameObject::Create("BGM", pop->transform())->AddComponent<Engine::Image>();
    popup->sfx = GameObject::Create("SFX", pop->transform())->AddComponent<Engine::Image>();
    // Both switches share one pair of sprites. They are white, so the grey of a switch that is off
    // comes from the image's colour.
    popup->bgmOn = Engine::Sprite::Box("On", {10, 10}, Engine::Color::White());
    popup->bgmOff = Engine::Sprite::Box("Off", {10, 10}, Engine::Color::White());
    popup->sfxOn = popup->bgmOn;
    popup->sfxOff = popup->bgmOff;
    menu->popSetting = popup;

    // The statistics are an active child of the inactive pop-up, so they come up together with it
    // and read the session on each opening.
    GameObject* content = GameObject::Create("Content", pop->transform());
    setting = content->AddComponent<PopSetting>();
    // The list holds pointers to the fields, so the assignment reaches the members and not copies.
    for (auto* field : {&setting->playerId, &setting->bestTime, &setting->bestStage, &setting->myDeath,
                        &setting->worldDeath})
      *field = GameObject::Create("Text", content->transform())->AddComponent<Engine::Text>();
    GameObject* staffObject = GameObject::Create("Staff", pop->transform());
    staffObject->SetActive(false);
    staff = staffObject->AddComponent<PopStaff>();
    // Here popSetting is the statistics object, not the MenuPopup that the menu keeps under the
    // same name. The two panels are siblings, so one can hide while the other shows.
    staff->popSetting = content;
    setting->popStaff = staffObject;

    GameObject* tut = GameObject::Create("Tutorial");
    tut->SetActive(false);
    tutorial = tut->AddComponent<PopTutorial>();
    tutorial->main = menu;
    tutorial->group = tut->AddComponent<AlphaGroup>();
    // Pages rest under stay; the one sliding in hangs under move for the length of the turn and
    // then returns.
    tutorial->stay = GameObject::Create("Stay", tut->transform())->transform();
    tutorial->move = GameObject::Create("Move", tut->transform())->transform();
    for (int i = 0; i < 4; ++i) {
      GameObject* page = GameObject::Create("Page" + std::to_string(i), tutorial->stay.Get());
      // Pages slide by their anchored position, so each one needs a RectTransform.
      Engine::RectTransform::Of(page);
      // Only the first page and its caption start visible, matching an index of 0.
      page->SetActive(i == 0);
      tutorial->images.emplace_back(page->AddComponent<Engine::Image>());
      GameObject* dot = GameObject::Create("Dot", tut->transform());
      // Dots stand 100 apart, so the x of dotOn names the page: 100 is index 1 and 300 is index 3.
      dot->transform()->SetPosition({100.f * static_cast<float>(i), -50, 0});
      tutorial->dots.emplace_back(dot->AddComponent<Engine::Image>());
      GameObject* text = GameObject::Create("Desc", tut->transform());
      text->SetActive(i == 0);
      tutorial->desc.emplace_back(text->AddComponent<Engine::Text>());
    }
    tutorial->dotOn = GameObject::Create("DotOn", tut->transform())->AddComponent<Engine::Image>();
    menu->popTutorial = tutorial;
  }

  // Sets by hand the blur of 3 that the menu's settings button gives, then starts a 0.3 second
  // fade and returns at once. A test that needs the panel fully opaque steps 0.4 seconds
  // afterwards.
  void Open() {
    menu->uiBlur->blur = 3;
    popup->gameObject()->SetActive(true);
    popup->FadeIn(0.3f);
  }
  // An x of 0 is the resting place; a page entering from the right starts positive, one from the
  // left negative.
  Engine::Vec2 PagePosition(int i) const {
    return Engine::RectTransform::Of(tutorial->images[static_cast<size_t>(i)]->gameObject())->anchoredPosition();
  }

  GameData* data = nullptr;
  Game::MainMenu* menu = nullptr;
  MenuPopup* popup = nullptr;
  PopSetting* setting = nullptr;
  PopStaff* staff = nullptr;
  PopTutorial* tutorial = nullptr;
};

TEST_F(MenuPopupsTest, TheStatisticsShowTheRecordOrPlaceholders) {
  // 3725 seconds are 3600 + 2 * 60 + 5.
  EXPECT_EQ(PopSetting::BestTime(3725), "01h02m05s");
  EXPECT_EQ(PopSetting::BestTime(0), "00h00m00s");
  // 90125 seconds are 25 * 3600 + 125, and the hours do not wrap at 24.
  EXPECT_EQ(PopSetting::BestTime(90125), "25h02m05s") << "a day or more keeps its hours";

  // A marker text: the session already has the user u-1, yet the line must stay untouched while
  // there is no record.
  setting->playerId->text = "Player ID";
  Open();
  EXPECT_EQ(setting->bestTime->text, "--:--:--");
  EXPECT_EQ(setting->bestStage->text, "--");
  EXPECT_EQ(setting->myDeath->text, "you: 0");
  EXPECT_EQ(setting->worldDeath->text, "world: 0");
  EXPECT_EQ(setting->playerId->text, "Player ID") << "left as it was";

  // The texts are filled on opening, so the panel is switched off and opened again after each
  // change to the record.
  popup->gameObject()->SetActive(false);
  Game::PlayerSave save;
  save.BestTime = 3725;
  save.BestStage = 4;
  save.MyDeath = 12345;
  // The player's save and the world's record were both absent until now, which gave the
  // placeholders above.
  data->player.save = save;
  Game::BattleRecords world;
  // Larger than 32 bits can hold, so the total must stay 64 bits wide all the way into the text.
  world.WorldDeath = 9876543210LL;
  data->player.world = world;
  Open();
  EXPECT_EQ(setting->playerId->text, "Player ID : u-1");
  EXPECT_EQ(setting->bestTime->text, "01h02m05s");
  EXPECT_EQ(setting->bestStage->text, "Stage 4");
  EXPECT_EQ(setting->myDeath->text, "you: 12,345");
  EXPECT_EQ(setting->worldDeath->text, "world: 9,876,543,210");

  popup->gameObject()->SetActive(false);
  // A stage of 0 means none was reached and shows the placeholder even though a record exists.
  data->player.save->BestStage = 0;
  Open();
  EXPECT_EQ(setting->bestStage->text, "--");

  setting->OnClick_Staff();
  EXPECT_TRUE(staff->gameObject()->activeSelf());
  EXPECT_FALSE(setting->gameObject()->activeSelf());
  staff->OnClick_Close();
  EXPECT_TRUE(setting->gameObject()->activeSelf());
  EXPECT_FALSE(staff->gameObject()->activeSelf());
}

TEST_F(MenuPopupsTest, TheSwitchesWriteTheSettingsAtOnceAndShowGreyWhenOff) {
  auto* save = Game::SaveData::Share();
  // The pop-up takes its switches from the saved volumes, where 0 means off; the effects volume is
  // left alone and counts as on.
  save->volume_Bgm = 0;
  Open();
  // Outlasts the 0.3 second fade, so the colours below are read at full opacity.
  StepFor(0.4f);
  EXPECT_FALSE(popup->isBGM);
  EXPECT_TRUE(popup->isSFX);
  EXPECT_EQ(popup->bgm->sprite, popup->bgmOff);
  EXPECT_EQ(popup->bgm->color, (Engine::Color{0.585f, 0.585f, 0.585f, 0.785f})) << "through the pop-up's fade";
  EXPECT_EQ(popup->sfx->sprite, popup->sfxOn);

  // No frame is stepped between a press and its checks: the volume, the sprite and the colour must
  // change inside the call.
  popup->OnClick_BGM();
  EXPECT_EQ(save->volume_Bgm, 1.f);
  EXPECT_EQ(popup->bgm->sprite, popup->bgmOn);
  EXPECT_EQ(popup->bgm->color, Engine::Color::White());
  popup->OnClick_SFX();
  EXPECT_EQ(save->volume_Sfx, 0.f);
  EXPECT_EQ(popup->sfx->sprite, popup->sfxOff);
  EXPECT_EQ(popup->sfx->color, (Engine::Color{0.585f, 0.585f, 0.585f, 0.785f}));
  popup->OnClick_SFX();
  EXPECT_EQ(save->volume_Sfx, 1.f);

  // Reopened, the pop-up's fade keeps the grey switch at its own opacity.
  popup->OnClick_BGM();
  // Switched off directly, without the closing fade, so the check that follows is about the fade
  // of the next opening.
  popup->gameObject()->SetActive(false);
  Open();
  StepFor(0.4f);
  EXPECT_EQ(popup->bgm->color, (Engine::Color{0.585f, 0.585f, 0.585f, 0.785f}));
  EXPECT_TRUE(Logged("OnClick_BGM") && Logged("OnClick_SFX"));
}

TEST_F(MenuPopupsTest, EveryCloseFadesOutOnceAndUploadsTheSettingsOnce) {
  // The second round shows that a finished close leaves nothing behind that would block the next
  // close or its upload.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    server.ClearRequests();
    Open();
    StepFor(0.4f);
    EXPECT_FLOAT_EQ(popup->alpha->alpha, 1);
    popup->OnClick_Close();
    StepFor(0.1f);
    popup->OnClick_Close();  // during the fade: nothing more
    // The blur is already gone 0.1 seconds into the close, while the panel itself is still fading.
    EXPECT_EQ(menu->uiBlur->blur, 0.f);
    // About 0.2 seconds of the fade remain here, so the limit of 0.4 leaves room for uneven
    // frames.
    ASSERT_TRUE(StepUntil([&] { return !popup->gameObject()->activeSelf(); }, 0.4f)) << "gone after 0.3 s";
    EXPECT_FALSE(popup->isClosing);
    ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserConfig").size() == 1; }));
    // Gives the ignored second press time to show an upload of its own, if it had caused one.
    StepFor(0.2f);
    EXPECT_EQ(server.RequestsFor("UserConfig").size(), 1u);
  }
}

TEST_F(MenuPopupsTest, APopUpOpenedAgainWhileItsCloseFadesStaysOpen) {
  menu->OnClick_Setting();
  StepFor(0.4f);
  popup->OnClick_Close();
  StepFor(0.1f);
  menu->OnClick_Setting();  // 0.1 s into the close's fade
  EXPECT_EQ(menu->uiBlur->blur, 3.f);
  EXPECT_FALSE(popup->isClosing);
  // Longer than both the 0.2 seconds left of the abandoned close and the 0.3 seconds of the new
  // opening, so either one's end would have shown by now.
  StepFor(0.5f);
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the close's end must not switch it off";
  EXPECT_FLOAT_EQ(popup->alpha->alpha, 1);
  // And it closes again as usual, with its own upload.
  popup->OnClick_Close();
  ASSERT_TRUE(StepUntil([&] { return !popup->gameObject()->activeSelf(); }, 0.4f));
  // The interrupted close had its upload as well, and the list is not cleared in this test, so
  // this close makes it two.
  ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserConfig").size() == 2; }));
}

TEST_F(MenuPopupsTest, TheLinkOpensTheConfiguredAddressAndTheTutorialReplacesThePopUp) {
  std::vector<std::string> opened;
  // The hook records the command in place of starting a program and reports success.
  Engine::Desktop::SetSpawnHook([&](const std::vector<std::string>& argv) {
    opened = argv;
    return true;
  });
  Game::GameSettings settings = Game::Settings::Get();
  settings.socialUrl = "https://example.org/bossrush";
  Game::Settings::Set(settings);
  Open();
  popup->OnCick_Twitter();
  ASSERT_FALSE(opened.empty());
  // The address is the last argument; whatever comes before it is left unchecked.
  EXPECT_EQ(opened.back(), "https://example.org/bossrush");

  opened.clear();
  settings.socialUrl = "file:///etc/passwd";
  Game::Settings::Set(settings);
  popup->OnCick_Twitter();
  EXPECT_TRUE(opened.empty()) << "only web addresses are opened";
  // The hook refers to a local list, so it is taken off before that list goes out of scope.
  Engine::Desktop::SetSpawnHook({});

  // This way out differs from a close: the pop-up vanishes without a fade, the blur stays for the
  // tutorial, and no settings are uploaded.
  popup->OnClick_Tutorial();
  EXPECT_TRUE(tutorial->gameObject()->activeSelf());
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(menu->uiBlur->blur, 3.f) << "until the tutorial closes";
  // Time for a wrongly started upload to arrive before the count is taken.
  StepFor(0.2f);
  EXPECT_EQ(server.RequestsFor("UserConfig").size(), 0u);
}

TEST_F(MenuPopupsTest, TutorialPagesSlideInFromTheSideAndWrap) {
  tutorial->gameObject()->SetActive(true);
  tutorial->OnClick_Right();
  Frames(1);
  // One frame into the turn, the page is still close to its starting point at kSlideFrom.
  EXPECT_GT(PagePosition(1).x, 400) << "from the right";
  EXPECT_TRUE(tutorial->images[1]->transform()->parent() == tutorial->move.Get()) << "drawn on top";
  // The new caption fades in with the slide from its first frame; the old one fades 2.4 times
  // faster, gone at 1/2.4 of the turn.
  EXPECT_GT(tutorial->desc[1]->color.a, 0) << "the new caption is coming at once";
  EXPECT_GT(tutorial->desc[0]->color.a, 0) << "while the old one is still going";
  const float halfway = Engine::Time::time() + 0.15f;
  while (Engine::Time::time() < halfway) {
    // The progress is worked out from the page's place, not from the clock, so the check holds for
    // any frame length. At a quarter of the turn x is 0.75 * kSlideFrom, the new caption stands at
    // 0.25 and the old one at 1 - 0.6 = 0.4; from about 0.417 on the old one is held at 0.
    const float t = 1 - PagePosition(1).x / PopTutorial::kSlideFrom;  // the turn's progress
    EXPECT_NEAR(tutorial->desc[1]->color.a, t, 1e-4) << Engine::Time::time();
    EXPECT_NEAR(tutorial->desc[0]->color.a, std::max(0.f, 1 - 2.4f * t), 1e-4) << Engine::Time::time();
    Frames(1);
  }
  EXPECT_NEAR(PagePosition(1).x, 265, 40) << "halfway at half the slide";
  // Carries the turn past its end, where the page returns to stay, the old page and caption switch
  // off, and the dot arrives.
  StepFor(0.2f);
  EXPECT_EQ(tutorial->index, 1);
  EXPECT_EQ(PagePosition(1).x, 0);
  EXPECT_FALSE(tutorial->images[0]->gameObject()->activeSelf());
  EXPECT_FALSE(tutorial->desc[0]->gameObject()->activeSelf());
  EXPECT_TRUE(tutorial->desc[1]->gameObject()->activeSelf());
  EXPECT_EQ(tutorial->desc[1]->color, Engine::Color::White());
  EXPECT_NEAR(tutorial->dotOn->transform()->position().x, 100, 0.01);
  EXPECT_TRUE(tutorial->images[1]->transform()->parent() == tutorial->stay.Get());

  tutorial->OnClick_Left();
  // Pressed before the first turn has run a single frame, and it must still count: the index goes
  // from 1 to 0 and then wraps to 3.
  tutorial->OnClick_Left();  // from the first page to the last
  Frames(1);
  EXPECT_LT(PagePosition(3).x, -400) << "from the left";
  StepFor(0.4f);
  EXPECT_EQ(tutorial->index, 3);
  EXPECT_TRUE(tutorial->images[3]->gameObject()->activeSelf());
  EXPECT_NEAR(tutorial->dotOn->transform()->position().x, 300, 0.01);
}

TEST_F(MenuPopupsTest, TutorialCloseTurnsThePageUntilTheLastThenClosesAndClearsTheBlur) {
  menu->uiBlur->blur = 3;
  tutorial->gameObject()->SetActive(true);
  tutorial->OnClick_Close();
  // Slightly longer than one turn, so each press meets a page at rest.
  StepFor(0.35f);
  EXPECT_EQ(tutorial->index, 1) << "page 1 of 4 turns to page 2";
  EXPECT_TRUE(tutorial->gameObject()->activeSelf());
  tutorial->OnClick_Close();
  StepFor(0.35f);
  tutorial->OnClick_Close();
  StepFor(0.35f);
  // Three presses have turned the index from 0 to 3, the last of the four pages, and the blur has
  // stayed all the while.
  EXPECT_EQ(tutorial->index, 3);
  EXPECT_EQ(menu->uiBlur->blur, 3.f);
  tutorial->OnClick_Close();
  // No frame is stepped first: on the last page the press closes the panel and clears the blur at
  // once.
  EXPECT_FALSE(tutorial->gameObject()->activeSelf());
  EXPECT_EQ(menu->uiBlur->blur, 0.f);
}

}  // namespace
