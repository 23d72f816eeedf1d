#pragma once
// Builds the battle that GameData names: one battle scene serves all five stages. When it starts
// (after the hub), it copies the stage's template and the lose screen into the scene.

#include "engine/core/Core.h"
#include "services/state/BattleStage.h"

namespace Game {

class StageLoader : public Engine::Component {
  ENGINE_COMPONENT(StageLoader)

  void Start() override;

  /// The template this loader builds for `stage`. The fields of stages A and B are crossed:
  /// B builds prefabStageA, and A (like S, F and any other number) prefabStageB.
  Engine::GameObject* TemplateFor(BattleStage stage) const;
  /// Makes `stageTemplate` the one this loader builds for `stage` (into the same crossed field).
  void SetTemplate(BattleStage stage, Engine::GameObject* stageTemplate);

  Engine::Handle<Engine::GameObject> prefabStageA, prefabStageB, prefabStageC, prefabStageD, prefabStageE;
  Engine::Handle<Engine::GameObject> prefabLose;  ///< the lose screen
};

}  // namespace Game
