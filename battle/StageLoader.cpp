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

// The field of `loader` (const or not) that holds the template of `stage`: where the crossing
// of A and B lives.
template <class Loader>
auto& FieldFor(Loader& loader, BattleStage stage) {
  static_assert(kBattleCount == 5, "the loader holds the templates of stages A to E, one field each");
  switch (stage) {
    case BattleStage::B: return loader.prefabStageA;
    case BattleStage::C: return loader.prefabStageC;
    case BattleStage::D: return loader.prefabStageD;
    case BattleStage::E: return loader.prefabStageE;
    default: return loader.prefabStageB;
  }
}
}  // namespace

Engine::GameObject* StageLoader::TemplateFor(BattleStage stage) const { return FieldFor(*this, stage).Get(); }

void StageLoader::SetTemplate(BattleStage stage, Engine::GameObject* stageTemplate) {
  FieldFor(*this, stage) = stageTemplate;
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
