// The battle HUD's widgets: hit-point and mana pips, the skill button, the souls counter, the
// rolling souls number, the blur, the button anchors, the fade and the shake.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "battle/HudFixture.h"
#include "battle/ui/SoulCountor.h"
#include "battle/ui/UiSkill.h"
#include "content/menu/MenuArt.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Global.h"
#include "foundation/Shake.h"

using namespace HudTests;
using Engine::Application;
using Game::StageUI;
using Game::UI::HeroHp;
using Game::UI::HeroMp;
using Placement = Game::StageUI::Placement;

namespace {

// Checks each HUD widget by setting its fields directly, calling its methods, then stepping frames
// and reading back what is shown. A test gets its widgets either from the content's HUD through
// BattleHud(), which also makes the hub, or from a bare object built by the helpers here. Timing
// checks run the clock to a point inside an animation and to one just past its end. Expected
// values are mostly exact, so a widget has to land on its target and not merely come close.
class HudWidgets : public HudFixture {
 protected:
  // HeroHp holds wrappers around the pips, and the drawn image hangs off each wrapper. The
  // colour's alpha, read by Lit, and the fade alpha, read by Fade, are separate values: a pip can
  // be lit and still be faded out.
  static Engine::Image* Pip(const HeroHp* hp, int i) { return hp->images[static_cast<size_t>(i)]->image.Get(); }
  static bool Lit(const HeroHp* hp, int i) { return Pip(hp, i)->color.a == 1; }
  static float Fade(const HeroHp* hp, int i) { return hp->images[static_cast<size_t>(i)]->Alpha(); }

  /// A bare widget with its text, as a menu would hold one.
  static Game::UI::SoulCountor* Counter() {
    Engine::GameObject* go = Engine::GameObject::Create("Souls");
    auto* counter = go->AddComponent<Game::UI::SoulCountor>();
    // RollSouls writes into this text, so it is set before any roll starts. Being on the same
    // object, its transform is also the one that pulses.
    counter->soul = go->AddComponent<Engine::Text>();
    return counter;
  }

  /// A bare blur with its own material template.
  static Game::UI::Blur* BareBlur(float speed) {
    Engine::GameObject* go = Engine::GameObject::Create("Blur");
    // The object stays inactive until image, template and speed are set, so the widget first
    // becomes active with its fields in place.
    go->SetActive(false);
    auto* image = go->AddComponent<Engine::Image>();
    auto* blur = go->AddComponent<Game::UI::Blur>();
    blur->image = image;
    blur->blurMat = std::make_shared<Engine::Material>("Blur");
    // The field blur is the target strength; current is the strength shown, which moves towards
    // it.
    blur->blur = 0;
    blur->speed = speed;
    go->SetActive(true);
    return blur;
  }
  // Reads the material on the image, not the template in blurMat, so it gives the strength
  // actually drawn.
  static float Size(const Game::UI::Blur* blur) { return blur->image->material->GetFloat("_Size"); }
};

}  // namespace

// ---- hit points ----

TEST_F(HudWidgets, HitPointsSetLightsNoMoreThanTheMaximumAndTellsGameData) {
  HeroHp* hp = BattleHud()->heroHp.Get();
  // The HUD is built with 12 pips, so a maximum of 6 must switch the upper six objects off, and
  // Set(20) must be cut to 6.
  hp->max = 6;
  hp->Init();
  EXPECT_EQ(hp->Set(20), 6);
  EXPECT_EQ(data->currentHp, 6);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hp->images[static_cast<size_t>(i)]->gameObject()->activeSelf(), i < 6);
    if (i < 6) {
      EXPECT_TRUE(Lit(hp, i));
    }
  }

  hp->images[4]->Lost();  // a fade under way is cut short by Set
  Application::Step(kFrame);
  EXPECT_EQ(hp->Set(2), 2);
  EXPECT_EQ(data->currentHp, 2);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Lit(hp, i), i < 2);
    EXPECT_EQ(Fade(hp, i), 1) << "the fade alpha is back to 1 at once";
  }
  // The wait outlasts the half-second fade that Lost() began on pip 4. Had Set left that fade
  // running, the alpha would have reached 0 by now.
  RunGameTime(0.6f);
  EXPECT_EQ(Fade(hp, 4), 1);
}

