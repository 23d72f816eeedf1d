#pragma once
// "BattleEnter": the entry values of the next battle.

#include "services/net/Endpoint.h"
#include "services/state/BattleStage.h"
#include "services/state/ReplyRecords.h"

namespace Game::APIs {

class BattleEnter : public Endpoint<BattleEnter> {
 public:
  static constexpr const char* Key = "BattleEnter";

  // The records of the reply belong to the session state, which copies them into the run.
  using SessionMemory = Game::SessionMemory;
  using BattleMemory = Game::BattleMemory;
  using BattlePrize = Game::BattlePrize;

  /// `Battle` (`Battle` and `Prize`).
  struct Response : ApiResponse, BattleEnterReply {};
  using Request = EndpointRequest<BattleEnter>;

  /// Form: `Token`, `Stage` = stage, `Skill` = GameData::usingSkill, `Count` =
  /// GameData::currentSkill, `Difficult` = 1 for an expert run (GameData::ExpertMode), else 0.
  static std::shared_ptr<Wait> Post(BattleStage stage, Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
