// The lose screen as a player sees it, in a real window on a private X display: the fallen hero
// is seen with nothing opaque in front of it, and after a revive the battle is in view again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/WindowShot.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "battle/WalkLose.h"
#include "battle/ui/HeroHp.h"
#include "battle/ui/LoseCover.h"
#include "battle/ui/StageUI.h"
#include "content/battle/BattleScene.h"
#include "engine/ads/AdService.h"
#include "engine/core/Core.h"
#include "engine/platform/Files.h"
#include "services/settings/GameSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"
#include "services/state/GameData.h"
#include "support/World.h"
#include "support/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60;

/// How long a wait may take on the wall clock before the test calls itself hung: far above any
/// run however slow the machine (a wait ends by its count of frames long before).
constexpr std::chrono::minutes kHung{4};

/// Frames of the fixed step until `done`, at most `frames` of them; true when it was done.
bool StepUntil(const std::function<bool()>& done, int frames) {
  const auto hung = std::chrono::steady_clock::now() + kHung;
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > hung) {
      ADD_FAILURE() << "hung: " << i << " frames in " << kHung.count() << " minutes";
      return false;
    }
    Engine::Window::PumpEvents();
    Engine::Application::Step(kFrame);
  }
  return done();
}

/// `frames` frames of the fixed step.
void Steps(int frames) {
  for (int i = 0; i < frames; ++i) {
    Engine::Window::PumpEvents();
    Engine::Application::Step(kFrame);
  }
}

/// The window pixel's colour at a world point seen by `camera`.
Engine::Color32 At(const test::PngImage& png, const Engine::Camera& camera, Engine::Vec2 world) {
  Engine::Vec3 s = camera.WorldToScreenPoint({world.x, world.y, 0});
  Engine::Vec2 game = Engine::Window::logicalSize();
  int x = static_cast<int>(s.x / game.x * static_cast<float>(png.width));
  int y = static_cast<int>((game.y - s.y) / game.y * static_cast<float>(png.height));
  if (x < 0 || y < 0 || x >= png.width || y >= png.height) {
    ADD_FAILURE() << "(" << world.x << ", " << world.y << ") is off the screen at (" << s.x << ", " << s.y << ")";
    return {};
  }
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(png.width) + static_cast<size_t>(x)) * 4;
  return {png.rgba[i], png.rgba[i + 1], png.rgba[i + 2], 255};
}

/// The share of the picture that is plain black (the closed wipe).
float BlackShare(const test::PngImage& png) {
  size_t black = 0, all = png.rgba.size() / 4;
  for (size_t i = 0; i + 3 < png.rgba.size(); i += 4)
    if (png.rgba[i] < 8 && png.rgba[i + 1] < 8 && png.rgba[i + 2] < 8) ++black;
  return static_cast<float>(black) / static_cast<float>(all);
}

::testing::AssertionResult Near(Engine::Color32 seen, Engine::Color want) {
  Engine::Color32 w(want);
  int d = std::max({std::abs(seen.r - w.r), std::abs(seen.g - w.g), std::abs(seen.b - w.b)});
  if (d <= 24) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "saw (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b)
                                       << "), the figure is (" << int(w.r) << ", " << int(w.g) << ", " << int(w.b)
                                       << ")";
}

class LoseScreenWindowTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    dir = fs::temp_directory_path() / ("bossrush-lose-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Game::Settings::Reset();
    Engine::Files::SetDataDir(dir / "data");
    Engine::Random::InitState(7);
    display = std::make_unique<test::XvfbDisplay>();
  }
  void TearDown() override {
    Engine::Application::Reset();
    Engine::Window::Close();  // before its display goes
    display.reset();
    Engine::Files::SetDataDir({});
    std::error_code ec;
    fs::remove_all(dir, ec);
    HeadlessTest::TearDown();
  }

  fs::path dir;
  std::unique_ptr<test::XvfbDisplay> display;
};

}  // namespace

TEST_F(LoseScreenWindowTest, TheFallenHeroIsSeenAndAfterAReviveTheBattleIsInViewAgain) {
  ASSERT_TRUE(display->ready()) << "Xvfb did not start (tools/install-deps.sh installs xvfb)";
  auto* data = Engine::GameObject::Create("GameData")->AddComponent<Game::GameData>();
  data->reviveSkill = false;
  data->maxHp = data->currentHp = 3;
  data->maxMp = 5;
  data->bossHp = 600;
  data->nextStage = Game::BattleStage::A;
  data->Offline = false;  // the lose screen offers its revive and keeps the hero in view meanwhile

  Engine::WindowOptions options;
  options.softwareRenderer = true;
  options.audio = false;
  ASSERT_TRUE(Engine::Window::Open(options));
  // The lose sequence's real-time waits last their frames of the fixed step, as headless, however
  // slowly the machine draws.
  Engine::Application::SetRealClock([] { return Engine::Time::unscaledTimeAsDouble(); });
  Engine::AdService::SetWindowed(false);  // the video's outcome comes from the settings
  Content::BuildBattleScene();
  ASSERT_TRUE(StepUntil([] { return Game::Control::Share() && Game::Control::Share()->battleStart; }, 10 * 60))
      << "the walk-in ends within 10 s";
  Game::Control* hub = Game::Control::Share();
  Game::Stage* stage = Game::Control::Stage();
  Game::StageCamera* rig = Game::Control::CAM();
  ASSERT_TRUE(stage && rig && hub->hero);

  // The fall.
  Game::UI::HeroHp* hp = hub->ui->heroHp.Get();
  hp->Lost(hp->current);
  hub->hero->Dead();
  ASSERT_TRUE(StepUntil([&] { return stage->lose && stage->lose->activeSelf(); }, 4 * 60))
      << "the lose screen is up within 4 s of the fall";
  Game::LoseCover* cover = stage->lose->GetComponentInChildren<Game::LoseCover>(true);
  ASSERT_TRUE(cover);
  Steps(60 * 5 / 2);  // the hero has fallen in, the glow is up

  auto lose = test::WindowShot(dir / "lose.png");
  ASSERT_TRUE(lose);
  const Engine::Camera& roles = *rig->cameraRoles.Get();
  Engine::SpriteRenderer* figure = cover->hero->GetComponentInChildren<Engine::SpriteRenderer>();
  ASSERT_TRUE(figure);
  Engine::Vec2 centre = figure->transform()->position();
  // Either end of the figure lying on its side, clear of anything written on it.
  for (float dx : {-0.5f, 0.5f})
    EXPECT_TRUE(Near(At(*lose, roles, centre + Engine::Vec2{dx, 0}), figure->sprite->color * figure->color))
        << "the fallen hero is drawn with nothing opaque in front of it, " << dx;
  EXPECT_LT(BlackShare(*lose), 0.5f) << "the lose screen is no black screen";

  // The revive.
  Game::WalkLose* walk = stage->GetComponent<Game::WalkLose>();
  ASSERT_TRUE(walk);
  walk->Revive();
  ASSERT_TRUE(StepUntil([&] { return hub->battleState == Game::BattleState::Play; }, 6 * 60))
      << "the battle is in play again within 6 s of the revive";
  Steps(30);
  auto back = test::WindowShot(dir / "revived.png");
  ASSERT_TRUE(back);
  EXPECT_FALSE(stage->lose->activeSelf());
  EXPECT_LT(BlackShare(*back), 0.1f) << "the battle is in view again, the wipe open";
}

