#pragma once
// "GameConfig": the server's balance tables and expert switch.

#include "services/net/Endpoint.h"
#include "services/state/ReplyRecords.h"

namespace Game::APIs {

class GameConfig : public Endpoint<GameConfig> {
 public:
  static constexpr const char* Key = "GameConfig";

  /// `LevelUp`, `Hero`, `Gift`, `EnableExpert`, `ExpertVersion`.
  struct Response : ApiResponse, GameConfigReply {};
  using Request = EndpointRequest<GameConfig>;

  /// Form: `Token` only.
  static std::shared_ptr<Wait> Post(Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
