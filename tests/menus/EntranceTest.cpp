// The title entrance: its timeline, the tutorial on a first game, the skip in each of its parts,
// the souls panels and the free-souls button.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Global.h"
#include "foundation/OnlySpear.h"
#include "menus/HeroShow.h"
#include "menus/MainEntrance.h"
#include "menus/MainMenu.h"
#include "menus/MenuFixture.h"
#include "menus/PopTutorial.h"
#include "menus/ReadLetter.h"
#include "menus/TitleButton.h"
#include "menus/TitleLogo.h"
#include "services/net/ServerTime.h"

using namespace MenuTests;
using namespace Game::Menu;

namespace {

// Builds a small title by hand, with three buttons and a tutorial without pages, and reads the
// results back from the live components. Build must come first in a test: the accessors go through
// the pointers it sets and check none of them.
class EntranceTest : public MenuTest {
 protected:
  /// The title, as the menu scene holds it; `online` decides the session.
  void Build(bool online, bool firstGame = false, bool expert = false) {
    data = Session(online);
    data->FirstGame = firstGame;
    data->player.isExpert = expert;
    // Replies sync the server clock too: the fake server keeps the same time.
    server.SetUtc("1700000000");
    ServerTime::Sync("1700000000");
    // Ten seconds before the clock set above, so the free-souls button is already due (1699999990
    // against 1700000000). A test that wants it held back overwrites this before the first frame.
    data->player.ads_Souls = 1700000000 - 10;

    GameObject* root = GameObject::Create("Menu");
    menu = root->AddComponent<Game::MainMenu>();
    menu->uiBlur = GameObject::Create("Blur")->AddComponent<Game::UI::Blur>();
    GameObject* tut = GameObject::Create("Tutorial");
    tut->SetActive(false);
    menu->popTutorial = tut->AddComponent<PopTutorial>();
    menu->popTutorial->main = menu;

    GameObject* title = GameObject::Create("Title");
    title->SetActive(false);  // wired before the entrance starts
    entrance = title->AddComponent<MainEntrance>();
    entrance->main = menu;
    entrance->caveLight = GameObject::Create("CaveLight", title->transform())->AddComponent<Engine::ParticleSystem>();
    entrance->caveLight2 = GameObject::Create("CaveLight2", title->transform())->AddComponent<Engine::ParticleSystem>();

    GameObject* heroObject = GameObject::Create("Hero", title->transform());
    hero = heroObject->AddComponent<HeroShow>();
    hero->posA = {-200, 0};
    hero->posB = {0, 0};
    hero->mask = GameObject::Create("Mask", heroObject->transform())->AddComponent<AlphaGroup>();
    GameObject* reader = GameObject::Create("ReadLetter", heroObject->transform());
    // The letter and the spear both start hidden, so whichever is active later was picked by the
    // entrance: the letter for a normal player, the spear for an expert.
    reader->SetActive(false);
    hero->readLetter = reader->AddComponent<ReadLetter>();
    GameObject* spear = GameObject::Create("Spear", heroObject->transform());
    spear->SetActive(false);
    hero->onlySpear = spear->AddComponent<OnlySpear>();
    entrance->heroShow = hero;

    GameObject* logoObject = GameObject::Create("Logo", title->transform());
    entrance->logo = Engine::RectTransform::Of(logoObject);
    logo = logoObject->AddComponent<TitleLogo>();
    logo->logo = logoObject->AddComponent<AlphaGroup>();
    logo->logo->alpha = 0;
    // Buttons go from x -600 to x 0, so a test can tell one still waiting (exactly -600) from one
    // sliding (between) and one that has arrived (exactly 0).
    for (int i = 0; i < 3; ++i) {
      GameObject* b = GameObject::Create("Button" + std::to_string(i), title->transform());
      auto* button = b->AddComponent<TitleButton>();
      button->trans = Engine::RectTransform::Of(b);
      button->alpha = b->AddComponent<AlphaGroup>();
      button->a = {-600, 0};
      button->b = {0, 0};
      button->Set(0);
      logo->buttons.emplace_back(button);
    }
    entrance->titleLogo = logo;
    GameObject* souls = GameObject::Create("PlayerSouls", title->transform());
    souls->SetActive(false);
    entrance->playerSouls = Engine::RectTransform::Of(souls);
    GameObject* free = GameObject::Create("FreeSouls", title->transform());
    free->AddComponent<Engine::Image>()->color = kFreeGreen;  // the button's own colour
    free->SetActive(false);
    entrance->adsSouls = Engine::RectTransform::Of(free);
    GameObject* expertButton = GameObject::Create("Expert", title->transform());
    expertButton->SetActive(false);
    entrance->btnExpert = expertButton;
    // Must stay the last step: the entrance starts once the title is active and needs its
    // references by then.
    title->SetActive(true);
  }
  // Three different channels, none of them 1: a fade that wrote white or one grey value over the
  // colour would show up in the comparison.
  static constexpr Engine::Color kFreeGreen{0.3f, 0.6f, 0.38f, 1};
  Engine::Color FreeColor() const { return entrance->adsSouls->GetComponent<Engine::Image>()->color; }
  float Light() const { return entrance->caveLight->transform()->localPosition().y; }
  float ButtonX(int i) const { return logo->buttons[static_cast<size_t>(i)]->trans->anchoredPosition().x; }
  bool SoulsShown() const { return entrance->playerSouls->gameObject()->activeSelf(); }
  bool FreeShown() const { return entrance->adsSouls->gameObject()->activeSelf(); }

