// The beams and mines and the two actions that make them: AttackD's three waves of warned beams
// from the bats on the edge, and AttackE's crossing out of reach that drops mines.

#include <cmath>
#include <vector>

#include "StageDFixture.h"
#include "battle/StageCamera.h"
#include "battle/ui/HeroHp.h"
#include "engine/render/Animator.h"
#include "engine/render/Lines.h"
#include "foundation/PrefabStore.h"
#include "stages/stage_d/AttackD.h"
#include "stages/stage_d/AttackE.h"
#include "stages/stage_d/BatFloat.h"
#include "stages/stage_d/Beam.h"
#include "stages/stage_d/FlyEdge.h"
#include "stages/stage_d/Mine.h"

namespace StageDTest {
namespace {

using Engine::Vec2;
namespace D = Game::StageD;
using Zoom = Game::StageCamera::ZoomMode;

// Every test here starts one second into a fight, with the boss at (0, 6) and the hero at (2, -3).
// The positions in the tests are chosen against that hero position.
class BeamMineTest : public StageDFixture {
 protected:
  void SetUp() override {
    StageDFixture::SetUp();
    MakeFight({0, 6}, {2, -3});
    Seconds(1);
  }

  /// A mine copied from the boss's store under the effects at `at`.
  D::Mine* DropMine(Vec2 at) {
    Engine::GameObject* go = boss->store->Clone("Mine");
    go->transform()->SetParent(stage->effects.Get(), true);
    go->transform()->SetPosition({at.x, at.y, 0});
    return go->GetComponent<D::Mine>();
  }
};

// The bat stands at y = -2.6 and fires to the right, so the ray passes 0.4 above the hero's
// position at (2, -3). The call asks for a 0.5 s warning and a 1 s burn, and the two stages are
// told apart by which of the line and beam objects is active.
TEST_F(BeamMineTest, ABeamWarnsThenBurnsItsWholeTimeAndHitsAtMostOnce) {
  D::Bat* bat = Summon(1)[0];
  bat->transform()->SetPosition({-5, -2.6f, 0});
  int hp = hud->heroHp->current;
  D::Beam* beam = bat->BeamRay(Vec2::Right(), 0.5f, 1);
  ASSERT_NE(beam, nullptr);
  // The handle turns false once the beam is destroyed. The raw pointer cannot show that, so the
  // loop below tests the handle.
  Engine::Handle<D::Beam> live = beam;
  // A beam aimed right is turned by 180 degrees, so at zero rotation it points left.
  EXPECT_NEAR(Engine::Mathf::DeltaAngle(beam->transform()->rotation(), 180), 0, 1e-3f);
  Frames(1);
  EXPECT_TRUE(beam->line->gameObject()->activeSelf()) << "the aim line first";
  EXPECT_FALSE(beam->beam->gameObject()->activeSelf());
  Seconds(0.4f);
  EXPECT_EQ(hud->heroHp->current, hp) << "the warning does not hurt";
  int hits = 0;
  float start = Engine::Time::time();
  while (live && Engine::Time::time() - start < 3) {
    hero->incredible = 0;  // however long the hero stays in it
    int before = hud->heroHp->current;
    Frames(1);
    if (hud->heroHp->current < before) ++hits;
  }
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(live) << "the beam goes once it has burnt";
  // The clock started after about 0.4 s of the warning, so 0.1 s of warning and the 1 s burn were
  // left, 1.1 s in all.
  EXPECT_NEAR(Engine::Time::time() - start, 1.1f, 0.1f);
}

TEST_F(BeamMineTest, AMineExplodesOnTouchOrWhenItsFuseRunsOut) {
  int hp = hud->heroHp->current;
  // This mine lies 0.5 units from the hero (0.4 across, 0.3 up). The other is about 12 units away,
  // so only its fuse can set it off.
  Engine::Handle<D::Mine> near = DropMine(hero->Position() + Vec2{0.4f, 0.3f});
  Engine::Handle<D::Mine> far = DropMine({-6, 6});
  Frames(1);
  EXPECT_FALSE(near->isActive) << "it falls and settles first";
  // A blast hides the sprite first and the object goes later, so either a dead handle or a hidden
  // sprite counts as exploded.
  ASSERT_TRUE(Until([&] { return !near || !near->sprite->gameObject()->activeSelf(); }, 1));
  EXPECT_EQ(hud->heroHp->current, hp - 1);
  Seconds(0.6f);
  EXPECT_FALSE(near) << "gone half a second after the blast";

  ASSERT_TRUE(far);
  // The deadline is the arming time plus timeBomb, so subtracting gives the moment the fuse was
  // lit.
  float armed = far->deadline - far->timeBomb;
  // isActive is also false while a mine is still settling. The positive deadline and the hidden
  // sprite rule that stage out, leaving only a mine that has gone off.
  ASSERT_TRUE(Until([&] { return !far || (!far->isActive && far->deadline > 0 && !far->sprite->gameObject()->activeSelf()); }, 7));
  EXPECT_NEAR(Engine::Time::time() - armed, 5, 0.05f) << "the five-second fuse";
  EXPECT_EQ(hud->heroHp->current, hp - 1) << "far from the hero it hurts nobody";
}

// With the mine exactly on the hero, the vector from one to the other has no length. Normalizing
// it carelessly would give NaN and spoil the hero's position, hence the isnan check before the
// distance.
TEST_F(BeamMineTest, AMineRightOnTheHeroPushesWithNoForceAndAnInvulnerableHeroIsNotHurt) {
  int hp = hud->heroHp->current;
  Vec2 at = hero->Position();
  Engine::Handle<D::Mine> mine = DropMine(at);
  ASSERT_TRUE(Until([&] { return !mine || !mine->sprite->gameObject()->activeSelf(); }, 1));
  Seconds(0.5f);
  Vec2 p = hero->Position();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
  EXPECT_NEAR(Vec2::Distance(p, at), 0, 1e-4f) << "no direction, no push";
  EXPECT_EQ(hud->heroHp->current, hp - 1);

  // Ten seconds of invulnerability easily outlast the one second allowed for the second mine to go
  // off.
  hero->incredible = 10;
  Engine::Handle<D::Mine> second = DropMine(at);
  ASSERT_TRUE(Until([&] { return !second || !second->sprite->gameObject()->activeSelf(); }, 1)) << "it still goes off";
  EXPECT_EQ(hud->heroHp->current, hp - 1);
}

TEST_F(BeamMineTest, TheBeamWavesFireOneBeamPerBatAndWaitForTheLast) {
  std::vector<D::Bat*> bats = Summon(5);  // more than the 4 it needs: no summoning
  auto* beams = boss->GetComponent<D::AttackD>();
  Force(beams);
  // The mode must change almost at once. With five bats present there is no summoning to wait for,
  // and a longer delay would mean that bats were being called.
  ASSERT_TRUE(Until([&] { return boss->animator->GetInteger("Mode") == 4; }, 0.1f));
  EXPECT_EQ(boss->animator->GetInteger("Step"), 1);
  ASSERT_TRUE(Until([&] { return bats[0]->Animate() == "Beam"; }, 4));
  float fired = Engine::Time::time();
  EXPECT_EQ(Effects<D::Beam>().size(), 5u);
  Frames(1);
  for (D::Bat* b : bats) {
    EXPECT_TRUE(b->fixedFace);
    // The vertical flip depends on the side: a bat at negative x has scale y -1, and one at zero
    // or positive x has 1.
    EXPECT_FLOAT_EQ(b->transform()->localScale().y, b->Position().x < 0 ? -1.f : 1.f);
    EXPECT_FALSE(b->IsAction()) << "it holds still while it fires";
  }
  // The time is taken on the first bat, which must stay in its Beam pose until the whole wave is
  // over.
  ASSERT_TRUE(Until([&] { return bats[0]->Animate() == "Fly"; }, 4));
  // The last of five beams warns 0.5 + 5 x 0.1 s, and burns 1 s.
  EXPECT_NEAR(Engine::Time::time() - fired, 0.5f + 5 * 0.1f + 1, 0.05f);
  ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr; }, 12));
  EXPECT_EQ(boss->batsWorld->Count(), 5);
  for (D::Bat* b : bats) {
    EXPECT_TRUE(b->flyEdge->enabled()) << "scattered to the edge";
    EXPECT_FALSE(b->fixedFace);
  }
}

