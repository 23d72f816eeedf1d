// The pause menu's button-placement editor: what opening it shows, tapping through the anchors,
// and what OK makes of the layout (the HUD, the settings, the upload).

#include <gtest/gtest.h>

#include <string>

#include "battle/HudFixture.h"
#include "battle/ui/UiPause.h"
#include "battle/ui/UiPauseController.h"

using namespace HudTests;
using Engine::Application;
using Game::Placement;
using Game::UI::UiPauseController;
using Type = Game::UI::UiPauseController::ButtonType;

namespace {

// The fixture puts the hub straight into play and keeps a pointer to the placement editor. The
// tests open the editor over the pause, tap anchors or write the four button fields directly, and
// leave by OK or by exit. Afterwards they compare the HUD, the save and the editor's own fields,
// because an edit has to reach the HUD and the save on OK and must leave the save alone on exit.
class PausePlacement : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    BattleHud();
    hub->battleStart = true;
    hub->battleState = Game::BattleState::Play;
    editor = hud.editor;
  }

  /// The pause, then its BUTTONS entry.
  void OpenEditor() {
    // After an exit or an OK the pause panel is active again, so a looping test can call this once
    // per case without pressing pause twice.
    if (!hud.ui->pause->gameObject()->activeSelf()) hub->OnClick_Pause();
    hud.ui->pause->OnClick_Controller();
    // A fatal assertion leaves only this helper; the test that called it carries on.
    ASSERT_TRUE(editor->gameObject()->activeInHierarchy());
  }

  // Writes a layout without tapping, so one type can be put on several anchors in one call.
  // Nothing here refreshes the preview images.
  void Hold(Type l1, Type l2, Type r1, Type r2) {
    editor->buttonL1 = l1;
    editor->buttonL2 = l2;
    editor->buttonR1 = r1;
    editor->buttonR2 = r2;
  }

  // Compares one layout in three places: the HUD's place values, the positions of its buttons
  // against the anchors, and the save. If both places are equal, both buttons must stand on the
  // same anchor.
  void ExpectButtonsAt(Placement skill, Placement attack) const {
    EXPECT_EQ(hud.ui->skillPlace, skill);
    EXPECT_EQ(hud.ui->attackPlace, attack);
    EXPECT_EQ(hud.ui->buttonSkill->position(), AnchorOf(*hud.ui, skill)->position());
    EXPECT_EQ(hud.ui->buttonAttack->position(), AnchorOf(*hud.ui, attack)->position());
    EXPECT_EQ(save->skillPlace, skill);
    EXPECT_EQ(save->attackPlace, attack);
  }

  /// What the editor holds at the anchor of a place (Left1 0 is buttonL1 ... Right2 3 buttonR2).
  Type EditorAt(Placement place) const {
    // The enum value is the index below, so this order must follow Placement, and a place has to
    // lie within 0 to 3.
    const Type held[] = {editor->buttonL1, editor->buttonL2, editor->buttonR1, editor->buttonR2};
    return held[static_cast<int>(place)];
  }

  UiPauseController* editor = nullptr;
};

}  // namespace

