// The lose screen, copied from its template as the stage loader copies it: the Continue offer
// (once per run, only online), No thanks and the game-over panel with its "x {0}" count-up and
// Bonus, the prize against the fake server, the wipe to the menu, and one outcome per press.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/HudFixture.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "battle/WalkLose.h"
#include "battle/ui/DeadHeap.h"
#include "battle/ui/HeapBody.h"
#include "battle/ui/LoseCover.h"
#include "battle/ui/LoseResult.h"
#include "content/battle_parts/CameraRig.h"
#include "content/battle_ui/LoseScreen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

using namespace HudTests;
using Engine::Application;
using Engine::Time;
using Game::LoseCover;

namespace {

/// A stage object that only registers with the hub.
class QuietStage : public Game::Stage {
  ENGINE_COMPONENT(QuietStage)
  void Start() override {
    // The override does not call the base class's Start, so none of that runs. The hub needs the
    // stage because the lose sequence is reached through it.
    if (Game::Control* c = Game::Control::Share()) c->stage = this;
  }
};

// Drives the lose screen by pressing its buttons and stepping frames, then judges it by the log,
// the fake server's requests and the number of menu loads. SetUp builds the HUD, camera rig, stage
// and an inactive copy of the screen; a test then either calls ShowScreen() directly or lets the
// stage's own lose sequence do it. Tests are offline unless they call Online(). The flag
// cover->pressed runs through most of them: while it is set, further presses are ignored.
class LoseScreen : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    RegisterMenu();
    // Videos take one second here and count as watched; tests that need another ending call Videos
    // again.
    Videos("Finished", 1);
    BattleHud();
    rig = Content::BattleParts::BuildCameraRig();
    Engine::GameObject* stageObject = Engine::GameObject::Create("Stage");
    stage = stageObject->AddComponent<QuietStage>();
    stage->index = Game::BattleStage::C;
    walk = stageObject->AddComponent<Game::WalkLose>();
    walk->delay = 0.2f;
    stage->battle = Engine::GameObject::Create("Battle", stageObject->transform());

    // The template lives in the scene's template holder; the stage gets a copy, inactive.
    Engine::GameObject* templates = Engine::GameObject::Create("Templates");
    // An inactive parent keeps the template itself from running; only the copy is ever switched
    // on.
    templates->SetActive(false);
    Content::BattleUi::LoseParts parts = Content::BattleUi::BuildLoseScreen(templates->transform());
    Engine::GameObject* copy = Engine::Instantiate(parts.root, stageObject->transform());
    copy->SetActive(false);
    stage->lose = copy;
    lose = copy;
    // Taken from the copy and not from the builder's parts, which still point into the template.
    cover = copy->GetComponent<LoseCover>();
    // Steps a frame so the stage can start and register with the hub before the test body begins.
    Application::Step(kFrame);
  }

  void Online() {
    data->Offline = false;
    data->user = Game::UserData{"u-1", "a-1"};
    data->token = "t-1";
  }

  /// What the lose sequence does once the wipe has covered the screen.
  void ShowScreen(int gotIfExit) {
    // The object is made active and GotIfExit is filled in before Show starts the sequence. The
    // walk needs the cover too, since Continue is handed to the lose sequence.
    lose->SetActive(true);
    walk->cover = cover;
    cover->result->GotIfExit = gotIfExit;
    cover->Show(true);
  }

  /// Presses one of the screen's buttons by its name, as the event system would; nothing once
  /// the screen has gone with its scene.
  void Press(const std::string& name) {
    // The handle turns false when the menu load has taken the screen away, so tests may go on
    // pressing until then.
    if (!lose) return;
    Engine::Transform* t = lose->transform()->Find("Lose UI/" + name);
    ASSERT_NE(t, nullptr) << name;
    // The click is invoked whether or not the button is visible or fully faded in. Refusing an
    // early or repeated press is therefore left to the screen's own code.
    t->gameObject()->GetComponent<Engine::Button>()->onClick.Invoke();
  }

  static bool Shown(const Engine::Handle<Engine::CanvasGroup>& g) {
    // The alpha must be exactly 1, so a group that is still fading in does not count as shown.
    return g && g->gameObject()->activeInHierarchy() && g->alpha == 1;
  }

  /// Runs frames (a millisecond apart for the fake server) until `done`; false after `seconds`
  /// of game time, in which the server answers at once.
  static bool RunUntil(const std::function<bool()>& done, float seconds = 15) {
    float end = Time::time() + seconds;
    // The pump also stops at the time limit, so done() is asked once more to tell success from
    // running out of time. A condition with side effects should return true before it reaches
    // them, as the ones below do.
    return PumpAnsweringAtOnce([&] { return done() || Time::time() > end; }) && done();
  }

  bool PanelShown() const { return Shown(cover->btnGameOver); }
  /// The game-over panel is up and takes presses.
  bool PanelReady() const { return PanelShown() && !cover->pressed; }
  // No Thanks is the later of the two offer buttons to appear, so once it is up the whole offer
  // is.
  bool OfferShown() const { return Shown(cover->btnNoThanks); }

  Content::BattleParts::CameraRig rig;
  QuietStage* stage = nullptr;
  Game::WalkLose* walk = nullptr;
  Engine::Handle<Engine::GameObject> lose;
  // A plain pointer into the copy: it must not be read once the menu has loaded, which is why the
  // waiting conditions test InMenu() first.
  LoseCover* cover = nullptr;
};

