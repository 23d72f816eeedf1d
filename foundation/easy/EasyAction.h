#pragma once
// A runner that steps an action tree once per frame (at the end of the frame) with the game time
// elapsed since its last step, and removes itself once the tree has finished.

#include "foundation/easy/EasyCoroutine.h"
#include "foundation/easy/actions/ActionBase.h"

namespace Easy {

class EasyAction : public EasyCoroutine {
  ENGINE_COMPONENT(EasyAction)

 public:
  /// The object's runner unless `useNew` (or it has none, or it is being removed): then a new one.
  static EasyAction* External(Engine::GameObject* object, bool useNew);

  EasyAction* SetAction(Actions::ActionPtr value);
  void ResetItor() override;

  Actions::ActionPtr script;
  Actions::ActionPtr current;

 protected:
  Engine::Routine run() override;
};

}  // namespace Easy
