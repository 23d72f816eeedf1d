// The collapsing floor and the floor smash that drops it.

#include "StageCFixture.h"
#include "battle/ui/HeroHp.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "stages/stage_c/AttackE.h"
#include "stages/stage_c/FloorFall.h"
#include "stages/stage_c/HideMoment.h"

namespace StageCTest {
namespace {

using Engine::Vec2;
namespace C = Game::StageC;

// Checks how the floor shrinks piece by piece, first by calling Fall directly and then through the
// smash action that triggers it. Fall takes the piece at next, gives its size to the floor's
// collider and corners, swaps wall and ground, hits a hero on the lost ring and moves next on,
// while the piece itself drops and fades over the following second. The smash reaches Fall on its
// own timeline and ends by leaving the hide in insert.
class FloorTest : public StageCFixture {
 protected:
  void SetUp() override {
    StageCFixture::SetUp();
    MakeFight({0, 0});
  }
  int Hp() const { return hud->heroHp->current; }
};

TEST_F(FloorTest, EachFallShrinksTheFloorToThePiecesSizeSwapsWallsAndGroundAndHitsAHeroOnIt) {
  Game::StageFloor* f = floor->floor.Get();
  auto* box = f->GetComponent<Engine::BoxCollider2D>();
  for (int i = 0; i < 3; ++i) {
    C::FloorFall* piece = floor->falls[static_cast<size_t>(i)].Get();
    // Kept from before the fall, because floor->wall and floor->ground point to the new objects
    // afterwards.
    Engine::GameObject* oldWall = floor->wall.Get();
    Engine::GameObject* oldGround = floor->ground.Get();
    Vec2 size = piece->size;
    // A hero on the ring that goes is hit once; on the rest of the floor it is safe.
    bool onPiece = i != 1;
    // Clears any protection left from the previous pass, which could hide a missing or an extra
    // hit.
    hero->incredible = 0;
    // The box still has its old size here, so 0.3 inside its right edge lies on the ring about to
    // go. Passes 0 and 2 stand there; pass 1 stands in the centre.
    hero->SetPosition(onPiece ? Vec2{box->size().x / 2 - 0.3f, 0} : Vec2{0, 0});
    int hp = Hp();
    Vec2 at = hero->Position();
    EXPECT_EQ(floor->Fall(), onPiece) << "piece " << i;
    EXPECT_EQ(hp - Hp(), onPiece ? 1 : 0);
    EXPECT_EQ(hero->Position(), at) << "the drop knocks nobody back";
    EXPECT_EQ(floor->next, i + 1);
    EXPECT_EQ(box->size(), size);
    EXPECT_EQ(f->topLeft, Vec2(-size.x / 2, size.y / 2));
    EXPECT_EQ(f->bottomRight, Vec2(size.x / 2, -size.y / 2));
    EXPECT_FALSE(oldWall->activeSelf());
    EXPECT_FALSE(oldGround->activeSelf());
    EXPECT_TRUE(floor->wall->activeSelf());
    EXPECT_TRUE(floor->ground->activeSelf());
    EXPECT_TRUE(piece->falling);
    Seconds(1.3f);  // the hurt stun ends
  }
  // Nothing is left: nothing changes.
  Vec2 size = box->size();
  // False stands for "no hero hit", so the return value alone cannot tell an empty floor from a
  // miss; the unchanged next and size do.
  EXPECT_FALSE(floor->Fall());
  EXPECT_EQ(floor->next, 3);
  EXPECT_EQ(box->size(), size);
}

TEST_F(FloorTest, APieceFallsFasterAndFadesAndIsGoneAfterItsLife) {
  C::FloorFall* piece = floor->falls.front().Get();
  // The piece destroys itself, and a raw pointer could not show that. The handle turns empty, and
  // the pointer is not used again after the reading at 0.75 s.
  Engine::Handle<C::FloorFall> handle(piece);
  hero->SetPosition({0, 0});
  floor->Fall();
  float y0 = piece->transform()->localPosition().y;
  Seconds(0.5f);
  float y1 = piece->transform()->localPosition().y;
  EXPECT_LT(y1, y0);
  // Half the opacity is gone after 0.5 s, so the fade takes about a second; by 1.15 s the piece
  // must no longer exist.
  EXPECT_NEAR(piece->floor->color.a, 0.5f, 0.05f);
  Seconds(0.25f);
  EXPECT_GT(y1 - piece->transform()->localPosition().y, 0) << "still falling";
  Seconds(0.4f);
  EXPECT_FALSE(handle);
}

TEST_F(FloorTest, ATeleportingHeroDodgesTheDrop) {
  hero->SetPosition({6.2f, 0});
  // Set by hand without a real teleport: this flag alone has to spare the hero.
  hero->isHidden = true;
  int hp = Hp();
  EXPECT_FALSE(floor->Fall());
  EXPECT_EQ(Hp(), hp);
}

TEST_F(FloorTest, TheSmashSlamsBothPawsDropsAPieceAndHandsOverToTheHide) {
  auto* smash = cat->GetComponent<C::AttackE>();
  hero->SetPosition({0, -5});
  int counted = cat->actionCount;
  Force(smash);
  // The checks fall at 1.9, 2.1 and 3.1 s. They bracket the slam at 2 s and the drop at 3 s, so a
  // piece that fell together with the slam would fail the second one.
  Seconds(1.9f);
  EXPECT_TRUE(smash->left->up->activeSelf());
  EXPECT_TRUE(smash->right->up->activeSelf());
  EXPECT_TRUE(cat->catAngry->gameObject()->activeSelf());
  EXPECT_EQ(floor->next, 0);
  Seconds(0.2f);
  EXPECT_TRUE(smash->left->down->activeSelf()) << "both paws slam at 2 s";
  EXPECT_TRUE(smash->right->down->activeSelf());
  EXPECT_EQ(floor->next, 0);
  Seconds(1);
  EXPECT_EQ(floor->next, 1) << "the piece goes a second after the slam";
  Until([&] { return !cat->action; }, 3);
  EXPECT_EQ(cat->actionCount, counted + 1);
  // The hide is only waiting here; it starts when the cat takes its next action.
  EXPECT_EQ(cat->insert.Get(), cat->GetComponent<C::HideMoment>());
  EXPECT_FALSE(smash->go->activeSelf());
  EXPECT_FALSE(cat->catAngry->gameObject()->activeSelf());
}

// Unlike an action refused for its floor level, this one ends as completed and is therefore
// counted.
TEST_F(FloorTest, ASmashWithNoPieceLeftEndsAtOnceUncancelled) {
  floor->next = 3;
  int counted = cat->actionCount;
  Force(cat->GetComponent<C::AttackE>());
  EXPECT_FALSE(cat->action);
  EXPECT_EQ(cat->actionCount, counted + 1);
}

}  // namespace
}  // namespace StageCTest
