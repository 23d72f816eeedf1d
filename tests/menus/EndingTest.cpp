// The ending scene as the game builds it: its timeline, the credits, the skip, the landscape's
// small pieces, and the result panel against the fake game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/ending/EndingScene.h"
#include "engine/render/Animator.h"
#include "menus/MainMenu.h"
#include "menus/ending/EndingResult.h"
#include "menus/ending/FlowerInWind.h"
#include "menus/ending/Hero.h"
#include "menus/ending/PlayEnd.h"
#include "menus/ending/SkyCloud.h"
#include "services/state/BalanceTables.h"
#include "tests/menus/MenuFixture.h"

using namespace MenuTests;
using Game::BattleStage;
using Game::Ending::EndingResult;
using Game::Ending::PlayEnd;

namespace {

constexpr float kStart = 5;                          // WaitToStart
constexpr float kBlackEnd = kStart + 0.75f + 10 + Content::kEndingWaitForNextScene + 1.5f;
// Each tween and wait of a chain takes up a frame of its own: a few frames of slack.
constexpr float kSlack = 0.15f;

class EndingTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Engine::SceneManager::Register(Content::kEndingScenePath, &Content::BuildEndingScene);
    Engine::SceneManager::Register(PlayEnd::kMenuScene, [] { GameObject::Create("Stand-in"); });
  }

  /// A session that won stage E in a run with `souls` souls, then the ending scene.
  PlayEnd* Ending(bool online, bool expert = false, int souls = 2500) {
    data = Session(online);
    data->ExpertMode = expert;
    data->lastSouls = souls;
    data->nextStage = BattleStage::F;  // the win of stage E moved it on
    data->battleFinish = 6;
    Engine::SceneManager::LoadScene(Content::kEndingScenePath);
    Frames(1);
    end = GameObject::FindObjectOfType<PlayEnd>();
    result = GameObject::FindObjectOfType<EndingResult>(true);
    return end;
  }
  /// Steps until `seconds` of game time have passed since the scene started.
  void At(float seconds) {
    while (Engine::Time::time() - begun < seconds - 1e-4f) Engine::Application::Step();
  }
  static void Press() {
    Engine::Input::QueuePointerDown({540, 960});
    Frames(1);
    Engine::Input::QueuePointerUp({540, 960});
    Frames(1);
  }
  /// Which credit line is on show ("" for none).
  std::string LineShown() const {
    std::string shown;
    for (auto* line : {end->subOrvo.Get(), end->subDunek.Get(), end->subSound.Get(), end->subGameover.Get(),
                       end->subChallenge.Get()})
      if (line && line->activeSelf()) shown += line->name();
    return shown;
  }
  float BlackAlpha() const { return end->black->color.a; }
  float GroundY() const { return end->ground->anchoredPosition().y; }

  /// The scene starts on the frame after the one that built it.
  void Begin() { begun = Engine::Time::time() + Engine::Time::deltaTime(); }

  GameData* data = nullptr;
  PlayEnd* end = nullptr;
  EndingResult* result = nullptr;
  float begun = 0;
};

}  // namespace

