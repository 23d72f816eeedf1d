// The upgrade pop-up: its rows from the player's levels and the tables, purchases through
// "UserLevelUp", the equipped skill through "UserSkillSelect", and presses that each post their
// own request.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <set>
#include <string>

#include "battle/ui/SoulCountor.h"
#include "engine/audio/AudioSource.h"
#include "foundation/MapSfx.h"
#include "foundation/Sfx.h"
#include "services/net/API.h"
#include "services/net/InstallServerCalls.h"
#include "content/menu/MenuPopups.h"
#include "engine/ui/Canvas.h"
#include "menus/MainMenu.h"
#include "menus/MenuFixture.h"
#include "menus/MenuPopup.h"
#include "menus/PopBtnBasic.h"
#include "menus/PopBtnSkill.h"
#include "menus/PopUpBasic.h"
#include "menus/PopUpSkill.h"
#include "menus/PopUpgrade.h"

using namespace MenuTests;
using namespace Game::Menu;
using Game::HeroSkill;

namespace {

// Drives the upgrade pop-up against a scripted server and checks what reaches three places: the
// player record, the texts and signs on screen, and the list of recorded requests. The fixture
// builds a menu by hand, wires the two tabs to one shared pop-up, and waits for the menu's own
// opening before a test starts. A test then writes levels and souls straight into the session's
// record, opens the pop-up and calls the click handlers directly. Replies have to be scripted
// before the press that needs them, and frames must be pumped for requests and replies to travel.
GameObject* Child(GameObject* parent, const char* name) { return GameObject::Create(name, parent->transform()); }

// Holds the pop-up and the record it reads. The pointers are plain observers of objects created in
// SetUp, so they mean nothing before it has run.
class UpgradeTest : public MenuTest {
 protected:
  // The base class comes first because the session and the server used below belong to it. The
  // session then exists before any menu component that reads the record.
  void SetUp() override {
    MenuTest::SetUp();
    data = Session(true);
    Game::APIs::InstallServerCalls();  // as the boot does: the record reloads through "UserLoad"
    GameObject* effects = GameObject::Create("Sfx");
    // Kept inactive until the mapping flag is set, so the sound object goes live fully configured.
    effects->SetActive(false);
    effects->AddComponent<Engine::AudioSource>();
    effects->AddComponent<Sfx>()->mapping = true;
    effects->SetActive(true);
    GameObject* root = GameObject::Create("Menu");
    menu = root->AddComponent<Game::MainMenu>();
    GameObject* souls = Child(root, "Souls");
    menu->soul = souls->AddComponent<Game::UI::SoulCountor>();
    menu->soul->soul = souls->AddComponent<Engine::Text>();

    GameObject* popObject = Child(root, "PopSkill");
    // The pop-up stays inactive while its rows, masks and panels are wired, and it is still
    // inactive when SetUp ends. Open() is therefore its first activation in a test, after the test
    // has written its levels into the record.
    popObject->SetActive(false);
    auto* popup = popObject->AddComponent<MenuPopup>();
    popup->main = menu;
    menu->popSkill = popup;
    up = popObject->AddComponent<PopUpgrade>();
    up->menu = popup;
    up->sfx = popObject->AddComponent<MapSfx>();
    // The two clips are separate objects, so a test can tell from their load state which of them
    // was played.
    up->levelUp = Engine::AudioClip::Tone("Level up", 660, 0.2f);
    up->sfxCancel = Engine::AudioClip::Tone("Cancel", 200, 0.2f);
    up->MaskBasic = Child(popObject, "MaskBasic");
    up->MaskSkill = Child(popObject, "MaskSkill");

    basic = Child(popObject, "Basic")->AddComponent<PopUpBasic>();
    basic->upgrade = up;
    up->panelBasic = basic;
    // Walks over the addresses of the panel's own fields, so one body creates a complete row and
    // stores it back in the field it belongs to. A row lacking one of these parts could not be
    // checked for text, sign and button alike.
    for (auto* field : {&basic->hp, &basic->mp, &basic->atk, &basic->soul}) {
      GameObject* row = Child(basic->gameObject(), "Row");
      auto* b = row->AddComponent<PopBtnBasic>();
      b->level = TextUnder(row, "Level");
      b->value = TextUnder(row, "Value");
      b->price = TextUnder(row, "Price");
      b->maxSign = Child(row, "Max");
      b->button = Child(row, "Button");
      *field = b;
    }
    skill = Child(popObject, "Skill")->AddComponent<PopUpSkill>();
    skill->upgrade = up;
    up->panelSkill = skill;
    // Skill rows carry a duration instead of a value and have two max signs, which must switch
    // together.
    for (auto* field : {&skill->freeze, &skill->bullet, &skill->incredible, &skill->assault}) {
      GameObject* row = Child(skill->gameObject(), "Row");
      auto* b = row->AddComponent<PopBtnSkill>();
      b->level = TextUnder(row, "Level");
      b->duration = TextUnder(row, "Duration");
      b->price = TextUnder(row, "Price");
      b->maxSign1 = Child(row, "Max1");
      b->maxSign2 = Child(row, "Max2");
      b->button = Child(row, "Button");
      *field = b;
    }
    // The menu's own opening reloads the record first; the tests start once that reload has been
    // answered and read and the opening has ended, with no request under way. A reload the server
    // has only received may still be answered with a reply a test scripts for its own reloads.
    EXPECT_TRUE(Pump([&] { return Logged("Ads: Menu Show") && Morvanta::APIs::API::Count() == 0; }));
    // Exactly one load proves that the opening has asked once and is done. The log is then
    // emptied, so the reload counts in the tests start from zero.
    EXPECT_EQ(server.RequestsFor("UserLoad").size(), 1u);
    server.ClearRequests();
  }

