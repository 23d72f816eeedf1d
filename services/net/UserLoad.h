#pragma once
// "UserLoad": the whole player record.

#include "services/net/Endpoint.h"
#include "services/state/ReplyRecords.h"

namespace Game::APIs {

class UserLoad : public Endpoint<UserLoad> {
 public:
  static constexpr const char* Key = "UserLoad";

  // The records of the reply belong to the session state, which keeps them (PlayerData, "game.dat").
  using PlayerSave = Game::PlayerSave;
  using BattleRecords = Game::BattleRecords;
  using StageRecords = Game::StageRecords;
  using PlayerRecords = Game::PlayerRecords;
  using PlayRecords = Game::PlayRecords;

  /// `World`, `Save`, `Record`, `Config`.
  struct Response : ApiResponse, UserLoadReply {};
  using Request = EndpointRequest<UserLoad>;

  /// Form: `Token` only.
  static std::shared_ptr<Wait> Post(Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
