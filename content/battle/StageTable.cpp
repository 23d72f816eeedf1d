#include "content/battle/StageTable.h"

#include <iterator>

#include "battle/StageLoader.h"
#include "content/stage_a/StageA.h"
#include "content/stage_b/StageB.h"
#include "content/stage_c/StageC.h"
#include "content/stage_d/StageD.h"
#include "content/stage_e/StageE.h"

namespace Content {

namespace {
using Game::BattleStage;

constexpr StageRow kStages[] = {
    {BattleStage::A, &StageA::BuildStageTemplate, {0.8f, 0.35f, 0.2f, 1}},
    {BattleStage::B, &StageB::BuildStageTemplate, {0.55f, 0.45f, 0.3f, 1}},
    {BattleStage::C, &StageC::BuildStageTemplate, {0.85f, 0.7f, 0.3f, 1}},
    {BattleStage::D, &StageD::BuildStageTemplate, {0.4f, 0.3f, 0.6f, 1}},
    {BattleStage::E, &StageE::BuildStageTemplate, {0.6f, 0.6f, 0.7f, 1}},
};

// Every battle from A up to F has its row, in the run's order: what reads the table (the scenes,
// the card, the test entries) then covers every stage a run can reach.
constexpr bool OneRowPerBattleInOrder() {
  if (std::size(kStages) != static_cast<size_t>(Game::kBattleCount)) return false;
  for (size_t i = 0; i < std::size(kStages); ++i)
    if (static_cast<int>(kStages[i].stage) != static_cast<int>(BattleStage::A) + static_cast<int>(i)) return false;
  return true;
}
static_assert(OneRowPerBattleInOrder(), "the stage table holds one row per battle, A to the one before F, in order");
}  // namespace

std::span<const StageRow> StageTable() { return kStages; }

const StageRow& StageRowFor(BattleStage stage) {
  for (const StageRow& row : kStages)
    if (row.stage == stage) return row;
  return kStages[0];
}

Engine::GameObject* RegisterStage(Game::StageLoader* loader, BattleStage stage, Engine::GameObject* heroTemplate,
                                  Engine::Transform* parent) {
  if (!loader) return nullptr;
  const StageRow& row = StageRowFor(stage);
  Engine::GameObject* stageTemplate = row.buildTemplate(parent, heroTemplate);
  loader->SetTemplate(row.stage, stageTemplate);
  return stageTemplate;
}

}  // namespace Content