TEST_F(EndingTest, TheLandscapeRisesAfterFiveSecondsAndTheMaskSweepsUpBeforeTheBlackEnd) {
  ASSERT_TRUE(Ending(false));
  Begin();
  EXPECT_FLOAT_EQ(BlackAlpha(), 1);
  At(kStart - 0.05f);
  EXPECT_FLOAT_EQ(BlackAlpha(), 1);  // nothing moves for five seconds
  At(kStart + 0.75f / 2);
  EXPECT_NEAR(BlackAlpha(), 0.5f, kSlack / 0.75f);
  EXPECT_FLOAT_EQ(GroundY(), -300);
  EXPECT_TRUE(end->sceneNormal->activeSelf());
  EXPECT_FALSE(end->sceneExpert->activeSelf());
  At(kStart + 0.75f + 5);
  EXPECT_NEAR(GroundY(), -150, 5);
  At(kStart + 0.75f + 10 + kSlack);
  EXPECT_FLOAT_EQ(GroundY(), 0);
  EXPECT_FLOAT_EQ(BlackAlpha(), 0);
  EXPECT_FLOAT_EQ(end->fadeMask->anchoredPosition().y, -1000);
  At(kBlackEnd - 0.75f);
  EXPECT_NEAR(end->fadeMask->anchoredPosition().y, -1000 + 1300 * 0.5f, 1300 * kSlack / 1.5f);
  EXPECT_FALSE(end->goBlack);
  At(kBlackEnd + kSlack);
  EXPECT_TRUE(end->goBlack);
  EXPECT_NEAR(end->fadeMask->anchoredPosition().y, 300, 1e-3);
  At(kBlackEnd + 1 + kSlack);
  EXPECT_FLOAT_EQ(BlackAlpha(), 1);
  EXPECT_FALSE(result->gameObject()->activeSelf());
  At(kBlackEnd + 2 + kSlack);
  EXPECT_TRUE(result->gameObject()->activeSelf());  // a second after the screen is black
}

TEST_F(EndingTest, CreditLinesFollowOneAnotherAndTheExpertRunHasOneLess) {
  struct Moment {
    float at;  // seconds into the credits
    const char* normal;
    const char* expert;
  } moments[] = {
      {1.5f, "", ""},
      {3, "Orvo", "Orvo"},
      {9.4f, "Orvo", "Orvo"},
      {10, "Dunek", "Dunek"},
      {17.5f, "Sound", "Sound"},
      {25, "Gameover", "Gameover"},
      {31.5f, "Gameover", "Gameover"},
  };
  for (bool expert : {false, true}) {
    SCOPED_TRACE(expert ? "expert" : "normal");
    Engine::Application::Reset();
    ASSERT_TRUE(Ending(false, expert));
    Begin();
    for (const Moment& m : moments) {
      At(kStart + m.at);
      EXPECT_EQ(LineShown(), expert ? m.expert : m.normal) << m.at;
    }
    EXPECT_EQ(end->sceneExpert->activeSelf(), expert);
    EXPECT_EQ(end->sceneNormal->activeSelf(), !expert);
    // The last line fades in over a second while it slides up from 20 below; the expert run holds
    // its fourth line.
    At(kStart + 32.5f);
    EXPECT_EQ(LineShown(), expert ? "Gameover" : "Challenge");
    if (!expert) {
      EXPECT_NEAR(end->subTitles->alpha, 0.5f, kSlack);
      EXPECT_NEAR(end->subMover->localPosition().y, -10, 20 * kSlack);
    }
    At(kStart + 33 + kSlack);
    EXPECT_NEAR(end->subTitles->alpha, 1, 1e-3);
    EXPECT_FLOAT_EQ(end->subMover->localPosition().y, 0);
  }
}

TEST_F(EndingTest, ATapSkipsOnlyOnceTheSecondLineHasFaded) {
  ASSERT_TRUE(Ending(false));
  Begin();
  At(kStart + 12);  // the second line is on show
  Press();
  EXPECT_FALSE(end->goBlack);
  EXPECT_FALSE(end->skipEnable);
  At(kStart + 16.6f);
  EXPECT_TRUE(end->skipEnable);
  float ground = GroundY();
  Press();
  EXPECT_TRUE(end->goBlack);
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(GroundY(), ground);  // the rise stopped where it was
  StepFor(0.6f);
  EXPECT_FLOAT_EQ(BlackAlpha(), 1);
  EXPECT_NEAR(end->subTitles->alpha, 0, 1e-3);
  Press();  // a second tap does nothing more
  EXPECT_TRUE(StepUntil([&] { return result->gameObject()->activeSelf(); }, 1.5f));
}