  /// Opens the pop-up as the menu does.
  void Open() {
    // Activation alone is not enough for the tests: the extra frame lets the pop-up run its
    // opening before rows are read.
    menu->popSkill->gameObject()->SetActive(true);
    Frames(1);
  }
  /// Whether `clip` was played since it was last forgotten (playing makes its samples).
  static bool Played(const Engine::AudioClipPtr& clip) { return clip->loadState() == Engine::AudioDataLoadState::Loaded; }
  // Dropping the samples makes Played() false again, so a later check sees only a new play.
  // Without it, an earlier sound would satisfy the next expectation.
  static void Forget(const Engine::AudioClipPtr& clip) { clip->UnloadAudioData(); }

  GameData* data = nullptr;
  Game::MainMenu* menu = nullptr;
  PopUpgrade* up = nullptr;
  PopUpBasic* basic = nullptr;
  PopUpSkill* skill = nullptr;
};

// Mixes ordinary levels with ones outside the tables. Stored levels count from 0 and shown ones
// from 1, so atk 2 reads "Lv. 3/10".
TEST_F(UpgradeTest, RowsShowLevelValuePriceAndTheMaxSignFromTheTables) {
  data->player.soul = 200;
  data->player.hp = 0;   // 100 souls: affordable
  data->player.mp = 9;   // the last of 10 levels
  data->player.atk = 2;  // 500 souls: too dear
  data->player.bonus = 42;  // beyond the tables: the last entry, at the top
  data->player.skillLevelBullet = 3;
  data->player.skillLevelFreeze = 4;
  data->player.skillLevelIncredible = 1;  // 1000 souls
  data->player.skillLevelAssault = -1;    // below the tables: the first entry
  Open();

  // Expected look of one basic row. Here max and enough are independent columns, because a row at
  // the top hides its price but still fills in the text and the enough flag.
  struct Basic {
    const char* name;
    PopBtnBasic* row;
    const char *level, *value, *price;
    bool max, enough;
  };
  const Engine::Color red = basic->hp->priceRed;
  // With 200 souls, hp at 100 is affordable and atk at 500 is not. Bonus 42 shows its real number,
  // 43, while value and price stop at the last table entry, so a bad level never reads past the
  // table.
  for (const Basic& c : {Basic{"hp", basic->hp.Get(), "Lv. 1/10", "3", "100", false, true},
                         Basic{"mp", basic->mp.Get(), "Lv. 10/10", "12", "5,000", true, false},
                         Basic{"atk", basic->atk.Get(), "Lv. 3/10", "12", "500", false, false},
                         Basic{"bonus", basic->soul.Get(), "Lv. 43/10", "250%", "5,000", true, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.row->level->text, c.level);
    EXPECT_EQ(c.row->value->text, c.value);
    EXPECT_EQ(c.row->price->text, c.price);
    EXPECT_EQ(c.row->maxSign->activeSelf(), c.max);
    EXPECT_EQ(c.row->button->activeSelf(), !c.max);
    EXPECT_EQ(c.row->price->gameObject()->activeSelf(), !c.max);
    EXPECT_EQ(c.row->enough, c.enough);
    // Colour follows the same flag as the purchase check: white when the souls suffice, the row's
    // red otherwise.
    EXPECT_EQ(c.row->price->color, c.enough ? Engine::Color::White() : red);
  }
  EXPECT_TRUE(basic->gameObject()->activeSelf()) << "each opening starts on the basic tab";
  EXPECT_FALSE(skill->gameObject()->activeSelf());
  EXPECT_TRUE(up->MaskSkill->activeSelf());
  // Switching tabs swaps the panels and moves the mask to the tab left behind. The skill rows are
  // read only after this.
  up->OnClick_Skill();
  EXPECT_TRUE(skill->gameObject()->activeSelf());
  EXPECT_FALSE(basic->gameObject()->activeSelf());
  EXPECT_TRUE(up->MaskBasic->activeSelf());
  struct Skill {
    const char* name;
    PopBtnSkill* row;
    const char *level, *duration, *price;
    bool max;
  };
  // Assault at -1 uses the first entry and shows level 1, so negative levels are clamped from
  // below. Freeze at 4 is the fifth and last level, the only row here with max signs and no
  // button.
  for (const Skill& c : {Skill{"bullet", skill->bullet.Get(), "Lv. 4/5", "(4.5 sec)", "6,000", false},
                         Skill{"freeze", skill->freeze.Get(), "Lv. 5/5", "(5 sec)", "10,000", true},
                         Skill{"incredible", skill->incredible.Get(), "Lv. 2/5", "(3.5 sec)", "1,000", false},
                         Skill{"assault", skill->assault.Get(), "Lv. 1/5", "(3 sec)", "0", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.row->level->text, c.level);
    EXPECT_EQ(c.row->duration->text, c.duration);
    EXPECT_EQ(c.row->price->text, c.price);
    EXPECT_EQ(c.row->maxSign1->activeSelf(), c.max);
    EXPECT_EQ(c.row->maxSign2->activeSelf(), c.max);
    EXPECT_EQ(c.row->button->activeSelf(), !c.max);
  }
}

// Adding 1 to the largest int would overflow, which is undefined for signed numbers. The shown
// level has to stay at 2147483647 instead of becoming 2147483648 or wrapping to a negative.
TEST_F(UpgradeTest, LevelsAtTheTopOfTheirRangeShowThereWithTheMaxSign) {
  // A record from the server may hold any level; the next one is not counted past the top.
  const int top = std::numeric_limits<int>::max();
  for (int* level : {&data->player.hp, &data->player.mp, &data->player.atk, &data->player.bonus,
                     &data->player.skillLevelBullet, &data->player.skillLevelFreeze,
                     &data->player.skillLevelIncredible, &data->player.skillLevelAssault})
    *level = top;
  Open();
  for (PopBtnBasic* row : {basic->hp.Get(), basic->mp.Get(), basic->atk.Get(), basic->soul.Get()}) {
    EXPECT_EQ(row->level->text, "Lv. 2147483647/10");
    EXPECT_TRUE(row->maxSign->activeSelf());
  }
  up->OnClick_Skill();
  for (PopBtnSkill* row : {skill->bullet.Get(), skill->freeze.Get(), skill->incredible.Get(), skill->assault.Get()}) {
    EXPECT_EQ(row->level->text, "Lv. 2147483647/5");
    EXPECT_TRUE(row->maxSign1->activeSelf());
  }
  // Checks the row calculation itself as well, apart from the text made from it.
  EXPECT_EQ(PopUpgrade::RowOf(*data, PopUpgrade::Selection::Hp).shown, top);
}

TEST_F(UpgradeTest, APressThatCannotBePaidOrIsAtTheTopPlaysTheCancelSoundAndPostsNothing) {
  // One soul short of the 100 that the first hp level costs, to test the boundary from below.
  data->player.soul = 99;
  data->player.skillLevelFreeze = 4;
  data->player.skillLevelBullet = 0;  // costs nothing, but the souls must still reach it
  Open();
  basic->OnClick_Hp();
  EXPECT_TRUE(Played(up->sfxCancel));
  // The freeze press must earn its own cancel sound, so the one from the hp press is forgotten
  // first.
  Forget(up->sfxCancel);
  skill->OnClick_Freeze();  // at the top: a press the hidden button could not make
  EXPECT_TRUE(Played(up->sfxCancel));
  // A wrongly posted request would need time to arrive. Checking the count at once would pass even
  // if one were on its way.
  StepFor(0.3f);
  EXPECT_EQ(server.RequestsFor("UserLevelUp").size(), 0u);

  data->player.soul = 100;  // exactly the price: white and valid
  // The test changes the record behind the panel's back, so the rows must be drawn again before
  // the colour is read.
  basic->Show();
  EXPECT_EQ(basic->hp->price->color, Engine::Color::White());
  basic->OnClick_Hp();
  ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserLevelUp").size() == 1; }));
  EXPECT_EQ(server.RequestsFor("UserLevelUp")[0].Field("Item"), "1");
}

TEST_F(UpgradeTest, AnAcceptedLevelUpWritesSoulsAndLevelReloadsAndRefreshesEverything) {
  // Pairs an item code with the record field it raises. The pointer to member lets one loop body
  // read whichever level the case is about.
  struct Case {
    PopUpgrade::Selection item;
    int Game::PlayerData::*level;
  };
  using S = PopUpgrade::Selection;
  using P = Game::PlayerData;
  const Case cases[] = {{S::Hp, &P::hp},
                        {S::Mp, &P::mp},
                        {S::Atk, &P::atk},
                        {S::Bonus, &P::bonus},
                        {S::SkillFreeze, &P::skillLevelFreeze},
                        {S::SkillBullet, &P::skillLevelBullet},
                        {S::SkillIncredible, &P::skillLevelIncredible},
                        {S::SkillAssault, &P::skillLevelAssault}};
  Open();
  for (const Case& c : cases) {
    const int code = static_cast<int>(c.item);
    SCOPED_TRACE(code);
    server.ClearRequests();
    // A fresh record puts all levels back to 0, so that a level of 2 can only come from this
    // case's reply.
    data->player = Game::PlayerData{};
    data->player.soul = 20000;
    // The two replies differ on purpose. The purchase says level 2, while the reloaded save names
    // only the souls, which leaves the level at 0. Seeing 2 and then 0 proves that the purchase
    // reply is applied first and the reload replaces it.
    server.Reply("UserLevelUp", server.Accepted(R"("OldSoul":20000,"NewSoul":18800,"OldLevel":0,"NewLevel":2)"));
    server.Reply("UserLoad", server.Accepted(R"("Save":{"Souls":18800})"));
    Forget(up->levelUp);
    up->Upgrade(c.item);
    ASSERT_TRUE(Pump([&] { return data->player.*c.level == 2; }));
    EXPECT_EQ(data->player.soul, 18800);
    EXPECT_EQ(server.RequestsFor("UserLevelUp")[0].Field("Item"), std::to_string(code));
    EXPECT_TRUE(Played(up->levelUp));
    EXPECT_EQ(menu->soul->soul->text, "18,800");
    // Both tabs show the new level, the hidden one too.
    PopBtnBasic* basicRows[] = {basic->hp.Get(), basic->mp.Get(), basic->atk.Get(), basic->soul.Get()};
    // The array order must match the item codes: 1 to 4 index the basic rows and 5 to 8 the skill
    // rows. Code 6, for example, reads skillRows[1], the bullet row. Reordering either array would
    // check the wrong row.
    PopBtnSkill* skillRows[] = {skill->freeze.Get(), skill->bullet.Get(), skill->incredible.Get(), skill->assault.Get()};
    const std::string shown = code <= 4 ? basicRows[code - 1]->level->text : skillRows[code - 5]->level->text;
    EXPECT_EQ(shown, code <= 4 ? "Lv. 3/10" : "Lv. 3/5");
    EXPECT_TRUE(Pump([&] { return server.RequestsFor("UserLoad").size() == 1; })) << "the record is reloaded";
    // Waiting for the reload also keeps it from landing in the next case, where it would overwrite
    // the new record.
    ASSERT_TRUE(Pump([&] { return data->player.*c.level == 0; })) << "and the reloaded record is the server's";
  }
}

// A refusal by the server differs from a press that cannot be paid: there is no cancel sound, and
// souls, level and text stay as they were. The second press shows that the refusal leaves nothing
// blocked.
TEST_F(UpgradeTest, ARefusedLevelUpChangesNothingAndThePlayerMayPressAgain) {
  data->player.soul = 5000;
  Open();
  server.Reply("UserLevelUp", R"({"Result":"Refused"})");
  basic->OnClick_Atk();
  ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserLevelUp").size() == 1; }));
  StepFor(0.2f);
  EXPECT_FALSE(Played(up->sfxCancel));
  EXPECT_EQ(data->player.soul, 5000);
  EXPECT_EQ(data->player.atk, 0);
  EXPECT_EQ(basic->atk->level->text, "Lv. 1/10");
  basic->OnClick_Hp();
  ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserLevelUp").size() == 2; }));
}

TEST_F(UpgradeTest, EveryPressPostsItsOwnRequestWhileOthersAreUnderWay) {
  data->player.soul = 20000;
  data->player.skill = HeroSkill::BulletTime;
  Open();
  // A slow server: each purchase answers with the level it reached, but only once the test lets
  // the answers go.
  std::atomic<int> hpLevel{0}, mpLevel{0}, soulsLeft{20000};
  TestSupport::HeldReply purchases([&](const TestSupport::RecordedRequest& request) {
    const bool hp = request.Field("Item") == "1";
    const int level = hp ? ++hpLevel : ++mpLevel;
    // The compound assignment yields the new total in one step. The first purchase gets 19900 and
    // reports 20000 as the old amount; the third ends at 19700, the figure the scripted reload
    // gives.
    const int souls = soulsLeft -= 100;
    return TestSupport::FakeReply::Json(server.Accepted(
        "\"OldSoul\":" + std::to_string(souls + 100) + ",\"NewSoul\":" + std::to_string(souls) +
        ",\"OldLevel\":" + std::to_string(level - 1) + ",\"NewLevel\":" + std::to_string(level)));
  });
  server.On("UserLevelUp", purchases.Handler());
  server.Reply("UserLoad", server.Accepted(R"("Save":{"Souls":19700,"Hp":2,"Mp":1})"));
  basic->OnClick_Hp();
  Frames(1);
  basic->OnClick_Hp();
  Frames(1);
  basic->OnClick_Mp();
  ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserLevelUp").size() == 3; }))
      << "three presses within two frames are three requests";
  EXPECT_FALSE(Played(up->sfxCancel));
  // Purchases wait for the server before touching the record, unlike equipping, which changes it
  // at once.
  EXPECT_EQ(data->player.soul, 20000) << "nothing changes before the replies";

  // Two equips a frame apart while the purchases are still under way: each is posted.
  skill->OnSelect_Assault();
  Frames(1);
  skill->OnSelect_Incredible();
  EXPECT_EQ(data->player.skill, HeroSkill::Incredible);
  ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserSkillSelect").size() == 2; }));
  // The two travel side by side, so the server may take either first.
  std::multiset<std::string> equipped;
  // A multiset ignores arrival order but would still show a skill posted twice. A request without
  // the field counts as an empty string and fails the comparison.
  for (const auto& request : server.RequestsFor("UserSkillSelect")) equipped.insert(request.Field("Skill").value_or(""));
  EXPECT_EQ(equipped, (std::multiset<std::string>{"3", "4"}));

  EXPECT_EQ(server.RequestsFor("UserLoad").size(), 0u) << "no purchase has been answered yet";

  // Every reply is applied, and the record reloads put the last word in order, on screen too
  // (the replies may arrive in any order).
  purchases.Release();
  // One reload follows each of the three accepted purchases, which is why none could be seen
  // before the release.
  ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserLoad").size() == 3; }));
  ASSERT_TRUE(Pump([&] { return data->player.soul == 19700 && data->player.hp == 2 && data->player.mp == 1; }));
  // The texts get their own wait, so the test does not depend on them being refreshed in the same
  // frame as the record.
  EXPECT_TRUE(Pump([&] {
    return basic->hp->level->text == "Lv. 3/10" && basic->mp->level->text == "Lv. 2/10" && menu->soul->soul->text == "19,700";
  })) << basic->hp->level->text << " " << basic->mp->level->text << " " << menu->soul->soul->text;
}

TEST_F(UpgradeTest, EquippingPostsTheSkillAndKeepsItOnlyWhenTheServerAgrees) {
  data->player.skill = HeroSkill::BulletTime;
  Open();
  up->OnClick_Skill();
  skill->OnSelect_Bullet();  // already equipped
  StepFor(0.2f);
  EXPECT_EQ(server.RequestsFor("UserSkillSelect").size(), 0u);

  // Accepts skill 4, Assault, which then becomes the skill that the refused attempts below must
  // return to.
  server.Reply("UserSkillSelect", server.Accepted(R"("SkillUsing":4,"SkillLevel":0)"));
  skill->OnSelect_Assault();
  EXPECT_EQ(data->player.skill, HeroSkill::Assault) << "before the reply";
  ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserSkillSelect").size() == 1; }));
  StepFor(0.2f);
  EXPECT_EQ(server.RequestsFor("UserSkillSelect").size(), 1u);
  EXPECT_EQ(server.RequestsFor("UserSkillSelect")[0].Field("Skill"), "4");
  EXPECT_EQ(data->player.skill, HeroSkill::Assault);

  // Refused, and failed while the pop-up is already closed: the previous skill comes back.
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    server.Reply("UserSkillSelect", R"({"Result":"Refused"})", closed ? 500 : 200);
    skill->OnSelect_Incredible();
    EXPECT_EQ(data->player.skill, HeroSkill::Incredible);
    // Closing with the request under way shows that restoring the previous skill does not depend
    // on the pop-up staying active.
    if (closed) menu->popSkill->gameObject()->SetActive(false);
    ASSERT_TRUE(Pump([&] { return data->player.skill == HeroSkill::Assault; }));
    if (closed) Open();
  }
}

TEST_F(UpgradeTest, TheSkillTabsEquipButtonsShowWhichSkillIsEquipped) {
  // The menu scene's own pop-up.
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  auto* sceneMenu = GameObject::Create("Scene Menu")->AddComponent<Game::MainMenu>();
  Content::BuildMenuPopups(canvas->transform(), sceneMenu);
  // Set before the pop-up is activated, so the captions it first shows already reflect Assault.
  data->player.skill = HeroSkill::Assault;
  sceneMenu->popSkill->gameObject()->SetActive(true);
  auto* tab = sceneMenu->popSkill->GetComponent<PopUpgrade>();
  ASSERT_NE(tab, nullptr);
  tab->OnClick_Skill();
  Frames(1);
  // Looks the caption up by its path in the built scene, for example
  // "PanelSkill/RowBullet/SelectBullet/Caption". A missing object gives "(none)", so the test
  // fails with a readable text instead of following a null pointer.
  auto caption = [&](const char* button) {
    Engine::Transform* t = tab->transform()->Find(std::string("PanelSkill/Row") + button + "/Select" + button + "/Caption");
    return t ? t->GetComponent<Engine::Text>()->text : std::string("(none)");
  };
  EXPECT_EQ(caption("Assault"), "Equipped");
  EXPECT_EQ(caption("Bullet"), "Equip");
  server.Reply("UserSkillSelect", R"({"Result":"Refused"})");
  tab->panelSkill->OnSelect_Bullet();
  Frames(1);
  EXPECT_EQ(caption("Bullet"), "Equipped") << "at once";
  EXPECT_EQ(caption("Assault"), "Equip");
  ASSERT_TRUE(Pump([&] { return caption("Assault") == "Equipped"; })) << "and back when the server refuses";
  EXPECT_EQ(caption("Bullet"), "Equip");
}

// The pop-up is never opened here. The refresh alone corrects the record locally, and the wait
// afterwards shows that the correction is not posted.
TEST_F(UpgradeTest, AnUnequippableSkillBecomesChainLockWithoutARequest) {
  for (int value : {2, 9, -1}) {
    SCOPED_TRACE(value);
    data->player.skill = static_cast<HeroSkill>(value);
    skill->RefreshSkillUsing();
    EXPECT_EQ(data->player.skill, HeroSkill::ChainLock);
  }
  StepFor(0.2f);
  EXPECT_EQ(server.RequestsFor("UserSkillSelect").size(), 0u);
}

}  // namespace