  GameData* data = nullptr;
  Game::MainMenu* menu = nullptr;
  MainEntrance* entrance = nullptr;
  HeroShow* hero = nullptr;
  TitleLogo* logo = nullptr;
};

// The StepFor calls add up on one clock: 0.9 + 2.6 + 1.0 + 2.4 + 0.6 = 7.5 s. Changing one shifts
// the checks after it, so the seconds noted beside them must move too.
TEST_F(EntranceTest, TheTimelineRunsLightHeroLogoButtonsThenTheSoulsAndReady) {
  Build(true);
  Frames(1);
  EXPECT_TRUE(Logged("Menu, .isExpert:False"));
  EXPECT_FALSE(menu->ready);
  EXPECT_EQ(entrance->logo->transform()->localPosition().y, 370);
  StepFor(0.9f);
  EXPECT_EQ(Light(), 0) << "the climb starts at 1 s";
  EXPECT_FALSE(hero->readLetter->gameObject()->activeSelf());
  StepFor(2.6f);  // 3.5 s
  // 2.5 s into a climb of 4 units that takes 7 s: 4 * 2.5 / 7 is about 1.43.
  EXPECT_NEAR(Light(), 4 * 2.5f / 7, 0.1f);
  EXPECT_TRUE(hero->readLetter->gameObject()->activeSelf());
  EXPECT_FALSE(hero->onlySpear->gameObject()->activeSelf());
  EXPECT_NEAR(hero->mask->alpha, 1, 0.01f) << "the mask fades from 4 s";
  StepFor(1.0f);  // 4.5 s
  EXPECT_NEAR(hero->transform()->localPosition().x, -100, 10);
  StepFor(2.4f);  // 6.9 s
  EXPECT_FLOAT_EQ(logo->logo->alpha, 0) << "the logo comes at 7 s";
  EXPECT_FLOAT_EQ(hero->transform()->localPosition().x, 0);
  EXPECT_FALSE(Logged("EntrancePart2"));
  StepFor(0.6f);  // 7.5 s
  EXPECT_NEAR(logo->logo->alpha, 0.5f, 0.05f);
  ASSERT_TRUE(StepUntil([&] { return Logged("EntrancePart2"); }, 0.4f));
  EXPECT_NEAR(Engine::Time::time(), 7.8f, 0.05f);
  EXPECT_TRUE(Logged("EntrancePart3")) << "no tutorial after the first game";
  StepFor(0.05f);
  EXPECT_GT(ButtonX(0), -600);
  EXPECT_EQ(ButtonX(1), -600) << "0.1 s apart";
  StepFor(0.1f);
  EXPECT_GT(ButtonX(1), -600);
  EXPECT_FALSE(menu->ready);
  // Part 3 starts at 7.8 s and ready follows 1.1 s later, at 8.9 s. The steps since then have used
  // 0.15 s, so about 0.95 s of this limit is needed.
  ASSERT_TRUE(StepUntil([&] { return menu->ready; }, 1.5f));
  EXPECT_NEAR(Engine::Time::time(), 7.8f + 0.3f + 0.8f, 0.05f);
  EXPECT_TRUE(SoulsShown());
  StepFor(1.0f);
  EXPECT_EQ(entrance->playerSouls->anchoredPosition(), (Engine::Vec2{20, 0}));
  EXPECT_TRUE(FreeShown()) << "online, and the free-souls time has come";
  EXPECT_EQ(entrance->adsSouls->anchoredPosition(), (Engine::Vec2{-192, -136}));
  EXPECT_EQ(FreeColor(), kFreeGreen) << "the fade-in changes the alpha only";
  EXPECT_EQ(ButtonX(2), 0);
}

TEST_F(EntranceTest, AFirstGameShowsTheTutorialAndWaitsForItsClose) {
  Build(true, true);
  // Just past the 7.8 s at which part 2 starts, where a first game opens the tutorial instead of
  // going straight on to the buttons.
  StepFor(7.9f);
  PopTutorial* tutorial = menu->popTutorial.Get();
  ASSERT_TRUE(tutorial->gameObject()->activeSelf());
  EXPECT_FALSE(data->FirstGame) << "once";
  EXPECT_EQ(menu->uiBlur->blur, 3.f);
  entrance->Skip();  // ignored while the tutorial shows
  EXPECT_FALSE(Logged("Skip Entrance"));
  StepFor(3);
  EXPECT_FALSE(Logged("EntrancePart3"));
  tutorial->OnClick_Close();  // no pages: the last page
  EXPECT_FALSE(tutorial->gameObject()->activeSelf());
  StepFor(0.1f);
  EXPECT_TRUE(Logged("Viewed tutorial"));
  EXPECT_FALSE(Logged("EntrancePart3"));
  // A press in the pause before the buttons starts them at once.
  entrance->Skip();
  EXPECT_TRUE(Logged("EntrancePart3"));
  // From part 3 to ready takes 1.1 s, so a limit of 1.2 s leaves no room for what was left of the
  // pause.
  ASSERT_TRUE(StepUntil([&] { return menu->ready; }, 1.2f));
  // The press starts part 3 itself; the pause it cut short must not start it again when its time
  // runs out.
  EXPECT_EQ(LoggedCount("EntrancePart3"), 1);
}

TEST_F(EntranceTest, APressEarlySkipsToTheButtonsAndAPressDuringThemToTheEnd) {
  Build(false);
  // At 2 s the light has climbed for only one second, and neither the mask nor the logo has begun
  // to fade, so the end values below can only come from the skip.
  StepFor(2);
  entrance->Skip();
  EXPECT_TRUE(Logged("Skip Entrance"));
  EXPECT_EQ(Light(), 4);
  EXPECT_EQ(hero->transform()->localPosition().x, 0) << "at its end place";
  EXPECT_EQ(hero->mask->alpha, 0) << "unmasked";
  EXPECT_EQ(logo->logo->alpha, 1);
  EXPECT_TRUE(Logged("EntrancePart2") && Logged("EntrancePart3")) << "the buttons start at once";
  // Buttons start 0.1 s apart, so at 0.15 s the second is moving and the third, due at 0.2 s, is
  // not.
  StepFor(0.15f);
  EXPECT_GT(ButtonX(1), -600);
  EXPECT_LT(ButtonX(2), 0);
  EXPECT_FALSE(menu->ready);
  entrance->Skip();  // while they slide
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ButtonX(i), 0) << i;
  EXPECT_TRUE(menu->ready);
  EXPECT_TRUE(SoulsShown());
  entrance->Skip();
  EXPECT_EQ(LoggedCount("Skip Entrance"), 2) << "ignored once ready";
  // Online the free-souls button is out within a second of ready, so the same wait here shows that
  // it is held back, not just late.
  StepFor(1);
  EXPECT_FALSE(FreeShown()) << "offline";
  EXPECT_EQ(LoggedCount("EntrancePart3"), 1);
}

