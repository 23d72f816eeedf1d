#include "battle/StageLoader.h"

#include "battle/Stage.h"
#include "foundation/Extensions.h"
#include "services/state/GameData.h"

namespace Game {

namespace {
// A copy of `original` under `parent` at the parent's origin.
Engine::GameObject* CopyUnder(Engine::GameObject* original, Engine::Transform* parent, bool active) {
  Engine::GameObject* copy = Engine::Instantiate(original, parent);
  if (!copy) return nullptr;
  Extensions::Reset(copy->transform());
  copy->SetActive(active);
  return copy;
}
}  // namespace

Engine::GameObject* StageLoader::TemplateFor(BattleStage stage) const {
  switch (stage) {
    case BattleStage::B: return prefabStageA.Get();
    case BattleStage::C: return prefabStageC.Get();
    case BattleStage::D: return prefabStageD.Get();
    case BattleStage::E: return prefabStageE.Get();
    default: return prefabStageB.Get();
  }
}

void StageLoader::Start() {
  GameData* data = GameData::Share();
  Engine::GameObject* original = TemplateFor(data->nextStage);
  Stage* stage = nullptr;
  if (!original) {
    Engine::Debug::LogError("StageLoader: no stage template for stage " + ToString(data->nextStage) +
                            "; set the loader's stage templates");
  } else if (Engine::GameObject* copy = CopyUnder(original, transform(), true)) {
    stage = copy->GetComponent<Stage>();
    if (!stage) Engine::Debug::LogError("StageLoader: the template " + original->name() + " carries no Stage");
  }
  if (Engine::GameObject* loseOriginal = prefabLose.Get()) {
    Engine::GameObject* lose = CopyUnder(loseOriginal, transform(), false);
    if (stage) stage->lose = lose;
  }
  // The pending stage entry has been used.
  data->hasStage = false;
}

}  // namespace Game