TEST_F(HudWidgets, LostPutsOutTheTopPipsAndShakesTheHudOnlyAboveZero) {
  StageUI* ui = BattleHud();
  HeroHp* hp = ui->heroHp.Get();
  hp->max = 3;
  hp->Init();
  hp->Set(3);

  // Going from 3 to 1 puts out pips 2 and 1 and leaves pip 0, as the fade checks below confirm.
  EXPECT_EQ(hp->Lost(2), 1);
  EXPECT_EQ(data->currentHp, 1);
  EXPECT_TRUE(ui->shake->enabled());
  RunGameTime(0.25f);
  EXPECT_GT(Fade(hp, 2), 0);
  EXPECT_LT(Fade(hp, 2), 1) << "fading over half a second of game time";
  // Now 0.55 s after the loss, so both the pips' fade and the shake, each half a second long, must
  // have ended.
  RunGameTime(0.3f);
  EXPECT_EQ(Fade(hp, 2), 0);
  EXPECT_EQ(Fade(hp, 1), 0);
  EXPECT_EQ(Fade(hp, 0), 1);
  EXPECT_FALSE(ui->shake->enabled());

  EXPECT_EQ(hp->Lost(5), 0) << "never below 0";
  // Lets whatever Lost(5) started run out, so the checks after Lost(1) see the effect of that call
  // alone.
  RunGameTime(0.6f);
  EXPECT_EQ(hp->Lost(1), 0);
  EXPECT_FALSE(ui->shake->enabled()) << "no shake at 0 hit points";
  EXPECT_FALSE(ui->coShake.IsRunning());

  // From 0, healing 5 would give 5, which is cut to the maximum of 3.
  EXPECT_EQ(hp->Heal(5), 3) << "never above the maximum";
  EXPECT_EQ(data->currentHp, 3);
  RunGameTime(0.55f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Fade(hp, i), 1) << i;

  EXPECT_EQ(hp->Lost(0), 3);
  EXPECT_TRUE(ui->shake->enabled()) << "Lost(0) above 0 only shakes";
}

// Init lowers max itself, not just the number shown. With 4 pips, a maximum of 9 becomes 4, and
// the later Set(9) and Restore(9) are then clamped to 4 as well.
TEST_F(HudWidgets, MaximaFromTheServerAreCutToThePipsThereAre) {
  StageUI* ui = BattleHud(4);
  ui->heroHp->max = 9;
  ui->heroMp->max = 7;
  ui->heroHp->Init();
  ui->heroMp->Init();
  EXPECT_EQ(ui->heroHp->max, 4);
  EXPECT_EQ(ui->heroMp->max, 4);
  EXPECT_EQ(ui->heroHp->Set(9), 4);
  EXPECT_EQ(data->currentHp, 4);
  EXPECT_EQ(ui->heroMp->Restore(9), 4);
  EXPECT_TRUE(LogMentions("HeroHp: 9 hit points but only 4 pips"));
}

TEST_F(HudWidgets, AHealedPipThatSetLeftUnlitShowsAgain) {
  HeroHp* hp = BattleHud()->heroHp.Get();
  hp->max = 3;
  hp->Init();
  // Set puts pips 1 and 2 out through their colour and leaves their fade alpha at 1. Heal
  // therefore has to light the colour as well as run the fade, or the pip would stay dark.
  hp->Set(1);  // a battle that starts with 1 of 3 hit points
  ASSERT_FALSE(Lit(hp, 1));
  EXPECT_EQ(hp->Heal(1), 2);
  EXPECT_TRUE(Lit(hp, 1));
  EXPECT_EQ(Fade(hp, 1), 0) << "it fades in from nothing";
  RunGameTime(0.55f);
  EXPECT_EQ(Fade(hp, 1), 1);
  // Healing by one must stop at pip 1; pip 2 is still beyond the current hit points.
  EXPECT_FALSE(Lit(hp, 2));
}

