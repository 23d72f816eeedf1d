/*
 * Keeps the skill button in step with the charges in GameData, which holds the only count. Init
 * picks the sprite for the run, and Use checks and spends a charge. Both finish in ShowCount,
 * which redraws the overlay and the number.
 */
#include "battle/ui/UiSkill.h"

#include <string>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/HeroSkill.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/state/GameData.h"

namespace Game {

namespace {
const char* BoolText(bool value) { return value ? "True" : "False"; }

// Without a hero or a skill component nothing counts as running.
bool HeroIsSkilling() {
  MyHero::Hero* hero = Control::Hero();
  MyHero::HeroSkill* skill = hero ? hero->skill.Get() : nullptr;
  return skill && skill->isSkilling;
}
}  // namespace

bool UiSkill::IsReady() const { return GameData::Share()->currentSkill > 0; }

void UiSkill::Init() {
  GameData* data = GameData::Share();
  if (Engine::Image* f = flood.Get()) f->fillAmount = 0;
  // As an unsigned index a negative number becomes huge, so the one range check below catches it
  // too.
  auto index = static_cast<size_t>(data->usingSkill);
  if (index >= sprites.size()) {
    Engine::Debug::LogWarning("UiSkill: no sprite for skill " + ToString(data->usingSkill) + "; showing bullet time's");
    index = 0;
  }
  // Checked again because with an empty list even index 0 has no sprite.
  if (index < sprites.size()) {
    if (Engine::Image* i = icon.Get()) i->sprite = sprites[index];
    if (Engine::Image* f = flood.Get()) f->sprite = sprites[index];
  }
  ShowCount();
}

bool UiSkill::Use() {
  bool ready = IsReady();
  bool skilling = HeroIsSkilling();
  Engine::Debug::Log(std::string("IsReady:") + BoolText(ready));
  Engine::Debug::Log(std::string("isSkilling:") + BoolText(skilling));
  if (!ready || skilling) return false;
  GameData::Share()->currentSkill -= 1;
  ShowCount();
  return true;
}

void UiSkill::ShowCount() {
  if (Engine::Image* f = flood.Get()) f->gameObject()->SetActive(IsReady());
  if (Engine::Text* t = count.Get()) t->text = std::to_string(GameData::Share()->currentSkill);
}

}  // namespace Game
