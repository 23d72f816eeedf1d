// Whole stage-C battles, headless, in the battle scene as the game builds it: the loader copies
// the room, the walk-in raises the cat, and scripted taps play. One player dodges and strikes to
// a win through every floor level after seeing every one of the cat's actions; another stands
// by the table and is beaten there before a floor piece falls.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "StageCFixture.h"
#include "battle/StageCamera.h"
#include "battle/ui/HeroHp.h"
#include "battle/ui/HeroMp.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Spline.h"
#include "stages/stage_c/AttackA.h"
#include "stages/stage_c/AttackB.h"
#include "stages/stage_c/AttackC.h"
#include "stages/stage_c/AttackD.h"
#include "stages/stage_c/AttackE.h"
#include "stages/stage_c/AttackF.h"
#include "stages/stage_c/BeamBoom.h"
#include "stages/stage_c/BeamPath.h"
#include "stages/stage_c/BigBall.h"
#include "stages/stage_c/CatDown.h"
#include "stages/stage_c/FloorFall.h"
#include "stages/stage_c/HandB.h"
#include "stages/stage_c/HandC.h"
#include "stages/stage_c/HandIdle.h"
#include "stages/stage_c/HideMoment.h"
#include "stages/stage_c/RollBall.h"

namespace StageCTest {
namespace {

using Engine::Vec2;
using Game::BattleState;
namespace C = Game::StageC;

class BattleTest : public StageCFixture {
 protected:
  /// The game's own battle scene for stage C, with a hero of `hp` hit points.
  void Enter(int hp) {
    EnterBattle(hp);
    cat = dynamic_cast<C::Boss*>(Game::Control::Boss());
    ASSERT_NE(cat, nullptr);
    floor = cat->Floor();
    ASSERT_NE(floor, nullptr);
  }

  template <class T>
  bool Is(const T* a) const {
    return a && cat->action.Get() == static_cast<const Game::EnemyAction*>(a);
  }

  /// How threatened a point is now: 0 when safe.
  float Danger(Vec2 p) {
    float danger = 0;
    auto* slam = cat->GetComponent<C::AttackA>();
    for (C::HandA* paw : {slam->left.Get(), slam->right.Get()}) {
      if (!paw->gameObject()->activeInHierarchy()) continue;
      Vec2 c = paw->box->bounds().center;
      if (std::fabs(p.x - c.x) < 2.7f && std::fabs(p.y - c.y) < 2.6f) danger += 1;
    }
    // A sweeping arm reaches across the floor, over the arc it has still to sweep.
    auto* sweep = cat->GetComponent<C::AttackB>();
    for (C::HandB* arm : {sweep->left.Get(), sweep->right.Get()}) {
      if (!arm->gameObject()->activeInHierarchy()) continue;
      Engine::Vec3 s = arm->transform()->position();
      float at = Engine::Mathf::DeltaAngle(0, arm->transform()->localRotation());
      float lo = std::min(at, arm->angleB) - 10, hi = std::max(at, arm->angleB) + 10;
      float angle = std::atan2(p.x - s.x, s.y - p.y) * Engine::Mathf::Rad2Deg;
      if (p.y < s.y && angle > lo && angle < hi && Vec2::Distance(p, {s.x, s.y}) < 12.5f) danger += 1;
    }
    // A punch sends a paw down the whole floor below the punching paw.
    for (C::HandC* paw : Under<C::HandC>())
      if (std::fabs(p.x - paw->transform()->position().x) < 2.2f && p.y < paw->transform()->position().y + 1.5f) danger += 1;
    for (C::BeamBoom* b : Under<C::BeamBoom>())
      if (Vec2::Distance(p, b->transform()->position()) < 1.9f) danger += 1;
    auto* beam = cat->GetComponent<C::AttackD>();
    if (Is(beam))
      for (const auto& path : beam->beamPaths)
        if (path && path->gameObject()->activeInHierarchy())
          for (Engine::BezierSpline* s : {path->left.Get(), path->right.Get()})
            for (int i = 0; i <= 20; ++i)
              if (Vec2::Distance(p, s->GetPoint(static_cast<float>(i) / 20)) < 1.5f) danger += 0.5f;
    if (Is(cat->GetComponent<C::AttackE>()) && floor->next < static_cast<int>(floor->falls.size())) {
      Vec2 next = floor->falls[static_cast<size_t>(floor->next)]->size;
      if (std::fabs(p.x) > next.x / 2 - 1 || std::fabs(p.y) > next.y / 2 - 1) danger += 2;
      if (p.y > 5) danger += 1;
    }
    for (C::BigBall* b : Under<C::BigBall>())
      if (b->enabled() && b->letFall && Vec2::Distance(p, b->b) < 2.6f) danger += 2;
    for (C::RollBall* r : Under<C::RollBall>()) {
      if (!r->enabled()) continue;
      Engine::Vec3 q = r->transform()->position();
      if (std::fabs(p.x - q.x) < 1.3f && p.y < q.y + 1) danger += 1;
    }
    return danger;
  }

