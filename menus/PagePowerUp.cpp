/*
 * Runs the power-up page: UpdateUI fills the rows from the player's levels and the price tables,
 * and a press posts a purchase. Levels and souls stay untouched until the reply arrives, when
 * Bought stores the results and redraws the page. A purchase goes out only when no API request is
 * pending and its row reports that it can be upgraded.
 */
#include "menus/PagePowerUp.h"

#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "foundation/FrameRoutine.h"
#include "foundation/Global.h"
#include "foundation/Saturating.h"
#include "menus/MainMenu.h"
#include "menus/UpAbility.h"
#include "menus/UpSkill.h"
#include "services/net/API.h"
#include "services/net/UserLevelUp.h"
#include "services/state/GameData.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game {

namespace {
bool NoRequestPending() { return Morvanta::APIs::API::Count() == 0; }
}  // namespace

void PagePowerUp::Slide(Engine::Vec3 from, Engine::Vec3 to, bool hideAtEnd) {
  Engine::Handle<PagePowerUp> self(this);
  StartCoroutine(std::make_shared<FrameRoutine>(
      0.3f,
      [self, from, to](float t) {
        if (PagePowerUp* page = self.Get()) page->transform()->SetLocalPosition(Engine::Vec3::Lerp(from, to, t));
      },
      [self, hideAtEnd] {
        PagePowerUp* page = self.Get();
        if (!page || !hideAtEnd) return;
        page->gameObject()->SetActive(false);
        // The parking place does not affect the next opening, whose slide sets its own start at
        // -1400.
        page->transform()->SetLocalPosition({0, 1400, 0});
      }));
}

void PagePowerUp::OnClick_Open() {
  // The rows are filled before the page appears, so old levels and prices are not seen.
  UpdateUI();
  gameObject()->SetActive(true);
  Slide({0, -1400, 0}, {0, 0, 0}, false);
}

void PagePowerUp::OnClick_Close() { Slide({0, 0, 0}, {0, -1400, 0}, true); }

void PagePowerUp::UpdateUI() {
  const GameData& data = *GameData::Share();
  const PlayerData& player = data.player;
  if (Engine::Text* text = soul.Get()) text->text = "x " + std::to_string(player.soul);
  if (UpAbility* row = upHp.Get()) {
    row->max = data.level.MaxHp;
    // The price is looked up by the stored level, but the row shows one more: a stored 4 is priced
    // as 4 and shown as 5.
    row->need = data.level.SoulHpAt(player.hp);
    row->Set(Saturating::Add(player.hp, 1));
  }
  if (UpAbility* row = upMp.Get()) {
    row->max = data.level.MaxMp;
    row->need = data.level.SoulMpAt(player.mp);
    row->Set(Saturating::Add(player.mp, 1));
  }
  // PlayerLevel returns a pointer into the record it is given, and Bought writes through such a
  // pointer. The copy gives it a record it may change while the real one stays const here.
  PlayerData copy = player;
  for (const auto& handle : upSkill) {
    UpSkill* row = handle.Get();
    if (!row) continue;
    const int* level = row->PlayerLevel(copy);
    // A row that yields no level is treated as level 0 and shown as 1.
    const int lv = level ? *level : 0;
    row->need = data.level.SoulSkillAt(lv);
    row->SetLevel(Saturating::Add(lv, 1));
  }
}

void PagePowerUp::Bought(int newSoul, int* level) {
  PlayerData& player = GameData::Share()->player;
  player.soul = newSoul;
  // The level is raised locally so that the redraw below is right at once, while Ask runs in the
  // background. A null level leaves the levels alone and still updates the balance.
  if (level) *level = Saturating::Add(*level, 1);
  Coro::Run(player.Ask());
  UpdateUI();
  if (MainMenu* main = menu.Get()) main->UpdataUI();
}

void PagePowerUp::OnClick_HpUp() {
  UpAbility* row = upHp.Get();
  if (!NoRequestPending() || !row || !row->CouldUpgrade()) return;
  APIs::UserLevelUp::Post(1, {this, [this](const APIs::UserLevelUp::Response& reply) {
    Bought(reply.NewSoul, &GameData::Share()->player.hp);
  }});
}

void PagePowerUp::OnClick_MpUp() {
  UpAbility* row = upMp.Get();
  if (!NoRequestPending() || !row || !row->CouldUpgrade()) return;
  APIs::UserLevelUp::Post(2, {this, [this](const APIs::UserLevelUp::Response& reply) {
    Bought(reply.NewSoul, &GameData::Share()->player.mp);
  }});
}

void PagePowerUp::OnClick_SkillUp(UpSkill* skill) {
  if (!NoRequestPending() || !skill || !skill->CouldUpgrade()) return;
  Engine::Debug::Log("Post skill up");
  Engine::Debug::Log("Level, Current:" + std::to_string(skill->current) + ", lv:" + std::to_string(skill->max));
  Engine::Handle<UpSkill> row(skill);
  // The item code follows the row's id, so id 0 posts 31 and id 2 posts 33; hit points and mana
  // post 1 and 2.
  APIs::UserLevelUp::Post(skill->id + 31, {this, [this, row](const APIs::UserLevelUp::Response& reply) {
    // The row may be destroyed before the reply arrives, so it is looked up again; if it has gone,
    // Bought receives null.
    UpSkill* r = row.Get();
    Bought(reply.NewSoul, r ? r->PlayerLevel(GameData::Share()->player) : nullptr);
  }});
}

}  // namespace Game
