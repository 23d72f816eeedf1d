#pragma once
// "BattleBuy": buys one of the shop's offers.

#include <cstdint>
#include <optional>
#include <string>

#include "services/net/Endpoint.h"

namespace Game::APIs {

class BattleBuy : public Endpoint<BattleBuy> {
 public:
  static constexpr const char* Key = "BattleBuy";

  /// The bought item.
  struct Item {
    std::string ID;    ///< the effect to apply
    std::string Desc;
    std::int32_t Price = 0;
    template <class R, class Field>
    static void Fields(R& r, Field&& field) {
      field("ID", r.ID);
      field("Desc", r.Desc);
      field("Price", r.Price);
    }
  };

  struct Response : ApiResponse {
    std::optional<Item> Buy;  ///< absent when the reply lacks it
    std::int32_t OldSoul = 0;
    std::int32_t NewSoul = 0;
    template <class R, class Field>
    static void Fields(R& r, Field&& field) {
      field("Buy", r.Buy);
      field("OldSoul", r.OldSoul);
      field("NewSoul", r.NewSoul);
    }
  };
  using Request = EndpointRequest<BattleBuy>;

  /// Form: `Token`, `Buy` = item (the category letter of the offer being bought).
  static std::shared_ptr<Wait> Post(const std::string& item, Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
