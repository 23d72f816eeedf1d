#pragma once
// "GameGift": claims a gift (the menu's free souls).

#include <cstdint>
#include <string>

#include "services/net/Endpoint.h"

namespace Game::APIs {

class GameGift : public Endpoint<GameGift> {
 public:
  static constexpr const char* Key = "GameGift";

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
  using Request = EndpointRequest<GameGift>;

  /// Form: `Token`, `Item` = key (the menu sends "FreeSouls").
  static std::shared_ptr<Wait> Post(const std::string& key, Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
