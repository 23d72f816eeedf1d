// The older upgrade pages: the power-up rows with their item codes and their "no request pending"
// guard, the skill rows by their own skill and level, and the skill selection page.
#include <gtest/gtest.h>

#include <string>

#include "battle/ui/SoulCountor.h"
#include "engine/ui/Button.h"
#include "menus/MainMenu.h"
#include "menus/MenuFixture.h"
#include "menus/PagePowerUp.h"
#include "menus/PopSkill.h"
#include "menus/PopSkillSelect.h"
#include "menus/UpAbility.h"
#include "menus/UpSkillKinds.h"
#include "services/net/API.h"

using namespace MenuTests;
using Game::HeroSkill;

namespace {


// Builds a power-up page by hand for each test: two ability rows, then three skill rows with an
// absent entry among them. The tests call UpdateUI and the click handlers, then read the outcome
// from the row texts, the player data and the requests the server recorded.
class OlderPagesTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    data = Session(true);
    GameObject* menuObject = GameObject::Create("Menu");
    menuObject->SetActive(false);  // its opening is not what these tests look at
    menu = menuObject->AddComponent<Game::MainMenu>();

    GameObject* pageObject = GameObject::Create("PagePowerUp");
    page = pageObject->AddComponent<Game::PagePowerUp>();
    page->menu = menu;
    page->soul = TextUnder(pageObject, "Souls");
    // Both ability rows have the same widget tree, so the loop goes through pointers to the page's
    // two fields and fills each at its end. The caption hangs below the button because the first
    // test looks it up among the button's children.
    for (auto* field : {&page->upHp, &page->upMp}) {
      GameObject* row = GameObject::Create("Ability", pageObject->transform());
      auto* up = row->AddComponent<Game::UpAbility>();
      up->point = TextUnder(row, "Point");
      GameObject* button = GameObject::Create("Button", row->transform());
      up->btn = button->AddComponent<Engine::Button>();
      TextUnder(button, "Caption");
      up->souls = TextUnder(row, "Souls");
      *field = up;
    }
    // The last argument is the row's id. It is not the row's place in upSkill: the absent entry
    // takes index 2, so the row with id 2 sits at index 3.
    bullet = AddSkill<Game::UpSkill_BulletTime>(pageObject, HeroSkill::BulletTime, 0);
    chain = AddSkill<Game::UpSkill_ChainLock>(pageObject, HeroSkill::ChainLock, 1);
    // The gap comes before the last row on purpose. A page that stopped at the first empty entry
    // would leave the life row's duration unset, and the first test would notice.
    page->upSkill.emplace_back();  // an absent entry
    life = AddSkill<Game::UpSkill_ExtraLife>(pageObject, HeroSkill::ExtraLife, 2);
    Frames(1);
  }

  // Wires a skill row and appends it to upSkill, so the order of the calls is the order on the
  // page. The page must exist before the first call.
  template <class T>
  T* AddSkill(GameObject* parent, HeroSkill skill, int id) {
    GameObject* row = GameObject::Create("Skill", parent->transform());
    auto* up = row->AddComponent<T>();
    up->skill = skill;
    up->id = id;
    up->title = TextUnder(row, "Title");
    up->level = TextUnder(row, "Level");
    up->duration = TextUnder(row, "Duration");
    up->souls = TextUnder(row, "Souls");
    up->btn = GameObject::Create("Button", row->transform())->AddComponent<Engine::Button>();
    page->upSkill.emplace_back(up);
    return up;
  }

  GameData* data = nullptr;
  Game::MainMenu* menu = nullptr;
  Game::PagePowerUp* page = nullptr;
  Game::UpSkill* bullet = nullptr;
  Game::UpSkill* chain = nullptr;
  Game::UpSkill* life = nullptr;
};

// Stored levels count from zero and shown ones from one: hp 0 reads "x 1", mp 9 reads "x 10", and
// a stored chain level of 2 reads "Lv. 3".
TEST_F(OlderPagesTest, RowsShowThePlayersOwnLevelsFromOneWithTheirDurations) {
  data->player.soul = 1500;
  data->player.hp = 0;
  data->player.mp = 9;  // the last of 10
  data->player.skillLevelBullet = 0;
  data->player.skillLevelFreeze = 2;
  // A decoy: a bullet or chain row that read this level by mistake could not show "Lv. 1" or "Lv.
  // 3" below.
  data->player.skillLevelAssault = 4;  // not what the other rows read
  page->UpdateUI();
  EXPECT_EQ(page->soul->text, "x 1500");
  EXPECT_EQ(page->upHp->point->text, "x 1");
  EXPECT_EQ(page->upHp->souls->text, "Souls: 100");
  EXPECT_TRUE(page->upHp->btn->gameObject()->activeSelf());
  EXPECT_EQ(page->upHp->btn->GetComponentInChildren<Engine::Text>()->text, "Level Up");
  EXPECT_EQ(page->upMp->point->text, "x 10");
  // At the last level the button and the price are both hidden, while the point text stays and
  // shows the level reached.
  EXPECT_FALSE(page->upMp->btn->gameObject()->activeSelf()) << "at the top";
  EXPECT_FALSE(page->upMp->souls->gameObject()->activeSelf());

  EXPECT_EQ(bullet->level->text, "Lv. 1");
  EXPECT_EQ(bullet->duration->text, "5sec => <color=lime>4sec</color>") << "the table at the level shown";
  EXPECT_EQ(bullet->souls->text, "Souls: 0");
  EXPECT_EQ(chain->level->text, "Lv. 3");
  EXPECT_EQ(chain->duration->text, "5sec => <color=lime>6sec</color>");
  EXPECT_EQ(chain->souls->text, "Souls: 3000");
  // The blank after "2HP" belongs to the expected text, as the comparison is exact.
  EXPECT_EQ(life->duration->text, "1HP => <color=lime>2HP </color>");

  // The fifth level is the last for this skill, so the arrow to a next value goes as well as the
  // button.
  data->player.skillLevelBullet = 4;
  page->UpdateUI();
  EXPECT_EQ(bullet->level->text, "Lv. MAX");
  EXPECT_EQ(bullet->duration->text, "1sec");
  EXPECT_FALSE(bullet->btn->gameObject()->activeSelf());
}