  /// The player taps only on the floor that is left.
  void KeepToFloor() {
    Vec2 size = floor->floor->topRight - floor->floor->bottomLeft;
    tapArea = {-size.x / 2 + 0.6f, -size.y / 2 + 0.6f, size.x - 1.2f, size.y - 1.2f};
  }

  /// One turn of the player: dodge what threatens, otherwise strike while it is safe to.
  void Turn() {
    if (hub->battleState != BattleState::Play || hero->isTeleport || hero->isHit) return Frames(1);
    KeepToFloor();
    auto danger = [this](Vec2 p) { return Danger(p); };
    Vec2 at = hero->Position();
    // A sweep reaches almost the whole floor: as it is about to swing, a teleport dodges it.
    bool swingDue = false;
    auto* sweep = cat->GetComponent<C::AttackB>();
    for (C::HandB* arm : {sweep->left.Get(), sweep->right.Get()}) {
      if (!arm->gameObject()->activeInHierarchy()) {
        armShown.erase(arm);
        continue;
      }
      float shown = armShown.emplace(arm, Engine::Time::time()).first->second;
      float since = Engine::Time::time() - shown;
      if (since > 0.4f && since < 0.75f) swingDue = true;
    }
    // So is a falling paw coming down on the hero's column.
    for (C::HandC* paw : Under<C::HandC>()) {
      Engine::Vec3 q = paw->transform()->position();
      if (std::fabs(q.x - at.x) < 2.2f && q.y > at.y && q.y - at.y < 12) swingDue = true;
    }
    if (swingDue && Danger(at) > 0 && !hero->isAttack && !hero->emptyMp && hud->heroMp->current > 0) {
      Vec2 spot;
      if (SafeSpot(danger, 4, spot)) return TapWorld(spot);
    }
    if (Danger(at) > 0) {
      Vec2 spot;
      // Safe, and near enough to the table to come back and strike.
      if (!hero->isAttack && !hero->emptyMp && hud->heroMp->current > 0 && SafeSpot(danger, 4, spot) &&
          Danger(spot) < Danger(at)) {
        TapWorld(spot);
        return;
      }
      return Frames(1);  // the strike must end before the next teleport
    }
    // No strike while paws rain down: a strike cannot be broken off for a dodge.
    if (!cat->CouldAttack() || Is(cat->GetComponent<C::AttackC>())) return Frames(1);
    Vec2 aim = cat->AttackPosition();
    // A ball high in the air may be under the HUD: a tap there would press its buttons.
    Engine::Vec3 onScreen = camera->WorldToScreenPoint({aim.x, aim.y, 0});
    if (onScreen.y > 0.84f * static_cast<float>(Engine::Input::screenHeight())) return Frames(1);
    Vec2 beside = aim + (at - aim).Normalized() * 1.5f;
    // One tap starts a strike, which chains on through the combo while the target stays.
    if (!hero->isAttack && Danger(beside) == 0 && Danger(at) == 0) return TapWorld(aim);
    Frames(1);
  }

  /// Marks the cat's actions seen at work.
  void Watch(std::map<std::string, bool>& seen) {
    auto* slam = cat->GetComponent<C::AttackA>();
    for (C::HandA* paw : {slam->left.Get(), slam->right.Get()})
      if (paw->gameObject()->activeInHierarchy() && paw->down->activeSelf() && Is(slam)) seen["AttackA"] = true;
    auto* sweep = cat->GetComponent<C::AttackB>();
    if (sweep->left->isSwing || sweep->right->isSwing) seen["AttackB"] = true;
    if (Is(cat->GetComponent<C::AttackC>()) && !Under<C::HandC>().empty()) seen["AttackC"] = true;
    if (cat->GetComponent<C::AttackD>()->eyes->activeSelf()) seen["AttackD"] = true;
    if (Is(cat->GetComponent<C::AttackE>()) && cat->GetComponent<C::AttackE>()->left->down->activeSelf())
      seen["AttackE"] = true;
    if (Is(cat->GetComponent<C::AttackF>()) && (!Under<C::BigBall>().empty() || !Under<C::RollBall>().empty()))
      seen["AttackF"] = true;
    if (Is(cat->GetComponent<C::HideMoment>()) && cat->isHide) seen["HideMoment"] = true;
    if (Is(cat->GetComponent<C::CatDown>()) && cat->animator->GetBool("Down")) seen["CatDown"] = true;
  }

  /// A hero that stands where it came in, at the table, from the walk-in on: the paws reach it
  /// there before a single floor piece has fallen.
  void StandStillAndLose(bool expert) {
    data->ExpertMode = expert;
    Enter(14);
    Engine::Handle<Game::MyHero::Hero> player = hero;
    EXPECT_NEAR(Vec2::Distance(hero->Position(), {0, 5}), 0, 0.5f) << "the hero comes in at the table";
    ASSERT_TRUE(Until([&] { return !player || player->isDead; }, 400))
        << "still standing with " << hud->heroHp->current << " hit points at " << Engine::Time::time() << " s, state "
        << static_cast<int>(hub->battleState) << ", cat hidden " << cat->isHide << ", acting " << static_cast<bool>(cat->action) << " at (" << hero->Position().x << ", " << hero->Position().y << ")";
    EXPECT_EQ(hub->battleState, BattleState::Lose);
    EXPECT_EQ(floor->next, 0) << "beaten before the floor fell";
  }