// ---- mana ----

TEST_F(HudWidgets, ManaIsSpentOnlyWhenThereIsEnough) {
  struct Case {
    int left;
    int use;
    int after;
  };
  // With 1 left, a use of 2 is refused whole: the result stays 1 and does not drop to 0. A use of
  // 0 costs nothing.
  const Case cases[] = {{3, 1, 2}, {3, 3, 0}, {1, 2, 1}, {0, 1, 0}, {2, 0, 2}};
  StageUI* ui = BattleHud();
  HeroMp* mp = ui->heroMp.Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " left, use " << c.use);
    mp->max = 3;
    mp->Init();
    mp->Restore(3);
    // Brings the full bar of 3 down to the case's start. For 1 left it uses 3 - 1 = 2 first.
    mp->Use(3 - c.left);
    EXPECT_EQ(mp->Use(c.use), c.after);
    EXPECT_EQ(mp->current, c.after);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mp->images[static_cast<size_t>(i)]->show, i < c.after) << i;
    // Restoring more than the bar holds is cut to 3, whatever the refused or accepted use left
    // behind.
    EXPECT_EQ(mp->Restore(12), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(mp->images[static_cast<size_t>(i)]->show) << i;
  }
}

// ---- skill button ----

TEST_F(HudWidgets, SkillButtonShowsTheRunsSkillAndItsCharges) {
  Game::UiSkill* skill = BattleHud()->skill.Get();
  // Init takes the symbol from usingSkill and the number of charges from currentSkill, so both are
  // set before it is called.
  data->usingSkill = Game::HeroSkill::Incredible;
  data->currentSkill = 2;
  skill->Init();
  EXPECT_EQ(skill->icon->sprite, skill->sprites[3]);
  EXPECT_EQ(skill->flood->sprite, skill->sprites[3]);
  EXPECT_EQ(skill->flood->fillAmount, 0);
  EXPECT_TRUE(skill->flood->gameObject()->activeSelf());
  EXPECT_EQ(skill->count->text, "2");

  // A skill number the server made up: the hero gets bullet time for it, so the button shows it.
  data->usingSkill = static_cast<Game::HeroSkill>(9);
  // With no charges the flood is hidden altogether, while the count still shows a zero. The number
  // 9 lies past the five sprites, so the icon falls back to the first.
  data->currentSkill = 0;
  skill->Init();
  EXPECT_EQ(skill->icon->sprite, skill->sprites[0]);
  EXPECT_FALSE(skill->flood->gameObject()->activeSelf());
  EXPECT_EQ(skill->count->text, "0");
}

TEST_F(HudWidgets, EverySkillHasOneSquareSymbolOnTheButtonAndInTheUpgradePopUp) {
  Game::UiSkill* skill = BattleHud()->skill.Get();
  // Stops the test here if a sprite is missing, since the loop below indexes all five.
  ASSERT_EQ(skill->sprites.size(), 5u);
  Engine::GameObject* page = Engine::GameObject::Create("Page");
  std::set<std::pair<float, float>> looks;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Engine::Sprite& button = *skill->sprites[static_cast<size_t>(i)];
    EXPECT_FALSE(button.pieces.empty()) << "a symbol of several parts";
    EXPECT_FLOAT_EQ(button.size.x, button.size.y) << "square, so no box stretches it";
    // Symbols are told apart by the red and blue of their colour, so two skills sharing both
    // values would leave fewer than five entries.
    looks.insert({button.color.r, button.color.b});
    // The upgrade pop-up draws the same symbol on its disc.
    Engine::GameObject* icon = Content::MenuArt::SkillIcon(page->transform(), static_cast<Game::HeroSkill>(i), {0, 0}, 130);
    // The icon can hold several images, so the one to compare is picked by its object's name.
    const Engine::Image* symbol = nullptr;
    for (Engine::Image* image : icon->GetComponentsInChildren<Engine::Image>())
      if (image->gameObject()->name() == "Symbol") symbol = image;
    ASSERT_NE(symbol, nullptr);
    // Equal piece counts are required first, because the colour loop uses one index for both
    // lists.
    ASSERT_EQ(symbol->sprite->pieces.size(), button.pieces.size());
    EXPECT_EQ(symbol->sprite->color, button.color);
    for (size_t k = 0; k < button.pieces.size(); ++k) EXPECT_EQ(symbol->sprite->pieces[k].color, button.pieces[k].color);
  }
  EXPECT_EQ(looks.size(), 5u) << "five different symbols";
  Engine::DestroyImmediate(page);
}