struct OfferCase {
  bool offline;
  int revivesTaken;
  bool offered;
};
// GoogleTest calls this to describe the parameter in its output.
void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << (c.offline ? "offline" : "online") << ", " << c.revivesTaken << " revives taken";
}

class LoseOffer : public LoseScreen, public testing::WithParamInterface<OfferCase> {};

}  // namespace

TEST_F(LoseScreen, ShowFramesTheFallenHeroAndHidesEveryButton) {
  Game::StageCamera* cam = rig.camera;
  // Moves the camera off centre first, so that the reset of x and y to 0 can be seen; the depth of
  // -10 stays.
  cam->transform()->SetLocalPosition({3, 2, -10});
  ShowScreen(0);
  // The camera component is switched off, so it no longer moves the view away from the framed
  // hero.
  EXPECT_FALSE(cam->enabled());
  EXPECT_EQ(cam->transform()->localPosition(), (Engine::Vec3{0, 0, -10}));
  EXPECT_EQ(cam->cameraFloor->orthographicSize, 3);
  EXPECT_EQ(cam->cameraRoles->orthographicSize, 3);
  for (const auto& g : {cover->btnBonus, cover->btnNoThanks, cover->btnContinue, cover->btnGameOver, cover->groupSouls}) {
    EXPECT_FALSE(g->gameObject()->activeSelf());
    EXPECT_EQ(g->alpha, 0);
  }
  EXPECT_EQ(cover->uiGroup->alpha, 1);
  EXPECT_EQ(cover->grow->color.a, 0);
  // Half way through the 2 s fall from 4 to 0, so the hero should be at about 2.
  RunGameTime(1);
  EXPECT_NEAR(cover->hero->localPosition().y, 2, 0.05f) << "falling in from 4 over 2 s";
  EXPECT_TRUE(cover->speedLine->isPlaying());
  RunGameTime(1.05f);
  EXPECT_NEAR(cover->grow->color.a, 40.f / 255, 0.01f);
  EXPECT_TRUE(cover->heroTears->isPlaying());
}

TEST_P(LoseOffer, ContinueIsOfferedOncePerRunAndOnlyOnline) {
  if (!GetParam().offline) Online();
  data->battleContinue = GetParam().revivesTaken;
  ShowScreen(0);
  // Long enough for both offer buttons to finish fading in, with the routine that shows them
  // ended.
  RunGameTime(5.6f);
  if (GetParam().offered) {
    EXPECT_TRUE(cover->showContinue);
    EXPECT_TRUE(Shown(cover->btnContinue));
    EXPECT_TRUE(Shown(cover->btnNoThanks));
    EXPECT_TRUE(Shown(cover->groupTitle));
    EXPECT_TRUE(cover->title1->gameObject()->activeSelf());
    EXPECT_FALSE(cover->btnGameOver->gameObject()->activeSelf());
    EXPECT_FALSE(cover->coButtons.IsRunning());
  } else {
    // Without an offer the panel may need a little longer, so up to 6 more seconds are allowed.
    ASSERT_TRUE(RunUntil([this] { return PanelShown(); }, 6));
    EXPECT_FALSE(cover->showContinue);
    EXPECT_FALSE(cover->btnContinue->gameObject()->activeSelf()) << "straight to the game-over panel";
    EXPECT_FALSE(cover->title1->gameObject()->activeSelf());
    EXPECT_TRUE(cover->title2->gameObject()->activeSelf());
    // The screen goes on by itself here, without passing through the button's handler, so that
    // handler's message must be missing.
    EXPECT_FALSE(Logged("NoThanks"));
  }
  EXPECT_FALSE(cover->pressed);
}

