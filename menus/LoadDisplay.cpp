/*
 * Fills the stage card once from the next stage in the game data, then animates only the loading
 * text. The stage's number decides the door, the cleared marks and the title.
 */
#include "menus/LoadDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/state/GameData.h"

namespace Game::Menu {

namespace {

void Show(const Engine::Handle<Engine::Image>& image, bool show) {
  if (Engine::Image* i = image.Get()) i->gameObject()->SetActive(show);
}

}  // namespace

const char* LoadDisplay::StageName(BattleStage stage) {
  // Stops the build when the number of battles changes, so the names below get revisited.
  static_assert(kBattleCount == 5, "the card names the bosses of stages A to E one by one");
  switch (stage) {
    case BattleStage::A: return "The Bull";
    case BattleStage::B: return "The Dog";
    case BattleStage::C: return "The Cat";
    case BattleStage::D: return "The Bat";
    case BattleStage::E: return "The Knight";
    case BattleStage::F: return "The End";
    default: return "SECRET";
  }
}

void LoadDisplay::Start() {
  Engine::Debug::Log("LoadDisplay");
  BattleStage next = GameData::Share()->nextStage;
  int number = static_cast<int>(next);
  // The images stand for the stages in order from A (number 1), one per stage the card was given.
  for (size_t at = 0; at < std::max(clear.size(), door.size()); ++at) {
    // For next stage number 3, indexes 0 and 1 (stages 1 and 2) show their cleared marks and index
    // 2 shows its door.
    const int stageNumber = static_cast<int>(at) + static_cast<int>(BattleStage::A);
    if (at < clear.size()) Show(clear[at], number > stageNumber);
    if (at < door.size()) Show(door[at], number == stageNumber);
  }
  if (Engine::Text* t = stageTitle.Get()) t->text = "Stage " + std::to_string(number);
  if (Engine::Text* t = stageName.Get()) t->text = StageName(next);
}

void LoadDisplay::Update() {
  Engine::Text* t = loadText.Get();
  if (!t) return;
  // The remainder lies below 2, so the result is 0 to 3 dots: 7.6 seconds leaves 1.6, doubled 3.2,
  // which gives three.
  int dots = static_cast<int>(std::floor(2 * std::fmod(Engine::Time::timeAsDouble(), 2.0)));
  t->text = "Loading" + std::string(static_cast<size_t>(dots), '.');
}

}  // namespace Game::Menu