// A use goes through only with a charge left and no skill running. A refusal keeps the charges: 3
// charges while running stay 3. Both conditions are logged in every case, so a log shows which one
// refused.
TEST_F(HudWidgets, SkillIsRefusedWithoutAChargeAndWhileItRuns) {
  struct Case {
    int charges;
    bool running;
    bool used;
    int left;
    const char* ready;
    const char* skilling;
  };
  const Case cases[] = {
      {2, false, true, 1, "IsReady:True", "isSkilling:False"},
      {1, false, true, 0, "IsReady:True", "isSkilling:False"},
      {0, false, false, 0, "IsReady:False", "isSkilling:False"},
      {3, true, false, 3, "IsReady:True", "isSkilling:True"},
  };
  Game::UiSkill* skill = BattleHud()->skill.Get();
  // This is the hero's component, not the Game::HeroSkill enum used for the symbols. It must be
  // made after BattleHud(), because the helper stores the hero in the hub.
  Game::MyHero::HeroSkill* heroSkill = HeroWithSkill();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.charges << " charges, running " << c.running);
    // Cases share the log list; without clearing it, a message from an earlier case could satisfy
    // this one.
    logs.clear();
    data->currentSkill = c.charges;
    skill->Init();
    heroSkill->isSkilling = c.running;
    EXPECT_EQ(skill->Use(), c.used);
    EXPECT_EQ(data->currentSkill, c.left);
    EXPECT_EQ(skill->count->text, std::to_string(c.left));
    EXPECT_EQ(skill->flood->gameObject()->activeSelf(), c.left > 0);
    EXPECT_TRUE(Logged(c.ready));
    EXPECT_TRUE(Logged(c.skilling));
  }
}

// ---- souls ----

TEST_F(HudWidgets, SoulsCounterStaysWithinItsFourDigits) {
  struct Case {
    int start;
    int add;
    int shown;
  };
  // The results are held between 0 and 9999: 9990 + 50 gives 9999, and 10 - 30 gives 0. In the
  // last case a plain int sum would overflow, so the limit has to hold without forming it.
  const Case cases[] = {{9990, 50, 9999}, {10, -30, 0}, {120, 5, 125}, {9999, 2147483647, 9999}};
  Game::UiSouls* souls = BattleHud()->souls.Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.add);
    souls->Set(c.start);
    // Get adds to the count, and a negative amount takes away.
    souls->Get(c.add);
    EXPECT_EQ(souls->current, c.shown);
    EXPECT_EQ(souls->counter->text, std::to_string(c.shown));
  }

  data->lastSouls = 12345;
  hud.ui->Init();
  EXPECT_EQ(souls->counter->text, "9999") << "the run's souls from the server are cut to the counter too";
}

TEST_F(HudWidgets, ASoulHopsTheIconAndOneArrivingMidHopDoesNotRestartIt) {
  Game::UiSouls* souls = BattleHud()->souls.Get();
  souls->Set(0);
  souls->Get(3);
  EXPECT_TRUE(souls->isJumping);
  // Half way through the 0.3 s hop, so the icon is off its resting height when the second soul
  // arrives.
  RunGameTime(0.15f);
  EXPECT_GT(souls->icon->localPosition().y, 0);
  souls->Get(4);
  EXPECT_EQ(souls->counter->text, "7");
  // Now 0.32 s after the first soul. A hop restarted by the second one at 0.15 s would run until
  // 0.45 s and still be under way.
  RunGameTime(0.17f);
  EXPECT_FALSE(souls->isJumping) << "the hop ends 0.3 s after the first soul";
  EXPECT_EQ(souls->icon->localPosition().y, 0);
}

