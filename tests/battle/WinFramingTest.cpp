// The win's wait in every stage's own battle: wherever the last blow left the hero, the zoomed-out
// view shows it and the risen door whole, both clear of the HUD's top band, and the hero clear
// of the buttons wherever the door leaves the room.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "battle/Boss.h"
#include "battle/Door.h"
#include "battle/StageCamera.h"
#include "battle/WalkWin.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "support/StageBattle.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;
using Game::BattleStage;

struct WinCase {
  BattleStage stage;
  Vec2 hero;  ///< where the last blow left the hero: at an edge of the arena
  /// Whether the hero also clears the HUD's buttons: not in a bottom corner below a door that
  /// stands high, where the door keeps the room.
  bool besideButtons = false;
};

std::string Name(const testing::TestParamInfo<WinCase>& info) {
  const char* stages = "ABCDE";
  std::string name = std::string("Stage") + stages[static_cast<int>(info.param.stage) - 1];
  return name + (info.param.hero.x < 0 ? "Left" : "Right") + (info.param.hero.y < 0 ? "Low" : "High");
}

class WinFramingTest : public test::StageBattle, public testing::WithParamInterface<WinCase> {
 protected:
  /// The screen height (pixels from the bottom) under which the HUD's top band begins: the lowest
  /// edge of the pips, the boss bar, the souls counter and the pause button.
  float HudBandBottom() const {
    static const std::set<std::string> top = {"Hero HP", "Hero MP", "Boss HP", "Souls", "Pause Button"};
    float bottom = static_cast<float>(Engine::Input::screenHeight());
    for (Engine::RectTransform* r : hud->gameObject()->GetComponentsInChildren<Engine::RectTransform>()) {
      bool inTop = false;
      for (Engine::Transform* t = r->transform(); t && !inTop; t = t->parent()) inTop = top.count(t->gameObject()->name()) > 0;
      if (!inTop || r->rect().width <= 0) continue;
      Vec3 corners[4];
      r->GetWorldCorners(corners);
      bottom = std::min(bottom, corners[0].y);
    }
    return bottom;
  }

  /// Whether `box` overlaps one of the HUD's buttons at the bottom corners on the screen.
  bool OverButtons(const Engine::Bounds& box) const {
    Vec3 lo = camera->WorldToScreenPoint(box.min()), hi = camera->WorldToScreenPoint(box.max());
    for (const char* name : {"Attack Button", "Skill Button"})
      for (Engine::RectTransform* r : hud->gameObject()->GetComponentsInChildren<Engine::RectTransform>()) {
        if (r->gameObject()->name() != name) continue;
        Vec3 c[4];
        r->GetWorldCorners(c);
        if (hi.x > c[0].x && lo.x < c[2].x && hi.y > c[0].y && lo.y < c[2].y) return true;
      }
    return false;
  }

  /// The union of the drawn boxes of every shown sprite under `root`.
  static Engine::Bounds Drawn(Engine::GameObject* root) {
    bool any = false;
    Vec3 mn, mx;
    for (Engine::SpriteRenderer* r : root->GetComponentsInChildren<Engine::SpriteRenderer>()) {
      if (!r->enabled() || !r->sprite || r->color.a <= 0) continue;
      Engine::Bounds b = r->bounds();
      Vec3 lo = b.min(), hi = b.max();
      if (any) {
        lo = {std::min(lo.x, mn.x), std::min(lo.y, mn.y), 0};
        hi = {std::max(hi.x, mx.x), std::max(hi.y, mx.y), 0};
      }
      mn = lo;
      mx = hi;
      any = true;
    }
    return Engine::Bounds::FromMinMax(mn, mx);
  }

  /// What of `box` is out of the view, or at its top above `ceiling` (screen pixels).
  std::string OutOfView(const Engine::Bounds& box, float ceiling) const {
    Vec3 lo = camera->WorldToScreenPoint(box.min()), hi = camera->WorldToScreenPoint(box.max());
    float w = static_cast<float>(Engine::Input::screenWidth());
    std::string out;
    if (lo.x < 0) out += " left edge at " + std::to_string(lo.x);
    if (hi.x > w) out += " right edge at " + std::to_string(hi.x);
    if (lo.y < 0) out += " bottom at " + std::to_string(lo.y);
    if (hi.y > ceiling) out += " top at " + std::to_string(hi.y) + " over " + std::to_string(ceiling);
    return out;
  }
};

TEST_P(WinFramingTest, TheWaitingHeroAndTheRisenDoorAreInViewAndClearOfTheHud) {
  const WinCase& c = GetParam();
  data->nextStage = c.stage;
  data->bossHp = 50;
  EnterBattle(12);
  Game::Boss* boss = Game::Control::Boss();
  Game::Stage* stage = Game::Control::Stage();
  auto* win = stage->GetComponent<Game::WalkWin>();
  ASSERT_NE(win, nullptr);
  Door* door = win->door.Get();
  ASSERT_NE(door, nullptr);

  float band = HudBandBottom();
  float screen = static_cast<float>(Engine::Input::screenHeight());
  Game::StageCamera* cam = Game::Control::CAM();
  EXPECT_GE(cam->hudTop * screen, screen - band) << "the camera's idea of the HUD's band covers the HUD";

  // The last blow, struck from the arena's edge.
  hero->transform()->SetPosition({c.hero.x, c.hero.y, 0});
  Frames(1);
  hud->bossHp->current = 1;
  boss->Damage(5);
  ASSERT_TRUE(Until([&] { return win->flashWord; }, 40)) << "the door has risen and its word shows";
  Seconds(0.5f);
  EXPECT_EQ(cam->mode, Game::StageCamera::ZoomMode::ZoomOut);
  EXPECT_NEAR(cam->currentSize, cam->sizeOut, 0.01f);
  EXPECT_EQ(hero->Position(), c.hero) << "the hero waits where it stood";

  std::string heroOut = OutOfView(Drawn(hero->gameObject()), band);
  EXPECT_TRUE(heroOut.empty()) << "the hero:" << heroOut;
  if (!c.besideButtons) {
    EXPECT_FALSE(OverButtons(Drawn(hero->gameObject()))) << "the hero stands clear of the buttons";
  }
  std::string doorOut = OutOfView(Drawn(door->gameObject()), band);
  EXPECT_TRUE(doorOut.empty()) << "the door:" << doorOut;
}

INSTANTIATE_TEST_SUITE_P(FiveStages, WinFramingTest,
                         testing::Values(WinCase{BattleStage::A, {9.5f, -2}}, WinCase{BattleStage::A, {-9.5f, 9}},
                                         WinCase{BattleStage::B, {8.5f, -9.5f}}, WinCase{BattleStage::B, {-8.5f, 7.5f}},
                                         WinCase{BattleStage::C, {6, -8}}, WinCase{BattleStage::D, {9.5f, 1}},
                                         WinCase{BattleStage::D, {-9.5f, -9.5f}, true}, WinCase{BattleStage::E, {-9.5f, 9}},
                                         WinCase{BattleStage::E, {9.5f, -9.5f}, true}),
                         Name);

}  // namespace
