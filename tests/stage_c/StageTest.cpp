// The stage object's framing, the walk-in in the game's battle scene, the death sequence, and
// what a revive leaves behind.

#include "StageCFixture.h"
#include "battle/StageCamera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/physics/Collider2D.h"
#include "stages/stage_c/AttackA.h"
#include "stages/stage_c/AttackC.h"
#include "stages/stage_c/CatHit.h"
#include "stages/stage_c/EyesFront.h"
#include "stages/stage_c/HandC.h"
#include "stages/stage_c/HandIdle.h"
#include "stages/stage_c/LookHero.h"
#include "stages/stage_c/WalkIn.h"

namespace StageCTest {
namespace {

using Engine::Vec2;
using Game::StageCamera;
namespace C = Game::StageC;

class StageTest : public StageCFixture {
 protected:
  /// The game's own stage C battle scene, up to the start of the battle.
  C::Stage* EnterStage() {
    MakeScene();
    data->nextStage = Game::BattleStage::C;
    Content::BuildBattleScene();
    hub = Game::Control::Share();
    EXPECT_TRUE(Until([&] { return hub->battleStart; }, 10));
    cat = dynamic_cast<C::Boss*>(Game::Control::Boss());
    auto* stageC = dynamic_cast<C::Stage*>(Game::Control::Stage());
    return stageC;
  }
};

TEST_F(StageTest, TheCameraIsFramedByFloorLevelAndByWhetherTheCatIsInView) {
  MakeRoom();
  MakeCat();
  StageCamera* cam = hub->camera.Get();
  struct Case {
    int level;
    bool shown;
    Vec2 look;
    float size;
  };
  const Case cases[] = {{0, true, {0, 6.5f}, 14.9f},  {0, false, {0, 6.1f}, 14.5f}, {1, true, {0, 6.8f}, 14.5f},
                        {1, false, {0, 6.2f}, 14.5f}, {2, true, {0, 7.3f}, 14.3f}, {2, false, {0, 7.3f}, 14.3f}};
  for (const Case& c : cases) {
    floor->next = c.level;
    cat->front->SetActive(c.shown);
    room->ZoomCamera();
    EXPECT_EQ(Vec2(cam->cameraLook), c.look) << c.level << (c.shown ? " shown" : " hidden");
    EXPECT_FLOAT_EQ(cam->cameraSize, c.size);
  }
  // camSize has three entries: level 3 keeps the framing of level 2.
  cam->cameraSize = 99;
  floor->next = 3;
  room->ZoomCamera();
  EXPECT_FLOAT_EQ(cam->cameraSize, 99);

  // A revive while the cat is out of view frames with the hidden values and unlocks the camera.
  floor->next = 0;
  cat->front->SetActive(false);
  cam->modeFixed = true;
  room->Revive();
  EXPECT_FALSE(cam->modeFixed);
  EXPECT_EQ(Vec2(cam->cameraLook), Vec2(0, 6.1f));
  EXPECT_FLOAT_EQ(cam->cameraSize, 14.5f);
}

TEST_F(StageTest, TheWalkInFramesTheTableBringsTheHeroToItsSpotAndRaisesTheCat) {
  MakeScene();
  data->nextStage = Game::BattleStage::C;
  Content::BuildBattleScene();
  hub = Game::Control::Share();
  Frames(3);
  StageCamera* cam = Game::Control::CAM();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(Vec2(cam->cameraLook), Vec2(0, 8));
  EXPECT_FLOAT_EQ(cam->cameraSize, 12);
  EXPECT_FLOAT_EQ(cam->currentSize, 12);
  hero = Game::Control::Hero();
  cat = dynamic_cast<C::Boss*>(Game::Control::Boss());
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(hero->Position(), Vec2(0, 5));
  EXPECT_FALSE(cat->eyes->eyeballs->enabled());
  ASSERT_TRUE(Until([&] { return hub->battleStart; }, 10));
  auto* stageC = dynamic_cast<C::Stage*>(Game::Control::Stage());
  ASSERT_NE(stageC, nullptr);
  EXPECT_TRUE(stageC->IsFixedCamera);
  EXPECT_EQ(Vec2(cam->cameraLook), stageC->camLook1M) << "the level-0 framing once the cat is up";
  EXPECT_FLOAT_EQ(cam->cameraSize, stageC->camSize1M);
  EXPECT_EQ(Vec2(cat->transform()->localPosition()), cat->catHide->top[0]);
  EXPECT_EQ(cat->sortHead->sortingOrder, -1);
  EXPECT_TRUE(cat->eyes->eyeballs->enabled()) << "the eyes follow the hero";
  EXPECT_TRUE(cat->handLeft->hit->area->gameObject()->activeSelf());
  // The stage's framing holds whatever mode an action asks for.
  StageCamera::Mode(StageCamera::ZoomMode::FullOut);
  Frames(2);
  EXPECT_EQ(cam->mode, StageCamera::ZoomMode::ViaScript);
}

/// Where a renderer falls in the drawing order: its sorting group's layer and order, or its own.
std::pair<int, int> DrawKey(const Engine::Renderer* r) {
  if (auto* g = r->GetComponentInParent<Engine::SortingGroup>())
    return {Engine::SortingLayer::GetLayerValueFromID(g->sortingLayerID()), g->sortingOrder};
  return {Engine::SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder};
}

/// Every drawn part of the cat that shows: one not drawn behind the table and the pit under the
/// floor, or not inside the area they cover (the table up to its top edge, the pit below it).
std::vector<std::string> CatPartsInView(C::Boss* cat, const Engine::SpriteRenderer* table, const Engine::SpriteRenderer* pit) {
  std::vector<std::string> shown;
  Engine::Vec3 tmin = table->bounds().min(), tmax = table->bounds().max(), pmin = pit->bounds().min();
  for (Engine::SpriteRenderer* r : cat->GetComponentsInChildren<Engine::SpriteRenderer>()) {
    if (!r->enabled() || r->color.a <= 0) continue;
    Engine::Vec3 mn = r->bounds().min(), mx = r->bounds().max();
    bool behind = DrawKey(r) < DrawKey(table) && DrawKey(r) < DrawKey(pit);
    bool inside = mx.y <= tmax.y && mn.y >= pmin.y && mn.x >= tmin.x && mx.x <= tmax.x;
    if (!behind || !inside) shown.push_back(r->gameObject()->name() + " up to y " + std::to_string(mx.y));
  }
  return shown;
}

TEST_F(StageTest, TheCatSinksWhollyOutOfViewBehindTheTableWhenHiddenAndWhenDead) {
  C::Stage* stageC = EnterStage();
  ASSERT_TRUE(stageC && cat);
  Engine::Transform* battle = stageC->battle->transform();
  auto* table = battle->Find("Table")->GetComponent<Engine::SpriteRenderer>();
  auto* pit = battle->Find("Arena")->Find("Pit")->GetComponent<Engine::SpriteRenderer>();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(pit, nullptr);
  EXPECT_FALSE(CatPartsInView(cat, table, pit).empty()) << "the shown cat peers over its table";

  // At the hidden point, the body still shown and unfaded (as when a show starts), the paws gone
  // under the table and the head at its hiding order.
  Engine::Vec3 shownAt = cat->transform()->localPosition();
  cat->handLeft->style = cat->handRight->style = C::HandIdle::Style::UnderTable;
  Seconds(0.6f);
  cat->HeadOrder(-10);
  cat->transform()->SetLocalPosition({0, -cat->catHide->outside, 0});
  Frames(1);
  for (const std::string& part : CatPartsInView(cat, table, pit)) ADD_FAILURE() << "hidden cat shows its " << part;
  cat->transform()->SetLocalPosition(shownAt);
  cat->HeadOrder(-1);
  cat->handLeft->style = cat->handRight->style = C::HandIdle::Style::OnTable;
  Seconds(0.6f);

  // Dead: once it has sunk to its last point, the small cat sits alone on the table.
  Game::StageUI* ui = Game::Control::UI();
  ASSERT_NE(ui, nullptr);
  ui->bossHp->current = 1;
  cat->Damage(5);
  ASSERT_TRUE(Until([&] { return stageC->minicat->activeSelf(); }, 6));
  EXPECT_EQ(cat->Position(), Vec2(0, -3));
  for (const std::string& part : CatPartsInView(cat, table, pit)) ADD_FAILURE() << "dead cat shows its " << part;
}

/// The drawn box of every shown sprite under `root`.
Engine::Bounds DrawnBox(Engine::GameObject* root) {
  Engine::Vec3 mn{1e9f, 1e9f, 0}, mx{-1e9f, -1e9f, 0};
  for (Engine::SpriteRenderer* r : root->GetComponentsInChildren<Engine::SpriteRenderer>()) {
    if (!r->enabled() || !r->sprite || r->color.a <= 0) continue;
    Engine::Vec3 lo = r->bounds().min(), hi = r->bounds().max();
    mn = {std::min(mn.x, lo.x), std::min(mn.y, lo.y), 0};
    mx = {std::max(mx.x, hi.x), std::max(mx.y, hi.y), 0};
  }
  return Engine::Bounds::FromMinMax(mn, mx);
}

TEST_F(StageTest, AtEveryFloorLevelTheTableComesDownWithTheCatSoItsPawsRestOnItAndTheDeadCatSinksBehindIt) {
  C::Stage* stageC = EnterStage();
  ASSERT_TRUE(stageC && cat);
  cat->timer = 1e6f;  // no action of its own meanwhile
  Game::Control::Hero()->incredible = 1e6f;
  Engine::Transform* battle = stageC->battle->transform();
  auto* table = battle->Find("Table")->GetComponent<Engine::SpriteRenderer>();
  auto* pit = battle->Find("Arena")->Find("Pit")->GetComponent<Engine::SpriteRenderer>();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(pit, nullptr);
  C::FloorC* floorC = stageC->floorFall.Get();
  Game::StageFloor* ground = floorC->floor.Get();
  // At level 0 the resting paws lie on the table's top and the table on the floor's far edge.
  auto pawOverTop = [&] { return DrawnBox(cat->handLeft->gameObject()).min().y - table->bounds().max().y; };
  auto topOverEdge = [&] { return table->bounds().max().y - ground->topRight.y; };
  const float paw0 = pawOverTop(), edge0 = topOverEdge();
  EXPECT_LT(paw0, 0) << "the paw overlaps the table's top";

  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    floorC->Fall();
    Seconds(1.5f);
    cat->catHide->Hide(0.3f);
    Seconds(0.5f);
    cat->catHide->Show(0.5f);
    Seconds(1);
    ASSERT_EQ(cat->FloorLevel(), level);
    EXPECT_NEAR(pawOverTop(), paw0, 1e-3f) << "the paws rest on the table as at level 0";
    EXPECT_NEAR(topOverEdge(), edge0, 1e-3f) << "the table stands on the floor's far edge";
    EXPECT_LE(pit->bounds().max().y, table->bounds().max().y + 1e-4f) << "the pit covers nothing of the cat above the table";
  }

