#pragma once
// The reply of the endpoints that grant souls ("BattlePrize", "GameGift").

#include <cstdint>

#include "services/net/Endpoint.h"

namespace Game::APIs {

struct SoulsReply : ApiResponse {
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

}  // namespace Game::APIs