TEST_F(HudWidgets, RolledSoulsAreGroupedByThousands) {
  struct Case {
    int souls;
    const char* text;
  };
  // 999 and 1000 sit on either side of the first separator, 1234567 needs two, and the sign of
  // -4500 must not be counted as a digit.
  const Case cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-4500, "-4,500"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.souls);
    Game::UI::SoulCountor* counter = Counter();
    Engine::RoutineHandle roll = counter->StartCoroutine(counter->RollSouls(c.souls, c.souls, 0));
    // Checked before any frame is stepped: the routine writes the text as soon as it is started.
    EXPECT_EQ(counter->soul->text, c.text) << "equal amounts show at once";
    Application::Step(kFrame);
    Application::Step(kFrame);
    EXPECT_FALSE(roll.IsRunning());
    EXPECT_EQ(counter->soul->text, c.text);
  }
}

// The length follows from the distance: 2000 souls take 2 s, so 1000 are shown after 1 s and the
// roll is over by 2.05 s.
TEST_F(HudWidgets, RollTakesASecondPerThousandSoulsAndPulses) {
  Game::UI::SoulCountor* counter = Counter();
  Engine::RoutineHandle roll = counter->StartCoroutine(counter->RollSouls(0, 2000, 0));
  EXPECT_EQ(counter->soul->text, "0");
  RunGameTime(1);
  std::string middle = counter->soul->text;
  // std::stoi stops at the first character that is not a digit, so "1,000" would be read as 1 if
  // the comma stayed.
  std::erase(middle, ',');
  EXPECT_NEAR(std::stoi(middle), 1000, 20) << "half way after one second";
  EXPECT_GT(counter->soul->transform()->localScale().x, 1.15f);
  EXPECT_TRUE(roll.IsRunning());
  RunGameTime(1.05f);
  EXPECT_FALSE(roll.IsRunning());
  EXPECT_EQ(counter->soul->text, "2,000");
  EXPECT_EQ(counter->soul->transform()->localScale().x, 1);
}

TEST_F(HudWidgets, ARollOnThePersistentRunnerEndsWithItsWidget) {
  Game::UI::SoulCountor* counter = Counter();
  // The shared runner is fetched before counting, so anything its first use sets up is not
  // mistaken for the roll.
  Coro::Share();
  int before = Engine::RoutineScheduler::RunningCount();
  counter->Test_Roll();
  EXPECT_GT(Engine::RoutineScheduler::RunningCount(), before);
  Application::Step(kFrame);
  // The roll runs on the persistent runner, not on the widget, so it outlives the object and has
  // to end by itself once the widget is gone.
  Engine::Destroy(counter->gameObject());
  Application::Step(kFrame);
  Application::Step(kFrame);
  EXPECT_EQ(Engine::RoutineScheduler::RunningCount(), before) << "nothing waits for a roll that can never end";
}

// ---- blur ----

TEST_F(HudWidgets, BlurSettlesOnItsTargetAtAnyFrameRate) {
  struct Case {
    float speed;
    float step;
    float from;
    float to;
  };
  // The last two cases have coarse steps. Speed 2 at 0.25 s gives 0.5 per frame against a distance
  // of only 0.1, and speed 60 at 1/60 s gives 1 against 2. The blur must still land exactly on its
  // target without swinging round it.
  const Case cases[] = {{1, 1.f / 60, 3, 0}, {3, 0.1f, 0, 0.5f}, {6, 1.f / 30, 0, 3}, {2, 0.25f, 2, 1.9f}, {60, 1.f / 60, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", frame " << c.step << ", " << c.from << " -> " << c.to);
    Game::UI::Blur* blur = BareBlur(c.speed);
    // Set changes the shown strength at once; the next line then moves only the target, which
    // starts the easing.
    blur->Set(c.from);
    blur->blur = c.to;
    // Four seconds of game time for every case, for example 16 frames of 0.25 s.
    for (int i = 0; i < static_cast<int>(4 / c.step); ++i) Application::Step(c.step);
    EXPECT_EQ(blur->current, c.to);
    EXPECT_EQ(Size(blur), c.to);
    Application::Step(c.step);
    EXPECT_EQ(blur->current, c.to) << "and stays there";
  }
}