TEST_F(OlderPagesTest, PurchasesPostTheirItemCodesOnlyWhileNoRequestIsPending) {
  data->player.soul = 5000;
  page->UpdateUI();
  // The reply names no stat. It serves all three purchases below, and its NewLevel of 1 must land
  // in the field that each click was for.
  server.Reply("UserLevelUp", server.Accepted(R"("OldSoul":5000,"NewSoul":4900,"OldLevel":0,"NewLevel":1)"));
  page->OnClick_HpUp();
  // The click is dropped, not queued: a queued one would put a second "2" in the item list checked
  // below.
  page->OnClick_MpUp();  // the first is still pending
  ASSERT_TRUE(Pump([&] { return data->player.hp == 1; }));
  EXPECT_EQ(data->player.soul, 4900);
  EXPECT_EQ(page->upHp->point->text, "x 2");
  // The new level can be visible while the request still counts as pending, and the next click
  // would then be ignored, hence a wait of its own.
  ASSERT_TRUE(Pump([&] { return Morvanta::APIs::API::Count() == 0; }));

  page->OnClick_MpUp();
  ASSERT_TRUE(Pump([&] { return data->player.mp == 1; }));
  ASSERT_TRUE(Pump([&] { return Morvanta::APIs::API::Count() == 0; }));
  page->OnClick_SkillUp(chain);
  ASSERT_TRUE(Pump([&] { return data->player.skillLevelFreeze == 1; })) << "the row's own skill";
  EXPECT_EQ(data->player.skillLevelAssault, 0);
  EXPECT_TRUE(Logged("Post skill up"));

  std::vector<std::string> items;
  for (const auto& r : server.RequestsFor("UserLevelUp")) items.push_back(r.Field("Item").value_or(""));
  // In click order: hit points post item 1, mana 2 and the chain row 32.
  EXPECT_EQ(items, (std::vector<std::string>{"1", "2", "32"}));

  server.ClearRequests();
  // The first hit-point level costs 100, so 10 souls must stop the click before a request is made.
  // The null row must be ignored too.
  data->player.soul = 10;  // cannot pay
  page->UpdateUI();
  page->OnClick_HpUp();
  page->OnClick_SkillUp(chain);
  page->OnClick_SkillUp(nullptr);
  StepFor(0.2f);
  EXPECT_EQ(server.RequestsFor("UserLevelUp").size(), 0u);
}

TEST_F(OlderPagesTest, TheSkillPageMarksTheChoiceAndKeepsItOnTheDevice) {
  GameObject* go = GameObject::Create("PopSkillSelect");
  auto* select = go->AddComponent<Game::PopSkillSelect>();
  select->menu = menu;
  // Entry i stands for the skill with enum value i, so index 3 below is Incredible.
  for (int i = 0; i < 5; ++i) {
    GameObject* entry = GameObject::Create("Entry", go->transform());
    auto* pop = entry->AddComponent<Game::PopSkill>();
    pop->skill = static_cast<HeroSkill>(i);
    pop->border = GameObject::Create("Border", entry->transform())->AddComponent<Engine::Image>();
    select->skills.emplace_back(pop);
  }
  select->OnClick_Open();
  StepFor(0.25f);
  EXPECT_EQ(go->transform()->localScale().x, 1);
  select->OnClick_SkillConfirm(select->skills[3].Get());
  EXPECT_EQ(data->player.skill, HeroSkill::Incredible);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(select->skills[static_cast<size_t>(i)]->border->gameObject()->activeSelf(), i == 3);
  select->OnClick_Close();
  StepFor(0.25f);
  EXPECT_FALSE(go->activeSelf());
  // Closing also parks the page away from its open position, besides switching it off.
  EXPECT_EQ(go->transform()->localPosition(), (Engine::Vec3{800, 1400, 0}));
  EXPECT_EQ(server.RequestCount(), 0u) << "nothing is posted";
}

}  // namespace