// The second and third cases each change one thing from the first, a revive already taken or being
// offline, and either one alone withdraws the offer.
INSTANTIATE_TEST_SUITE_P(Runs, LoseOffer,
                         testing::Values(OfferCase{false, 0, true}, OfferCase{false, 1, false}, OfferCase{true, 0, false}));

TEST_F(LoseScreen, NoThanksCountsUpTheSoulsKeptAndOffersBonusOnlyAboveZero) {
  // Both passes use the same screen, so the second Show also has to undo what the first left: the
  // panel, the Bonus button and the title.
  for (int kept : {120, 0}) {
    SCOPED_TRACE(kept);
    Online();
    ShowScreen(kept);
    // A text no count-up would write. If it is still there at the end, nothing was counted.
    cover->uiSoul->text = "x ?";
    ASSERT_TRUE(RunUntil([this] { return OfferShown(); }));
    Press("No Thanks");
    EXPECT_TRUE(cover->pressed);
    std::set<std::string> seen;
    ASSERT_TRUE(RunUntil([&] {
      // Tested before the press, so Game Over is not pressed in the frame when the panel becomes
      // ready.
      if (PanelReady()) return true;
      seen.insert(cover->uiSoul->text);
      Press("Game Over");  // ignored until the panel's fade-in has ended
      return false;
    }));
    EXPECT_FALSE(Logged("OnClickGameOver"));
    EXPECT_FALSE(cover->pressed) << "the panel's buttons work now";
    EXPECT_TRUE(cover->title2->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(cover->groupSouls));
    if (kept > 0) {
      EXPECT_EQ(cover->uiSoul->text, "x 120");
      EXPECT_TRUE(seen.count("x 0"));
      // Four different texts mean there were at least two steps between "x 0" and "x 120".
      EXPECT_GE(seen.size(), 4u) << "counted up, not jumped";
      EXPECT_TRUE(Shown(cover->btnBonus));
    } else {
      EXPECT_EQ(cover->uiSoul->text, "x ?") << "no count-up: the text stays as it was";
      EXPECT_FALSE(cover->btnBonus->gameObject()->activeSelf());
    }
  }
}

TEST_F(LoseScreen, NoThanksDuringTheContinueFadeStopsItAndGoesOn) {
  Online();
  ShowScreen(0);
  // At this moment the Continue button is active but still fading in, and No Thanks has not
  // appeared yet.
  RunGameTime(3.3f);
  ASSERT_TRUE(cover->btnContinue->gameObject()->activeSelf());
  ASSERT_LT(cover->btnContinue->alpha, 1);
  Press("No Thanks");
  EXPECT_TRUE(Logged("NoThanks"));
  RunGameTime(1.3f);  // past the moment the offer would have shown No thanks
  // The routine that brings in the offer must have been stopped by the press; left running, it
  // would have shown this button by now.
  EXPECT_FALSE(cover->btnNoThanks->gameObject()->activeSelf());
  EXPECT_FALSE(cover->btnContinue->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil([this] { return PanelShown(); }));
}

TEST_F(LoseScreen, OfflineGameOverWipesToTheMenuWithoutAReport) {
  ShowScreen(0);
  ASSERT_TRUE(RunUntil([this] { return PanelReady(); }));
  EXPECT_FALSE(cover->btnBonus->gameObject()->activeSelf());
  Engine::Handle<Engine::Image> mask = cover->screenMask;
  // Kept from before the press, since the wipe swaps in its own copy of the material.
  Engine::MaterialPtr shared = mask->material;
  Press("Game Over");
  EXPECT_TRUE(Logged("OnClickGameOver"));
  EXPECT_TRUE(mask->gameObject()->activeSelf()) << "no video and no report: the wipe starts at once";
  EXPECT_NE(mask->material, shared) << "a private copy of the wipe";
  // The wipe lasts half a second: progress is 0.5 at 0.25 s, and the menu is in by 0.55 s.
  RunGameTime(0.25f);
  EXPECT_NEAR(mask->material->GetFloat("_Progress"), 0.5f, 0.05f);
  EXPECT_FALSE(InMenu());
  RunGameTime(0.3f);
  EXPECT_TRUE(InMenu());
  EXPECT_EQ(menuLoads, 1);
  // Offline, neither the defeat nor a prize is sent to the server.
  EXPECT_EQ(server.RequestCount(), 0u);
}