TEST_F(EndingTest, WithoutTheResultTheMenuLoadsTwoSecondsAfterBlack) {
  ASSERT_TRUE(Ending(false));
  end->hasResult = false;
  Begin();
  At(kBlackEnd + 1 + kSlack);
  EXPECT_FLOAT_EQ(BlackAlpha(), 1);
  scenes.clear();
  At(kBlackEnd + 2.9f);
  EXPECT_TRUE(scenes.empty());
  At(kBlackEnd + 3 + kSlack);
  EXPECT_EQ(scenes, std::vector<std::string>{PlayEnd::kMenuScene});
}

TEST_F(EndingTest, FlowersBendAndComeBackWithinAGust) {
  GameObject* go = GameObject::Create("Flower");
  auto* image = go->AddComponent<Engine::Image>();
  auto* flower = go->AddComponent<Game::Ending::FlowerInWind>();
  flower->image = image;
  for (int i = 0; i < 5; ++i) flower->sprites.push_back(Engine::Sprite::Box(std::to_string(i), {1, 1}, {1, 1, 1, 1}));
  flower->restMin = flower->restMax = 10;
  Frames(1);
  float now = Engine::Time::time();
  EXPECT_NEAR(flower->s, now - Engine::Time::deltaTime() + 10, 0.02f);
  // A gust of 1.2 s starting now: picture index = t x 4 rounded half to even.
  flower->s = now;
  flower->e = now + 1.2f;
  struct { float share; int index; } cases[] = {
      {0.0625f, 0},  // t 0.125: 0.5 halves to 0
      {0.1875f, 2},  // t 0.375: 1.5 halves to 2
      {0.3125f, 2},  // t 0.625: 2.5 halves to 2
      {0.5f, 4},     // the middle of the gust: fully bent
      {0.97f, 0},    // nearly back
  };
  for (auto& c : cases) {
    while (Engine::Time::time() < now + c.share * 1.2f - 1e-4f) Engine::Application::Step(0.001f);
    EXPECT_EQ(flower->f, c.index) << c.share;
    EXPECT_EQ(image->sprite, flower->sprites[static_cast<size_t>(c.index)]);
  }
}

TEST_F(EndingTest, TheHeroCatchesTheWindOnItsTimer) {
  GameObject* go = GameObject::Create("Hero");
  auto clip = Engine::AnimationClip::Create("Idle", 1, true);
  auto wind = Engine::AnimationClip::Create("Wind", 0.1f, false);
  auto controller = Engine::AnimatorController::Create("Hero");
  controller->AddTrigger("HasWind").AddState("Idle", clip).AddState("Wind", wind);
  controller->AddTransition("Idle", {"Wind", {{Engine::AnimatorConditionMode::If, "HasWind"}}});
  controller->AddTransition("Wind", {"Idle", {}, true, 1});
  auto* animator = go->AddComponent<Engine::Animator>();
  animator->SetController(controller);
  auto* hero = go->AddComponent<Ending::Hero>();
  hero->animator = animator;
  hero->animateSec = 1;
  hero->windA = hero->windB = 0.5f;
  std::vector<float> winds;
  for (int i = 0; i < 300; ++i) {
    Engine::Application::Step(0.01f);
    if (animator->GetCurrentAnimatorStateInfo().IsName("Wind") && (winds.empty() || Engine::Time::time() - winds.back() > 0.5f))
      winds.push_back(Engine::Time::time());
  }
  ASSERT_EQ(winds.size(), 2u);  // at once, then 1.5 s later
  EXPECT_NEAR(winds[1] - winds[0], 1.5f, 0.03f);
}