TEST_F(HudWidgets, BlurHasItsOwnMaterialAndFadesInRealTimeWhileTheGameStandsStill) {
  Game::UI::Blur* blur = BattleHud()->blur.Get();
  EXPECT_NE(blur->image->material, blur->blurMat) << "a private copy";
  // With the time scale at 0, game time stands still while unscaled time goes on. Fade follows the
  // second clock, the ordinary easing the first.
  Engine::Time::setTimeScale(0);
  Coro::Run(blur->Fade(3));
  // Fade moves the target as soon as it starts, so the ordinary easing does not pull back towards
  // the old one.
  EXPECT_EQ(blur->blur, 3);
  Application::Step(0.25f);
  EXPECT_GT(blur->current, 0);
  EXPECT_LT(blur->current, 3);
  for (int i = 0; i < 30; ++i) Application::Step(kFrame);
  EXPECT_EQ(blur->current, 3);
  EXPECT_EQ(Size(blur), 3);
  EXPECT_EQ(blur->blurMat->GetFloat("_Size"), 0) << "the template is untouched";

  blur->blur = 0;  // the pause closes, but the game still stands still
  for (int i = 0; i < 30; ++i) Application::Step(kFrame);
  EXPECT_EQ(blur->current, 3) << "easing runs in game time";
  Engine::Time::setTimeScale(1);
  for (int i = 0; i < 40; ++i) Application::Step(kFrame);
  EXPECT_EQ(blur->current, 0);
}

TEST_F(HudWidgets, BlurFadeStartsFromTheStrengthShown) {
  Game::UI::Blur* blur = BareBlur(1);
  blur->Set(2);
  blur->blur = 0;  // closed a moment ago: easing down from 2
  Engine::Time::setTimeScale(0);
  Engine::RoutineHandle fade = Coro::Run(blur->Fade(3));
  float lowest = blur->current;
  // The limit of 5 s keeps a fade that does not finish from looping for ever.
  while (fade.IsRunning() && Engine::Time::unscaledTime() < 5) {
    Application::Step(kFrame);
    lowest = std::min(lowest, blur->current);
  }
  EXPECT_EQ(lowest, 2) << "no jump back to the old target";
  EXPECT_EQ(blur->current, 3);
  // The way from 2 to 3 is one unit. Reading the clock directly relies on it starting at 0 for
  // each test, with no frame stepped before the fade.
  EXPECT_NEAR(Engine::Time::unscaledTime(), 1, 0.05f) << "one strength unit at speed 1";
}

TEST_F(HudWidgets, BlurFadeOnThePersistentRunnerEndsWhenTheWidgetGoes) {
  Game::UI::Blur* blur = BareBlur(1);
  Engine::RoutineHandle fade = Coro::Run(blur->Fade(3));
  Application::Step(kFrame);
  Engine::Destroy(blur->gameObject());
  Application::Step(kFrame);
  Application::Step(kFrame);
  EXPECT_FALSE(fade.IsRunning());
}

// ---- anchors, fade, shake ----