TEST_F(PausePlacement, OpeningShowsTheSavedPlacesWithTheSkillWinningASharedAnchor) {
  // An anchor holds one type. With both saved on Right1 the attack therefore stands nowhere in the
  // editor until a tap brings it back.
  save->skillPlace = Placement::Right1;
  save->attackPlace = Placement::Right1;
  OpenEditor();
  EXPECT_FALSE(hud.ui->pause->gameObject()->activeSelf());
  EXPECT_TRUE(editor->box->activeSelf());
  EXPECT_FALSE(hud.ui->buttonSkill->gameObject()->activeSelf()) << "the HUD's buttons hide while editing";
  EXPECT_FALSE(hud.ui->buttonAttack->gameObject()->activeSelf());
  EXPECT_EQ(hud.ui->skillPlace, Placement::Right1);
  EXPECT_EQ(editor->buttonR1, Type::Skill);
  EXPECT_EQ(editor->buttonL1, Type::None);
  EXPECT_EQ(editor->skillIcon, hud.ui->skill->icon->sprite);
  EXPECT_EQ(editor->previewR1->sprite, editor->skillIcon);
  EXPECT_TRUE(editor->previewR1->enabled());
  EXPECT_FALSE(editor->previewL1->enabled()) << "an empty anchor shows nothing";

  // Index 0 is L1, which is empty, so one tap takes it from None to Attack.
  editor->OnClick_ButtonPlace(0);
  EXPECT_TRUE(Logged("OnClick_ButtonPlace:0"));
  EXPECT_EQ(editor->buttonL1, Type::Attack);
  EXPECT_EQ(editor->previewL1->sprite, editor->attackIcon);
  EXPECT_TRUE(editor->previewL1->enabled());
  editor->OnClick_ButtonPlace(7);
  EXPECT_EQ(editor->buttonL1, Type::Attack) << "no such anchor";
  EXPECT_EQ(editor->buttonR1, Type::Skill);

  editor->OnClick_Exit();  // the edit is dropped
  EXPECT_TRUE(hud.ui->pause->gameObject()->activeSelf());
  EXPECT_FALSE(editor->gameObject()->activeSelf());
  EXPECT_FALSE(editor->box->activeSelf());
  EXPECT_TRUE(hud.ui->buttonSkill->gameObject()->activeSelf());
  EXPECT_TRUE(hud.ui->buttonAttack->gameObject()->activeSelf());
  // The tap had put the attack on L1, yet the save still says Right1 for both.
  EXPECT_EQ(save->skillPlace, Placement::Right1);
  EXPECT_EQ(save->attackPlace, Placement::Right1);
}

TEST_F(PausePlacement, OpeningPutsEachSavedPlaceOnItsOwnAnchor) {
  struct Case {
    Placement skill, attack;
  };
  // Over the four pairs each type stands on each anchor once, and the two are never on the same
  // side.
  const Case cases[] = {{Placement::Left1, Placement::Right1},
                        {Placement::Left2, Placement::Right2},
                        {Placement::Right1, Placement::Left1},
                        {Placement::Right2, Placement::Left2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.skill) << ", " << static_cast<int>(c.attack));
    save->skillPlace = c.skill;
    save->attackPlace = c.attack;
    OpenEditor();
    // All four anchors are read, so the two that neither type uses must be None.
    for (Placement p : {Placement::Left1, Placement::Left2, Placement::Right1, Placement::Right2}) {
      Type want = p == c.skill ? Type::Skill : p == c.attack ? Type::Attack : Type::None;
      EXPECT_EQ(EditorAt(p), want) << static_cast<int>(p);
    }
    // Leaving by exit keeps this case's save as it is and brings the pause panel back for the next
    // one.
    editor->OnClick_Exit();
  }
}

TEST_F(PausePlacement, AnchorsStepThroughNothingAttackAndSkill) {
  EXPECT_EQ(UiPauseController::Next(Type::None), Type::Attack);
  EXPECT_EQ(UiPauseController::Next(Type::Attack), Type::Skill);
  EXPECT_EQ(UiPauseController::Next(Type::Skill), Type::None);
  // A value outside the three also gives None, so the following tap is back in the cycle with
  // Attack.
  EXPECT_EQ(UiPauseController::Next(static_cast<Type>(5)), Type::None);

  OpenEditor();
  // Each anchor starts with something other than its default (Skill, None, Attack, None), so each
  // check below proves that the anchor was really written.
  Hold(Type::None, Type::Attack, Type::Skill, Type::Attack);
  editor->OnClick_Default();
  EXPECT_EQ(editor->buttonL1, Type::Skill);
  EXPECT_EQ(editor->buttonL2, Type::None);
  EXPECT_EQ(editor->buttonR1, Type::Attack);
  EXPECT_EQ(editor->buttonR2, Type::None);
  EXPECT_TRUE(editor->previewL1->enabled());
  EXPECT_TRUE(editor->previewR1->enabled());
  EXPECT_FALSE(editor->previewL2->enabled());
  EXPECT_FALSE(editor->previewR2->enabled());
}

