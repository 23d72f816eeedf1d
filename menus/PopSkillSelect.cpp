/*
 * Opens and closes the page by tweening its scale, and records the chosen skill in the shared
 * player data. Confirming an entry goes through Select and leaves the page open. Closing hides the
 * object only after the shrink has ended, then refreshes the menu.
 */
#include "menus/PopSkillSelect.h"

#include <memory>

#include "foundation/FrameRoutine.h"
#include "menus/MainMenu.h"
#include "menus/PopSkill.h"
#include "services/state/GameData.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game {

namespace {
std::shared_ptr<FrameRoutine> Scale(Engine::Handle<PopSkillSelect> page, float from, float to,
                                    std::function<void()> done = nullptr) {
  return std::make_shared<FrameRoutine>(
      0.2f,
      [page, from, to](float t) {
        float s = Engine::Mathf::Lerp(from, to, t);
        // Looked up on every step, since the page may be gone before the tween ends.
        if (PopSkillSelect* p = page.Get()) p->transform()->SetLocalScale({s, s, 1});
      },
      std::move(done));
}
}  // namespace

void PopSkillSelect::OnClick_Open() {
  gameObject()->SetActive(true);
  transform()->SetLocalPosition({0, 0, 0});
  StartCoroutine(Scale(Engine::Handle<PopSkillSelect>(this), 0, 1));
}

void PopSkillSelect::OnClick_Close() {
  Engine::Handle<PopSkillSelect> self(this);
  StartCoroutine(Scale(self, 1, 0, [self] {
    PopSkillSelect* page = self.Get();
    if (!page) return;
    page->transform()->SetLocalPosition({800, 1400, 0});
    page->gameObject()->SetActive(false);
    if (MainMenu* main = page->menu.Get()) main->UpdataUI();
  }));
}

void PopSkillSelect::Select(HeroSkill skill) {
  // Entries match by position: skill number 2 lights only `skills[2]`. A number past the list
  // clears all frames, yet is still stored below.
  for (size_t i = 0; i < skills.size(); ++i)
    if (PopSkill* entry = skills[i].Get()) entry->Select(static_cast<int>(i) == static_cast<int>(skill));
  GameData::Share()->player.skill = skill;
}

void PopSkillSelect::OnClick_SkillConfirm(PopSkill* pop) {
  if (pop) Select(pop->skill);
}

}  // namespace Game
