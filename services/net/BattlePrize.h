#pragma once
// "BattlePrize": the prize of a finished run (the ending and the lose screen).

#include <cstdint>

#include "services/net/Endpoint.h"

namespace Game::APIs {

class BattlePrize : public Endpoint<BattlePrize> {
 public:
  static constexpr const char* Key = "BattlePrize";

  struct Response : ApiResponse {
    std::int32_t SoulGot = 0;  ///< souls granted
    std::int32_t SoulOld = 0;  ///< balance before
    std::int32_t SoulNew = 0;  ///< balance after
    template <class R, class Field>
    static void Fields(R& r, Field&& field) {
      field("SoulGot", r.SoulGot);
      field("SoulOld", r.SoulOld);
      field("SoulNew", r.SoulNew);
    }
  };
  using Request = EndpointRequest<BattlePrize>;

  /// Form: `Token`, `Stage` = GameData::nextStage when posting, `Bonus` = the watched marker of
  /// the settings when `withBonus`, else the not-watched marker.
  static std::shared_ptr<Wait> Post(bool withBonus, Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