TEST_F(PausePlacement, DefaultLayoutWithR2PressedTwiceMovesTheSkillThereAndUploadsIt) {
  OpenEditor();
  // R2 is empty at first, so two taps go from None through Attack to Skill. OK looks at R2 before
  // L1, which is why the skill ends on Right2 while the attack stays on R1.
  editor->OnClick_ButtonPlace(3);
  editor->OnClick_ButtonPlace(3);
  ASSERT_EQ(editor->buttonR2, Type::Skill);
  editor->OnClick_OK();
  EXPECT_TRUE(Logged("UiPauseController.OnClick_OK()"));
  ExpectButtonsAt(Placement::Right2, Placement::Right1);
  EXPECT_TRUE(hud.ui->pause->gameObject()->activeSelf()) << "back to the pause panel";
  EXPECT_TRUE(hud.ui->buttonSkill->gameObject()->activeSelf());

  editor->OnClick_OK();  // a closed editor does nothing
  ASSERT_TRUE(Pump([&] { return !server.RequestsFor("UserConfig").empty(); }));
  // Gives a second upload time to arrive, so that the count of one also covers the OK on the
  // closed editor.
  RunReal(0.2f);
  auto sent = server.RequestsFor("UserConfig");
  ASSERT_EQ(sent.size(), 1u);
  // Places are sent as their enum numbers: Right2 is 3 and Right1 is 2.
  EXPECT_EQ(sent[0].Field("Skill"), "3");
  EXPECT_EQ(sent[0].Field("Attack"), "2");
}

TEST_F(PausePlacement, EachTypeGoesToItsFirstAnchorInTheOrderR2R1L2L1) {
  struct Case {
    Type l1, l2, r1, r2;
    Placement skill, attack;
  };
  // In the first row R2 gives the attack and R1 the skill, so the same types on L2 and L1 no
  // longer count.
  const Case cases[] = {
      {Type::Skill, Type::Attack, Type::Skill, Type::Attack, Placement::Right1, Placement::Right2},
      {Type::Attack, Type::Skill, Type::None, Type::None, Placement::Left2, Placement::Left1},
      {Type::Skill, Type::Skill, Type::Attack, Type::Attack, Placement::Left2, Placement::Right2},
      // No skill anywhere on the first OK of the battle: it keeps Left1, and shares it.
      {Type::Attack, Type::None, Type::None, Type::None, Placement::Left1, Placement::Left1},
      {Type::None, Type::None, Type::None, Type::None, Placement::Left1, Placement::Right1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.l1) << static_cast<int>(c.l2) << static_cast<int>(c.r1)
                                    << static_cast<int>(c.r2));
    // Each case is the first OK of a battle: the editor remembers nothing yet.
    editor->skillPlace = Placement::Left1;
    // Without this reset a row would inherit the places of the row before it: the last one would
    // find the attack on Left1 instead of Right1.
    editor->attackPlace = Placement::Right1;
    OpenEditor();
    Hold(c.l1, c.l2, c.r1, c.r2);
    editor->OnClick_OK();
    ExpectButtonsAt(c.skill, c.attack);
  }
}

TEST_F(PausePlacement, AnEmptyLayoutKeepsThePlacesLastConfirmedHereNotTheSettings) {
  save->skillPlace = Placement::Right2;  // from an earlier battle
  save->attackPlace = Placement::Left2;
  OpenEditor();
  Hold(Type::None, Type::None, Type::None, Type::None);
  editor->OnClick_OK();
  // With no type on any anchor, OK confirms the editor's own Left1 and Right1 and writes them over
  // the saved Right2 and Left2.
  ExpectButtonsAt(Placement::Left1, Placement::Right1);

  OpenEditor();
  Hold(Type::Attack, Type::None, Type::None, Type::Skill);
  editor->OnClick_OK();
  ExpectButtonsAt(Placement::Right2, Placement::Left1);

  OpenEditor();
  Hold(Type::None, Type::None, Type::None, Type::None);
  editor->OnClick_OK();
  // The second empty layout gives the places of the OK just before it, so confirming a layout also
  // renews what the editor falls back on.
  ExpectButtonsAt(Placement::Right2, Placement::Left1);
}
