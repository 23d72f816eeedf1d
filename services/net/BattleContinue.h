#pragma once
// "BattleContinue": reports a revive.

#include "services/net/Endpoint.h"
#include "services/state/BattleStage.h"

namespace Game::APIs {

class BattleContinue : public Endpoint<BattleContinue> {
 public:
  static constexpr const char* Key = "BattleContinue";

  struct Response : ApiResponse {};
  using Request = EndpointRequest<BattleContinue>;

  /// Form: `Token`, `Stage` = stage. The callback gets true.
  static std::shared_ptr<Wait> Post(BattleStage stage, Callback<bool> callback = {});
};

}  // namespace Game::APIs