TEST_F(EndingTest, CloudsFillTheirStripThenDriftInSteps) {
  GameObject* strip = GameObject::Create("Clouds");
  GameObject* first = GameObject::Create("Cloud", strip->transform());
  Engine::RectTransform::Of(first)->SetSizeDelta({100, 40});
  auto* clouds = strip->AddComponent<Ending::SkyCloud>();
  clouds->first = first->AddComponent<Engine::Image>();
  clouds->width = 1000;
  clouds->scaleMin = clouds->scaleMax = 2;
  clouds->offsetMin = clouds->offsetMax = 1;  // each copy takes 200
  clouds->yMin = clouds->yMax = 7;
  clouds->moveEvery = 0.5f;
  clouds->moveStep = -10;
  Frames(1);
  EXPECT_FALSE(first->activeSelf());
  ASSERT_EQ(strip->transform()->childCount(), 6);  // the hidden original and five copies
  Engine::Transform* last = strip->transform()->GetChild(5);
  EXPECT_EQ(last->localPosition(), (Engine::Vec3{800, 7, 0}));
  EXPECT_EQ(last->localScale(), (Engine::Vec3{2, 2, 1}));
  StepFor(1.02f);
  EXPECT_FLOAT_EQ(strip->transform()->localPosition().x, -20);  // two steps

  // A cloud of no width cannot fill a strip: one copy, and the start goes on.
  GameObject* other = GameObject::Create("Flat");
  GameObject* flat = GameObject::Create("Cloud", other->transform());
  Engine::RectTransform::Of(flat)->SetSizeDelta({0, 40});
  auto* none = other->AddComponent<Ending::SkyCloud>();
  none->first = flat->AddComponent<Engine::Image>();
  none->width = 1000;
  Frames(1);
  EXPECT_EQ(other->transform()->childCount(), 2);
}

// ---- the result panel ----

TEST_F(EndingTest, ResultCountsTheRunsSoulsThenThePrizeTheServerGrants) {
  struct Case {
    bool ads;
    int soulGot;
  } cases[] = {
      {false, 2500},  // equal to the run's souls: no second count-up
      {true, 5000},   // the video watched: counts on from 2500
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ads ? "bonus" : "exit");
    Engine::Application::Reset();
    server.ClearRequests();
    server.Reply("BattlePrize", server.Accepted(R"("SoulGot":)" + std::to_string(c.soulGot)));
    ASSERT_TRUE(Ending(true));
    end->StopAllCoroutines();  // the panel alone
    result->gameObject()->SetActive(true);
    Engine::Handle<Engine::Text> counter = result->counter;
    float start = Engine::Time::time();
    auto* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    Engine::RoutineHandle show = runner->StartCoroutine(result->Show());
    StepFor(0.75f);
    EXPECT_NEAR(result->Title->alpha, 0.5f, 0.03f);
    EXPECT_NEAR(result->congratulation->transform()->localPosition().y, 142, 2);
    // The count-up starts at 1.5 + 0.5 + 0.35 s and runs 1000 souls a second.
    while (Engine::Time::time() - start < 2.35f + 1.25f) Engine::Application::Step();
    EXPECT_NEAR(std::stoi(counter->text.substr(2)), 1250, 1000 * kSlack);
    while (Engine::Time::time() - start < 2.35f + 2.5f + kSlack) Engine::Application::Step();
    EXPECT_EQ(counter->text, "x 2500");
    result->OnClick_Exit();  // too early: the buttons are not offered yet
    EXPECT_FALSE(result->goNext);
    StepFor(1.1f);
    ASSERT_TRUE(result->buttons->gameObject()->activeSelf());
    if (c.ads) result->OnClick_Ads();
    else result->OnClick_Exit();
    result->OnClick_Ads();  // a second press changes nothing
    EXPECT_EQ(result->goAds, c.ads);
    ASSERT_TRUE(Pump([&] { return !show.IsRunning(); }));
    auto prizes = server.RequestsFor("BattlePrize");
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0].Field("Stage").value_or(""), "5");
    const auto& markers = Game::Settings::Get().server;
    EXPECT_EQ(prizes[0].Field("Bonus").value_or(""), c.ads ? markers.prizeWatched : markers.prizeNotWatched);
    EXPECT_EQ(data->nextStage, BattleStage::F);
    EXPECT_EQ(counter->text, "x " + std::to_string(c.soulGot));
    EXPECT_NEAR(result->buttons->alpha, 0, 1e-3);
  }
}