TEST_F(EntranceTest, TheFreeSoulsButtonWaitsForItsTimeAndAnExpertSeesTheSpearAndTheExpertRun) {
  Build(true, false, true);
  data->player.ads_Souls = ServerTime::Now() + 3600;
  Frames(1);
  EXPECT_TRUE(Logged("Menu, .isExpert:True"));
  EXPECT_TRUE(entrance->btnExpert->activeSelf());
  const Engine::Color light = entrance->caveLight2->main.startColor;
  EXPECT_EQ(light.r, 1);
  EXPECT_LE(light.g, 0.86f);
  EXPECT_GE(light.g, 0.52f);
  StepFor(1.5f);
  EXPECT_TRUE(hero->onlySpear->gameObject()->activeSelf());
  EXPECT_FALSE(hero->readLetter->gameObject()->activeSelf());
  // Two presses: the first ends the timeline and starts the buttons, the second puts the buttons
  // at their end places, which makes the menu ready.
  entrance->Skip();
  entrance->Skip();
  StepFor(2);
  EXPECT_TRUE(menu->ready);
  EXPECT_FALSE(FreeShown()) << "an hour before its time";

  // After a grant the button slides away, on the persistent runner.
  entrance->adsSouls->gameObject()->SetActive(true);
  Coro::Run(entrance->SoulsOut());
  StepFor(0.4f);
  EXPECT_EQ(entrance->adsSouls->anchoredPosition(), (Engine::Vec2{200, -136}));
  // Only the alpha may reach 0; the button's own green stays, so a later fade-in can bring back
  // the same colour.
  EXPECT_EQ(FreeColor(), (Engine::Color{kFreeGreen.r, kFreeGreen.g, kFreeGreen.b, 0}));
}

}  // namespace
