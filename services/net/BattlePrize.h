#pragma once
// "BattlePrize": the prize of a finished run (the ending and the lose screen).

#include <cstdint>

#include "services/net/Endpoint.h"
#include "services/net/SoulsReply.h"

namespace Game::APIs {

class BattlePrize : public Endpoint<BattlePrize> {
 public:
  static constexpr const char* Key = "BattlePrize";

  using Response = SoulsReply;
  using Request = EndpointRequest<BattlePrize>;

  /// Form: `Token`, `Stage` = GameData::nextStage when posting, `Bonus` = the watched marker of
  /// the settings when `withBonus`, else the not-watched marker.
  static std::shared_ptr<Wait> Post(bool withBonus, Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