TEST_F(EndingTest, TheResultsNumberStandsBesideItsSoulAndThePairIsCentred) {
  ASSERT_TRUE(Ending(true));
  result->gameObject()->SetActive(true);
  Frames(1);
  auto span = [](Engine::Transform* t) {
    Engine::Vec3 corners[4];
    Engine::RectTransform::Of(t->gameObject())->GetWorldCorners(corners);
    return std::pair{corners[0].x, corners[2].x};
  };
  Engine::Transform* soul = result->souls->transform()->Find("Soul");
  ASSERT_NE(soul, nullptr);
  const auto [soulLeft, soulRight] = span(soul);
  const auto [numberLeft, numberRight] = span(result->counter->transform());
  const auto [bannerLeft, bannerRight] = span(result->congratulation->transform());
  EXPECT_EQ(result->counter->alignment, Engine::TextAnchor::MiddleLeft) << "the number starts at its left edge";
  EXPECT_GE(numberLeft, soulRight + 10) << "the soul must not cover the number";
  EXPECT_NEAR((soulLeft + numberRight) / 2, (bannerLeft + bannerRight) / 2, 1) << "centred under the banner";
}

TEST_F(EndingTest, ResultOfflineOrWithoutAWonRunPostsNothing) {
  struct Case {
    bool online;
    int battleFinish;
  } cases[] = {{false, 6}, {true, 0}};  // offline; the menu's test entry without a won run
  for (const Case& c : cases) {
    Engine::Application::Reset();
    server.ClearRequests();
    ASSERT_TRUE(Ending(c.online));
    data->battleFinish = c.battleFinish;
    data->nextStage = BattleStage::A;
    end->StopAllCoroutines();
    result->gameObject()->SetActive(true);
    auto* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    Engine::RoutineHandle show = runner->StartCoroutine(result->Show());
    ASSERT_TRUE(StepUntil([&] { return result->buttons->gameObject()->activeSelf() && result->buttons->alpha >= 1; }, 8));
    StepFor(0.1f);
    result->OnClick_Ads();
    ASSERT_TRUE(Pump([&] { return !show.IsRunning(); }));
    EXPECT_TRUE(server.RequestsFor("BattlePrize").empty());
    EXPECT_FALSE(Engine::AdService::Video());
    EXPECT_EQ(data->nextStage, BattleStage::F);  // the run is over either way
  }
}

TEST_F(EndingTest, AFailedPrizeClosesThePanelWithoutASecondCount) {
  server.Reply("BattlePrize", "{}", 500);
  ASSERT_TRUE(Ending(true));
  end->StopAllCoroutines();
  result->gameObject()->SetActive(true);
  auto* runner = GameObject::Create("Runner")->AddComponent<Runner>();
  Engine::RoutineHandle show = runner->StartCoroutine(result->Show());
  ASSERT_TRUE(StepUntil([&] { return result->buttons->gameObject()->activeSelf() && result->buttons->alpha >= 1; }, 8));
  StepFor(0.1f);
  result->OnClick_Exit();
  ASSERT_TRUE(Pump([&] { return !show.IsRunning(); }));
  EXPECT_EQ(server.RequestsFor("BattlePrize").size(), 1u);
  EXPECT_EQ(result->counter->text, "x 2500");
  EXPECT_EQ(data->nextStage, BattleStage::F);
}