  std::map<const C::HandB*, float> armShown;  ///< when each sweeping arm came out

  static constexpr const char* kActions[] = {"AttackA", "AttackB", "AttackC", "AttackD",
                                             "AttackE", "AttackF", "HideMoment", "CatDown"};
};

TEST_F(BattleTest, ScriptedTapsBeatTheCatThroughEveryFloorLevelAfterEveryOneOfItsActions) {
  data->player.atk = 0;
  Enter(14);
  std::map<std::string, bool> seen;
  Engine::Handle<C::Boss> target = cat;
  std::vector<int> levels{floor->next};
  for (int turn = 0; turn < 60 * 60 * 15 && target && !target->isDead && !hero->isDead; ++turn) {
    Turn();
    Watch(seen);
    if (floor->next != levels.back()) levels.push_back(floor->next);
  }
  ASSERT_TRUE(target);
  ASSERT_TRUE(target->isDead) << "the cat still had " << hud->bossHp->current << " hit points";
  float blow = Engine::Time::time();
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(hub->battleState, BattleState::Win);
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3})) << "the floor fell one piece at a time";
  for (const char* a : kActions) EXPECT_TRUE(seen[a]) << a << " never ran";

  // The death, then one win: the next stage.
  EXPECT_EQ(data->nextStage, Game::BattleStage::C);
  ASSERT_TRUE(Until([&] { return data->nextStage == Game::BattleStage::D; }, 10));
  EXPECT_NEAR(Engine::Time::time() - blow, 8.8f, 0.15f);
  Seconds(3);
  EXPECT_EQ(data->nextStage, Game::BattleStage::D) << "won once";
}

TEST_F(BattleTest, WithTheChainLockFiredMidActionTheFloorStillFallsOnePieceAtATime) {
  data->player.atk = 0;
  CarryChainLock(60);
  Enter(14);
  std::map<std::string, bool> seen;
  Engine::Handle<C::Boss> target = cat;
  std::vector<int> levels{floor->next};
  int locks = 0, doubled = 0;
  for (int turn = 0; turn < 60 * 60 * 15 && target && !target->isDead && !hero->isDead; ++turn) {
    if (ChainNow()) ++locks;
    Turn();
    Watch(seen);
    if (SequencesRunning() > 1) ++doubled;
    if (floor->next != levels.back()) levels.push_back(floor->next);
  }
  ASSERT_TRUE(target);
  ASSERT_TRUE(target->isDead) << "the cat still had " << hud->bossHp->current << " hit points";
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(hub->battleState, BattleState::Win);
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3})) << "the floor fell one piece at a time";
  EXPECT_TRUE(seen["AttackE"]);
  EXPECT_GE(locks, 4);
  EXPECT_EQ(doubled, 0) << "frames with two actions at once";
  EXPECT_TRUE(Until([&] { return data->nextStage == Game::BattleStage::D; }, 10));
}

TEST_F(BattleTest, AHeroWhoStandsAtTheTableIsBeatenBeforeAFloorPieceFalls) { StandStillAndLose(false); }

TEST_F(BattleTest, InAnExpertRunAHeroWhoStandsStillFromTheWalkInOnIsBeaten) { StandStillAndLose(true); }

TEST_F(BattleTest, StrikesOnTheCatLeaveTheFloorLevelsFramingAlone) {
  data->player.atk = 0;
  Enter(14);
  hero->incredible = 1e6f;
  Game::StageCamera* cam = Game::Control::CAM();
  ASSERT_TRUE(Until([&] { return cat->CouldAttack(); }, 5));
  Seconds(1);  // the level-0 framing settles
  Engine::Vec3 look = cam->cameraLook;
  float size = cam->cameraSize;
  Engine::Vec3 at = cam->transform()->localPosition();
  float shown = cam->currentSize;
  int hp = hud->bossHp->current;
  int strikes = 0;
  for (int frame = 0; frame < 60 * 12 && floor->next == 0; ++frame) {
    if (hero->isAttack) ++strikes;
    if (!hero->isAttack && !hero->isTeleport && cat->CouldAttack()) TapWorld(cat->AttackPosition());
    else Frames(1);
    EXPECT_EQ(cam->cameraLook, look) << "frame " << frame;
    EXPECT_EQ(cam->cameraSize, size) << "frame " << frame;
    if (!(cam->cameraLook == look) || cam->cameraSize != size) break;
  }
  ASSERT_EQ(floor->next, 0) << "no floor change in between";
  EXPECT_GT(strikes, 0);
  EXPECT_LT(hud->bossHp->current, hp) << "the strikes landed";
  EXPECT_NEAR(Vec2::Distance(Vec2(cam->transform()->localPosition()), Vec2(at)), 0, 0.01f);
  EXPECT_NEAR(cam->currentSize, shown, 0.01f);
}

}  // namespace
}  // namespace StageCTest