// AttackD waits until its bats have reached the edge. Switching off one bat's flyEdge leaves it
// reporting IsAction, so that wait can end only through ActionEnd.
TEST_F(BeamMineTest, TheWaitForTheBatsToArriveEndsWhenTheActionIsEndedFromOutside) {
  auto* beams = boss->GetComponent<D::AttackD>();
  Force(beams);
  ASSERT_TRUE(Until([&] { return boss->batsWorld->Count() == 4 && boss->batsWorld->bats[3]->flyEdge->enabled(); }, 4));
  // One bat that will never arrive.
  boss->batsWorld->bats[3]->flyEdge->SetEnabled(false);
  Seconds(4);
  EXPECT_TRUE(boss->batsWorld->bats[3]->IsAction());
  EXPECT_NE(boss->animator->GetInteger("Mode"), 4) << "still waiting";
  boss->ActionEnd(true);  // the chain lock
  EXPECT_TRUE(Until([&] { return boss->animator->GetInteger("Mode") == 4; }, 1)) << "the sequence goes on";
}

TEST_F(BeamMineTest, TheCrossingRisesOutOfReachDropsMinesOnAlternateSidesAndLandsForASecond) {
  auto* cross = boss->GetComponent<D::AttackE>();
  Force(cross);
  ASSERT_TRUE(Until([&] { return boss->isHighFly; }, 2));
  EXPECT_FALSE(boss->CouldAttack());
  EXPECT_FALSE(boss->batFloat->enabled());
  ASSERT_TRUE(Until([&] { return cross->isBombing; }, 4));
  Game::StageCamera* cam = Game::Control::CAM();
  EXPECT_EQ(cam->mode, Zoom::ViaScript);
  EXPECT_TRUE(cam->modeFixed);
  EXPECT_TRUE(boss->flyBody->activeSelf());
  // Mines can explode and vanish during the crossing, so handles are kept rather than pointers. A
  // handle to a destroyed mine no longer matches, even if a new mine reuses its address.
  std::vector<Engine::Handle<D::Mine>> seen;
  std::vector<float> sides;
  while (cross->isBombing) {
    Frames(1);
    for (D::Mine* m : Effects<D::Mine>()) {
      bool known = false;
      for (const auto& h : seen) known = known || h.Get() == m;
      if (known) continue;
      seen.emplace_back(m);
      Vec2 rel = Vec2{m->transform()->position().x, m->transform()->position().y} - boss->Position();
      // This is the cross product of the flight direction and the offset from the boss. It is
      // positive to the left of the flight: flying along (1, 0), a mine at (0, 1) gives 1 x 1 - 0
      // x 0 = 1.
      sides.push_back(cross->flyDir.x * rel.y - cross->flyDir.y * rel.x);
    }
  }
  // Sampling after every frame must catch each drop, so the number of distinct mines seen equals
  // the action's own count.
  EXPECT_EQ(static_cast<int>(seen.size()), cross->dropped);
  for (size_t i = 0; i < sides.size(); ++i) EXPECT_EQ(sides[i] > 0, i % 2 == 0) << "mine " << i << ": left, right, left...";
  ASSERT_TRUE(Until([&] { return boss->isOnLand; }, 6));
  EXPECT_FALSE(boss->isHighFly);
  EXPECT_TRUE(boss->CouldAttack());
  EXPECT_FALSE(cam->modeFixed);
  float landed = Engine::Time::time();
  ASSERT_TRUE(Until([&] { return !boss->isOnLand; }, 3));
  EXPECT_NEAR(Engine::Time::time() - landed, 1, 0.05f);
  ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr; }, 3));
  EXPECT_TRUE(boss->batFloat->enabled());
  // The crossing leaves the boss centred horizontally and its mover back at zero height, with
  // floating switched on again.
  EXPECT_NEAR(boss->Position().x, 0, 1e-4f);
  EXPECT_NEAR(boss->mover->localPosition().y, 0, 1e-4f);
}

}  // namespace
}  // namespace StageDTest