TEST_F(HudWidgets, MovableButtonsGoToTheAnchorsOfTheirPlaces) {
  using Anchor = Engine::Handle<Engine::Transform> StageUI::*;
  struct Case {
    Placement skill;
    Anchor skillAt;
    Placement attack;
    Anchor attackAt;
  };
  // The fourth case puts both buttons on one anchor, which is allowed. It also leaves the skill
  // button at buttonR2, so the unknown place 7 has to move it to buttonL1 and cannot pass by
  // leaving it where it was.
  const Case cases[] = {
      {Placement::Left1, &StageUI::buttonL1, Placement::Right1, &StageUI::buttonR1},
      {Placement::Left2, &StageUI::buttonL2, Placement::Right2, &StageUI::buttonR2},
      {Placement::Right1, &StageUI::buttonR1, Placement::Left1, &StageUI::buttonL1},
      {Placement::Right2, &StageUI::buttonR2, Placement::Right2, &StageUI::buttonR2},
      {static_cast<Placement>(7), &StageUI::buttonL1, Placement::Left2, &StageUI::buttonL2},  // no such place
  };
  StageUI* ui = BattleHud();
  // Four anchors apart, so that a button at the wrong one shows.
  std::set<std::pair<float, float>> apart;
  for (Anchor a : {&StageUI::buttonL1, &StageUI::buttonL2, &StageUI::buttonR1, &StageUI::buttonR2})
    apart.insert({(ui->*a)->position().x, (ui->*a)->position().y});
  // If two anchors shared a position, a button at the wrong one would go unnoticed below.
  ASSERT_EQ(apart.size(), 4u);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.skill) << ", " << static_cast<int>(c.attack));
    ui->skillPlace = c.skill;
    ui->attackPlace = c.attack;
    ui->PlaceButtons();
    EXPECT_EQ(ui->buttonSkill->position(), (ui->*c.skillAt)->position());
    EXPECT_EQ(ui->buttonAttack->position(), (ui->*c.attackAt)->position());
  }
}

TEST_F(HudWidgets, InitTakesThePlacesFromTheSettingsAndTheSoulsFromTheRun) {
  StageUI* ui = BattleHud();
  save->skillPlace = Placement::Right2;
  save->attackPlace = Placement::Left1;
  data->lastSouls = 321;
  data->currentSkill = 1;
  // The maxima are set before Init, which fills both bars up to them.
  ui->heroHp->max = 5;
  ui->heroMp->max = 4;
  ui->Init();
  EXPECT_EQ(ui->buttonSkill->position(), ui->buttonR2->position());
  EXPECT_EQ(ui->buttonAttack->position(), ui->buttonL1->position());
  EXPECT_EQ(ui->souls->counter->text, "321");
  EXPECT_EQ(ui->heroHp->current, 5);
  EXPECT_EQ(ui->heroMp->current, 4);
  EXPECT_EQ(ui->skill->count->text, "1");
}

TEST_F(HudWidgets, ShowFadesTheHudInWithOrWithoutABattleHub) {
  for (bool inBattle : {true, false}) {
    SCOPED_TRACE(inBattle ? "battle" : "menu");
    Game::StageUI* ui = inBattle ? BattleHud() : Content::BattleUi::BuildHud().ui;
    ui->Show(1);
    RunGameTime(0.5f);
    EXPECT_NEAR(ui->group->alpha, 0.5f, 0.05f);
    RunGameTime(0.55f);
    EXPECT_EQ(ui->group->alpha, 1);
    ui->Hide(0.5f);
    RunGameTime(0.55f);
    EXPECT_EQ(ui->group->alpha, 0);
    Engine::DestroyImmediate(ui->gameObject());
    // Both objects go before the next pass, and the pointer is cleared because the pass without a
    // battle makes no new hub and must not touch the old one.
    if (hub) Engine::DestroyImmediate(hub->gameObject());
    hub = nullptr;
  }
}

TEST_F(HudWidgets, TwoShakesCloseTogetherMakeOneThatEndsHalfASecondAfterTheSecond) {
  StageUI* ui = BattleHud();
  ui->ShakeUI();
  RunGameTime(0.2f);
  ui->ShakeUI();
  // Now 0.65 s after the first shake and 0.45 s after the second. The first alone would have ended
  // at 0.5 s, so a shake still running belongs to the second, which ends at 0.7 s.
  RunGameTime(0.45f);
  EXPECT_TRUE(ui->shake->enabled());
  EXPECT_NE(ui->shake->transform()->localPosition(), Engine::Vec3{}) << "jittering";
  RunGameTime(0.1f);
  EXPECT_FALSE(ui->shake->enabled());
  // The jitter must leave no offset behind: the HUD returns to exactly zero.
  EXPECT_EQ(ui->shake->transform()->localPosition(), Engine::Vec3{});
  EXPECT_FALSE(ui->coShake.IsRunning());
}
