#pragma once
// "BattleLose": reports a lost battle.

#include <cstdint>
#include <functional>

#include "services/net/Endpoint.h"
#include "services/state/BattleStage.h"

namespace Game::APIs {

class BattleLose : public Endpoint<BattleLose> {
 public:
  static constexpr const char* Key = "BattleLose";

  struct Response : ApiResponse {
    std::int32_t GotIfExit = 0;  ///< souls kept when the player gives up
    bool CouldAds = false;       ///< a revive by advert is offered
    template <class R, class Field>
    static void Fields(R& r, Field&& field) {
      field("GotIfExit", r.GotIfExit);
      field("CouldAds", r.CouldAds);
    }
  };
  using Request = EndpointRequest<BattleLose>;

  /// Where `Damaged` comes from: the battle hub points it at the battle's boss while it lives (its
  /// maximum minus its current hit points). Unset, 0 is sent.
  static inline std::function<int()> damaged;

  /// Form: `Token`, `Stage` = stage, `BossHP` = GameData::bossHp, `Damaged` = damaged(),
  /// `Dodge` = GameData::bonusSouls.
  static std::shared_ptr<Wait> Post(BattleStage stage, Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