TEST_F(EndingTest, ResultCountsKeepTheirPaceForEveryRealTotalAndShowOthersAtOnce) {
  const int top = std::numeric_limits<int>::max();
  const int bottom = std::numeric_limits<int>::min();
  const int bound = static_cast<int>(Game::kMostSoulsRolled);
  struct Case {
    int run;      // the run's souls (the server's SoulSumGot)
    int soulGot;  // the prize's SoulGot
    float first, second;  // how long each count-up lasts
  } cases[] = {
      {20000, 50196, 20, 30.196f},             // the largest real total, the bonus video's prize
      {1000, 1000 + bound, 1, bound / 1000.f},  // a span right at the bound still keeps the pace
      {1000, 1001 + bound, 1, 0},              // one beyond: the prize at once
      {top, top, 0, 0},                        // some 24.8 days at that pace
      {12, top, 0.012f, 0},
      {bottom, 12, 0, 0},                      // a span wider than int
      {bottom, top, 0, 0},
  };
  auto shown = [&] { return std::stoll(result->counter->text.substr(2)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.run) + " then " + std::to_string(c.soulGot));
    Engine::Application::Reset();
    server.Reply("BattlePrize", server.Accepted(R"("SoulGot":)" + std::to_string(c.soulGot)));
    ASSERT_TRUE(Ending(true, false, c.run));
    Frames(1);                 // the ending starts its timeline on its first frame
    end->StopAllCoroutines();  // and the panel is shown alone, for longer than that timeline lasts
    result->gameObject()->SetActive(true);
    auto* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    const float start = Engine::Time::time();
    Engine::RoutineHandle show = runner->StartCoroutine(result->Show());
    // Title 1.5 s, 0.5 s, 0.35 s, the count, 0.5 s, the buttons' fade 0.5 s. Through the count the
    // number keeps to 1000 souls a second to its end.
    const float counting = start + 2.35f;
    ASSERT_TRUE(StepUntil([&] { return Engine::Time::time() >= counting; }, 3));
    if (c.run > 0 && c.first > 0) {
      while (Engine::Time::time() < counting + c.first - kSlack) {
        EXPECT_NEAR(shown(), 1000 * (Engine::Time::time() - counting), 1000 * kSlack) << Engine::Time::time();
        StepFor(0.25f);
      }
    }
    ASSERT_TRUE(StepUntil([&] { return result->buttons->gameObject()->activeSelf() && result->buttons->alpha >= 1; },
                          1 + c.first + 2 * kSlack));
    EXPECT_NEAR(Engine::Time::time() - start, 3.35f + c.first, kSlack);
    EXPECT_EQ(result->counter->text, "x " + std::to_string(c.run));
    StepFor(0.1f);  // the buttons take presses from the frame after their fade
    result->OnClick_Exit();

    // The second count runs from the frame the number first moves to the one it reaches the prize.
    float moved = -1, reached = -1;
    const long long prize = std::max(c.run, c.soulGot);
    auto watch = [&] {
      if (moved < 0 && shown() != c.run) moved = Engine::Time::time();
      if (moved >= 0 && shown() != prize) {
        EXPECT_NEAR(shown() - c.run, 1000 * (Engine::Time::time() - moved), 1000 * kSlack);
      }
      if (reached < 0 && shown() == prize) reached = Engine::Time::time();
      return !show.IsRunning();
    };
    // Until the server's reply is in, frames take no game time; then game time alone.
    ASSERT_TRUE(PumpAnsweringAtOnce([&] { return watch() || moved >= 0; }));
    ASSERT_TRUE(StepUntil(watch, c.second + 0.5f + 2 * kSlack)) << "the count, then the buttons' fade";
    EXPECT_EQ(result->counter->text, "x " + std::to_string(prize));
    if (c.soulGot > c.run) {
      EXPECT_NEAR(reached - moved, c.second, kSlack);
    }
  }
}

TEST_F(EndingTest, TheWholeEndingReachesTheMenu) {
  ASSERT_TRUE(Ending(false));
  Begin();
  ASSERT_TRUE(StepUntil([&] { return result->buttons->gameObject()->activeSelf() && result->buttons->alpha >= 1; },
                        kBlackEnd + 12));
  StepFor(kSlack);
  result->OnClick_Exit();
  EXPECT_TRUE(StepUntil([&] { return !scenes.empty() && scenes.back() == PlayEnd::kMenuScene; }, 3));
}
