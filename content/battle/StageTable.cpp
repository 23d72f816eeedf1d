#include "content/battle/StageTable.h"

#include <array>

#include "battle/StageLoader.h"
#include "content/stage_a/StageA.h"
#include "content/stage_b/StageB.h"
#include "content/stage_c/StageC.h"
#include "content/stage_d/StageD.h"
#include "content/stage_e/StageE.h"

namespace Content {

namespace {
using Game::BattleStage;

constexpr std::array<StageRow, 5> kStages{{
    {BattleStage::A, &StageA::BuildStageTemplate},
    {BattleStage::B, &StageB::BuildStageTemplate},
    {BattleStage::C, &StageC::BuildStageTemplate},
    {BattleStage::D, &StageD::BuildStageTemplate},
    {BattleStage::E, &StageE::BuildStageTemplate},
}};
}  // namespace

std::span<const StageRow> StageTable() { return kStages; }

const StageRow& StageRowFor(BattleStage stage) {
  for (const StageRow& row : kStages)
    if (row.stage == stage) return row;
  return kStages.front();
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
