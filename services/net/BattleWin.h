#pragma once
// "BattleWin": reports a won battle.

#include <cstdint>

#include "services/net/Endpoint.h"
#include "services/state/BattleStage.h"

namespace Game::APIs {

class BattleWin : public Endpoint<BattleWin> {
 public:
  static constexpr const char* Key = "BattleWin";

  struct Response : ApiResponse {
    std::int32_t SoulGot = 0;       ///< souls of this battle
    std::int32_t SoulOld = 0;       ///< balance before
    std::int32_t SoulNew = 0;       ///< balance after
    std::int32_t SoulSumGot = 0;    ///< souls of the run so far
    std::int32_t SoulSumDodge = 0;  ///< dodge souls of the run so far
    template <class R, class Field>
    static void Fields(R& r, Field&& field) {
      field("SoulGot", r.SoulGot);
      field("SoulOld", r.SoulOld);
      field("SoulNew", r.SoulNew);
      field("SoulSumGot", r.SoulSumGot);
      field("SoulSumDodge", r.SoulSumDodge);
    }
  };
  using Request = EndpointRequest<BattleWin>;

  /// Form: `Token`, `Stage` = stage, `UsedTime` = the battle's duration in whole seconds
  /// (`usedTime` in seconds, fraction dropped; a negative or non-finite duration sends 0),
  /// `Dodge` = GameData::bonusSouls.
  static std::shared_ptr<Wait> Post(BattleStage stage, float usedTime, Callback<const Response&> callback = {});

  /// `usedTime` as whole seconds, as `UsedTime` sends it.
  static std::int64_t WholeSeconds(float usedTime);
};

}  // namespace Game::APIs
