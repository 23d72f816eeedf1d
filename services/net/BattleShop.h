#pragma once
// "BattleShop": the between-stage shop's three offers.

#include <cstdint>
#include <optional>
#include <string>

#include "services/net/Endpoint.h"
#include "services/state/BattleStage.h"

namespace Game::APIs {

class BattleShop : public Endpoint<BattleShop> {
 public:
  static constexpr const char* Key = "BattleShop";

  /// One offer.
  struct Item {
    std::string Cat;         ///< the offer's category letter
    std::int32_t Key = 0;    ///< the offer within its category, from 1
    std::int32_t Price = 0;
    template <class R, class Field>
    static void Fields(R& r, Field&& field) {
      field("Cat", r.Cat);
      field("Key", r.Key);
      field("Price", r.Price);
    }
  };

  /// An offer the reply lacks (or sends as something other than an object) is absent.
  struct Response : ApiResponse {
    std::optional<Item> ItemA;
    std::optional<Item> ItemB;
    std::optional<Item> ItemC;
    bool CouldAds = false;  ///< an extra offer by advert is possible
    template <class R, class Field>
    static void Fields(R& r, Field&& field) {
      field("ItemA", r.ItemA);
      field("ItemB", r.ItemB);
      field("ItemC", r.ItemC);
      field("CouldAds", r.CouldAds);
    }
  };
  using Request = EndpointRequest<BattleShop>;

  /// Form: `Token`, `Stage` = stage.
  static std::shared_ptr<Wait> Post(BattleStage stage, Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