struct BonusCase {
  const char* video;
  bool watched;
};
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.video; }
class LoseBonus : public LoseScreen, public testing::WithParamInterface<BonusCase> {};

TEST_P(LoseBonus, TheDefeatIsReportedThenBonusPaysOutAfterAWatchedVideo) {
  Online();
  Videos(GetParam().video, 1);
  data->nextStage = Game::BattleStage::C;
  // Both replies are set before Lose(), which sends the first report. GotIfExit then comes from
  // that reply, not from ShowScreen.
  server.Reply("BattleLose", server.Accepted(R"("GotIfExit":120,"CouldAds":true)"));
  // The reply is the same for both videos. After a skipped one the text must stay at "x 120" even
  // though the server answered 240.
  server.Reply("BattlePrize", server.Accepted(R"("SoulGot":240,"SoulOld":1000,"SoulNew":1240)"));
  stage->Lose();  // the hero died: the lose sequence reports and shows the screen
  ASSERT_TRUE(RunUntil([this] { return OfferShown(); }));
  EXPECT_EQ(cover->result->GotIfExit, 120) << "from the BattleLose reply";
  Press("No Thanks");
  ASSERT_TRUE(RunUntil([this] { return Shown(cover->btnBonus) && PanelReady(); }));
  ASSERT_EQ(cover->uiSoul->text, "x 120");

  Press("Bonus");
  EXPECT_TRUE(Logged("OnClickBonus"));
  ASSERT_TRUE(RunUntil([this] { return !server.RequestsFor("BattlePrize").empty(); }));
  auto prize = server.RequestsFor("BattlePrize")[0];
  const Game::ServerSettings& markers = Game::Settings::Get().server;
  // The report is sent in both cases; its Bonus field tells the server whether the video was
  // watched, using the markers from the settings.
  EXPECT_EQ(prize.Field("Bonus"), GetParam().watched ? markers.prizeWatched : markers.prizeNotWatched);
  EXPECT_EQ(prize.Field("Stage"), std::to_string(static_cast<int>(Game::BattleStage::C)));

  std::set<std::string> seen;
  // -1 means not seen yet, so each moment is recorded once, in the first frame it is true.
  float countedAt = -1, wipeAt = -1;
  Engine::Handle<Engine::Image> mask = cover->screenMask;
  ASSERT_TRUE(RunUntil([&] {
    // Comes first because the cover is gone once the menu has loaded.
    if (InMenu()) return true;
    seen.insert(cover->uiSoul->text);
    if (countedAt < 0 && cover->uiSoul->text == "x 240") countedAt = Time::time();
    if (wipeAt < 0 && mask->gameObject()->activeSelf()) wipeAt = Time::time();
    return false;
  }));
  float loadedAt = Time::time();
  EXPECT_EQ(menuLoads, 1);
  if (GetParam().watched) {
    EXPECT_GE(seen.size(), 4u) << "120 counted up to 240";
    ASSERT_GT(countedAt, 0);
    EXPECT_NEAR(wipeAt - countedAt, 1, 0.05f) << "the wipe starts a second after the count-up";
  } else {
    // The set was filled every frame up to the menu load, so a single entry proves that the text
    // did not change in between.
    EXPECT_EQ(seen, (std::set<std::string>{"x 120"})) << "no bonus, no count-up";
  }
  EXPECT_NEAR(loadedAt - wipeAt, 0.5f, 0.05f) << "the menu loads when the wipe has ended";
  EXPECT_EQ(server.RequestsFor("BattlePrize").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Videos, LoseBonus,
                         testing::Values(BonusCase{"Finished", true}, BonusCase{"Skipped", false}));

// ---- one press, one outcome ----

TEST_F(LoseScreen, PressesDuringTheBonusVideoAndReportDoNothing) {
  Online();
  ShowScreen(120);
  ASSERT_TRUE(RunUntil([this] { return OfferShown(); }));
  Press("No Thanks");
  ASSERT_TRUE(RunUntil([this] { return PanelReady(); }));
  Press("Bonus");
  // All three buttons are pressed every frame through the video, the report and the wipe, so any
  // gap in the guard would show as a second video, prize or load.
  ASSERT_TRUE(RunUntil([&] {
    if (InMenu()) return true;
    Press("Bonus");
    Press("Game Over");
    Press("No Thanks");
    return false;
  }));
  EXPECT_EQ(CountLogged("Ads: Play Reward video"), 1);
  EXPECT_EQ(CountLogged("OnClickBonus"), 1);
  EXPECT_FALSE(Logged("OnClickGameOver"));
  EXPECT_EQ(server.RequestsFor("BattlePrize").size(), 1u);
  EXPECT_EQ(menuLoads, 1);
}

TEST_F(LoseScreen, ABonusTakenWhileThePanelStillFadesInIsTheOnlyOutcome) {
  // A revive was already taken: the screen runs No thanks by itself and its buttons take presses
  // as soon as they show, while the panel is still fading in.
  Online();
  data->battleContinue = 1;
  ShowScreen(120);
  // Catches the first frames in which Bonus is active. On this path pressed is not set while the
  // panel fades in, so the press is accepted early.
  ASSERT_TRUE(RunUntil([this] { return cover->btnBonus->gameObject()->activeSelf(); }));
  ASSERT_FALSE(PanelShown());
  Press("Bonus");
  ASSERT_TRUE(RunUntil([&] {
    if (InMenu()) return true;
    Press("Game Over");
    Press("Bonus");
    return false;
  }));
  EXPECT_EQ(CountLogged("OnClickBonus"), 1);
  EXPECT_FALSE(Logged("OnClickGameOver"));
  EXPECT_EQ(CountLogged("Ads: Play Reward video"), 1);
  EXPECT_EQ(server.RequestsFor("BattlePrize").size(), 1u);
  EXPECT_EQ(menuLoads, 1);
}

TEST_F(LoseScreen, GameOverPressedTwiceWipesAndLoadsOnce) {
  ShowScreen(0);
  ASSERT_TRUE(RunUntil([this] { return PanelReady(); }));
  Press("Game Over");
  // The half-second wipe is still running, so the second press falls in the middle of it.
  RunGameTime(0.3f);
  Press("Game Over");
  ASSERT_TRUE(RunUntil([this] { return InMenu(); }));
  // Gives a second load, if one had been started, time to show up in the count.
  RunGameTime(1);
  EXPECT_EQ(CountLogged("OnClickGameOver"), 1);
  EXPECT_EQ(menuLoads, 1);
}

// Continue sets pressed and passes the request to the lose sequence, which plays the video. After
// a skipped video no revive follows and pressed is cleared, so the player can still choose No
// Thanks.
TEST_F(LoseScreen, ContinueAsksTheLoseSequenceOnceAndAnUnwatchedVideoGivesTheButtonsBack) {
  Online();
  Videos("Skipped", 1);
  ShowScreen(0);
  ASSERT_TRUE(RunUntil([this] { return OfferShown(); }));
  Press("Continue");
  EXPECT_TRUE(Logged("OnClickContinue"));
  EXPECT_TRUE(cover->pressed);
  Press("Continue");
  Press("No Thanks");
  EXPECT_EQ(CountLogged("OnClickContinue"), 1);
  EXPECT_FALSE(Logged("NoThanks"));
  // The video takes 1 s, so 3 s leave room for the answer to come back.
  ASSERT_TRUE(RunUntil([this] { return !cover->pressed; }, 3));
  EXPECT_EQ(CountLogged("Ads: Play Reward video"), 1);
  Press("No Thanks");
  EXPECT_TRUE(Logged("NoThanks")) << "the buttons work again";
}

TEST_F(LoseScreen, ContinueThatWasNotOfferedDoesNothing) {
  ShowScreen(0);  // offline: no offer
  RunGameTime(3);
  // Calls the handler directly while no offer is up. It must neither log, play a video nor set
  // pressed, which would block the panel's buttons later.
  cover->OnClickContinue();
  RunGameTime(2);
  EXPECT_FALSE(Logged("OnClickContinue"));
  EXPECT_FALSE(Logged("Ads: Play Reward video"));
  EXPECT_FALSE(cover->pressed);
}

// ---- the result's own prize buttons ----

TEST_F(LoseScreen, ResultButtonsReportOnePrizePerScreenAndNothingOffline) {
  Online();
  // The screen is activated without Show, so the result's buttons are tested apart from the
  // cover's sequence.
  lose->SetActive(true);
  Game::LoseResult* result = cover->result.Get();
  // Three presses in a row before any frame: the first claims the prize, and the other two,
  // including the one for a video, must be ignored.
  result->OnClick_Get();
  result->OnClick_Get();
  result->OnClick_Ads();
  RunReal(0.5f);
  // With the report over, the next press cannot be refused merely because one is running. It is
  // refused because this result has already given its prize.
  ASSERT_FALSE(result->co.IsRunning()) << "the report has ended";
  result->OnClick_Get();
  RunReal(0.5f);
  ASSERT_EQ(server.RequestsFor("BattlePrize").size(), 1u);
  EXPECT_EQ(server.RequestsFor("BattlePrize")[0].Field("Bonus"), Game::Settings::Get().server.prizeNotWatched);
  EXPECT_FALSE(Logged("Ads: Play Reward video"));

  data->Offline = true;
  // A second component brings a fresh chance, as the first one's is spent.
  auto* offline = lose->AddComponent<Game::LoseResult>();
  offline->OnClick_Ads();
  offline->OnClick_Get();
  // Longer than the 1 s video, so a prize sent after one would have arrived by now.
  RunReal(2);
  EXPECT_FALSE(Logged("Ads: Play Reward video")) << "offline nothing is asked, and the one chance is spent";
  EXPECT_EQ(server.RequestsFor("BattlePrize").size(), 1u);
}

// ---- the heap of fallen bodies ----

TEST_F(LoseScreen, HeapBodiesAreTurnedAndBounceWhenTheHeroLands) {
  Engine::GameObject* heapObject = Engine::GameObject::Create("Heap");
  // Placed away from the origin, so that directions taken in world space would differ: the body at
  // (-1, 0) in the heap stands at (0, 1) in the world.
  heapObject->transform()->SetPosition({1, 1, 0});
  auto* heap = heapObject->AddComponent<Game::DeadHeap>();
  heap->hero = Engine::GameObject::Create("Hero")->transform();
  const Engine::Vec3 at[] = {{-1, 0, 0}, {0.5f, 0.5f, 0}, {0, -1, 0}};
  for (const Engine::Vec3& p : at) {
    auto* body = Engine::GameObject::Create("Body", heapObject->transform())->AddComponent<Engine::SpriteRenderer>();
    body->transform()->SetLocalPosition(p);
  }
  // The bodies have just a sprite renderer until now; this call fills the heap's list with a
  // HeapBody for each and turns them at random.
  heap->RandomRotate();
  ASSERT_EQ(heap->bodies.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    Game::HeapBody* body = heap->bodies[i].Get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gameObject()->transform()->parent(), heapObject->transform());
    EXPECT_EQ(body->dir, (Engine::Vec2{at[i].x, at[i].y})) << "from the heap's centre";
    float turn = body->transform()->localRotation();
    EXPECT_TRUE(turn >= 0 && turn <= 360) << turn;
  }

  heap->StartCoroutine(heap->FallIn());
  RunGameTime(0.55f);
  EXPECT_EQ(heap->hero->localPosition().y, 4) << "rises with the heap";
  EXPECT_EQ(heapObject->transform()->localPosition().y, -4);
  // About 0.85 s in, which is still inside the half second of holding that follows the rise.
  RunGameTime(0.3f);
  EXPECT_EQ(heap->hero->localPosition().y, 4) << "holds for half a second";
  ASSERT_TRUE(Application::RunUntil([&] { return heap->hero->localPosition().y == -4; }, 30)) << "then drops";
  Game::HeapBody* first = heap->bodies[0].Get();
  float widest = 0;
  for (int i = 0; i < 30; ++i) {
    Application::Step(kFrame);
    // The first body rests at x = -1, so this is how far it has moved outwards: at -1.12 it gives
    // 0.12. Thirty frames, half a second, cover the way out and back.
    widest = std::max(widest, -1 - first->transform()->localPosition().x);
  }
  EXPECT_NEAR(widest, 0.12f, 0.005f) << "bounces out by 0.12 of its offset";
  EXPECT_NEAR(first->transform()->localPosition().x, -1, 0.001f) << "and back";
}