  // Dead at the last level: once it has sunk, the small cat sits alone on the table.
  hud = Game::Control::UI();
  hud->bossHp->current = 1;
  cat->Damage(5);
  ASSERT_TRUE(Until([&] { return stageC->minicat->activeSelf(); }, 6));
  for (const std::string& part : CatPartsInView(cat, table, pit)) ADD_FAILURE() << "dead cat shows its " << part;
  EXPECT_NEAR(DrawnBox(stageC->minicat.Get()).min().y - table->bounds().max().y, -1.4f, 1e-3f)
      << "the small cat stands at the table's front as at level 0";
}

TEST_F(StageTest, TheDeathTakesEightPointEightSecondsAndEndsInOneWinWithTheMiniCat) {
  MakeRoom();
  MakeHero({0, 2});
  MakeCat();
  hero->boss = cat;
  auto* attackA = cat->GetComponent<C::AttackA>();
  attackA->go->SetActive(true);
  Engine::Transform* balls = cat->eyes->transform()->Find("EyeBalls");
  auto* left = balls->Find("L")->GetComponent<Engine::SpriteRenderer>();
  float blow = Engine::Time::time();
  hud->bossHp->current = 10;
  cat->Damage(10);
  ASSERT_TRUE(cat->isDead);
  EXPECT_EQ(hub->battleState, Game::BattleState::Win);
  EXPECT_FALSE(cat->shouldWink);
  EXPECT_FALSE(attackA->go->activeSelf()) << "no attack object of a cut-off action stays";
  EXPECT_TRUE(hub->camera->modeFixed);
  EXPECT_EQ(hub->camera->mode, StageCamera::ZoomMode::ZoomOut);

  Seconds(1.35f);
  Engine::Color eye = left->color;
  EXPECT_NEAR(eye.r, 46 / 255.f, 1e-4f);
  EXPECT_NEAR(eye.g, 154 / 255.f, 1e-4f);
  EXPECT_NEAR(eye.b, 109 / 255.f, 1e-4f);
  EXPECT_NEAR(eye.a, 0, 1e-4f);
  Until([&] { return room->minicat->activeSelf(); }, 3);
  EXPECT_NEAR(Engine::Time::time() - blow, 3.8f, 0.1f);
  EXPECT_EQ(cat->Position(), Vec2(0, -3));
  Engine::Vec3 mini = room->minicat->transform()->localPosition();
  EXPECT_EQ(Vec2(mini), Vec2(0, -0.55f));
  EXPECT_EQ(hub->camera->mode, StageCamera::ZoomMode::ViaScript);
  EXPECT_EQ(hub->camera->cameraLook, room->minicat->transform()->position());

  ASSERT_TRUE(Until([&] { return room->wins > 0; }, 6));
  EXPECT_NEAR(room->winAt - blow, 8.8f, 0.1f);
  EXPECT_EQ(hub->camera->mode, StageCamera::ZoomMode::ZoomOut);
  // A late blow on the dead cat starts nothing more.
  cat->Damage(5);
  Seconds(9);
  EXPECT_EQ(room->wins, 1);
}

TEST_F(StageTest, AnActionThatOutlivesAReviveSpawnsNothingIntoTheClearedEffects) {
  MakeFight({0, -6});
  floor->next = 1;
  auto* barrage = cat->GetComponent<C::AttackC>();
  barrage->perSecond = 3;
  Force(barrage);
  ASSERT_TRUE(Until([&] { return !Effects<C::HandC>().empty(); }, 2));
  room->Revive();
  cat->ActionEnd(false);  // the revive's end of the current action leaves its routine running
  Frames(1);
  EXPECT_TRUE(Effects<C::HandC>().empty());
  int spawned = 0;
  Seconds(barrage->duration);
  spawned = static_cast<int>(Effects<C::HandC>().size());
  EXPECT_EQ(spawned, 0);
}

}  // namespace
}  // namespace StageCTest
