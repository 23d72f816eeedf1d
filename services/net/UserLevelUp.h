#pragma once
// "UserLevelUp": buys the next level of an upgrade.

#include <cstdint>

#include "services/net/Endpoint.h"

namespace Game::APIs {

class UserLevelUp : public Endpoint<UserLevelUp> {
 public:
  static constexpr const char* Key = "UserLevelUp";

  struct Response : ApiResponse {
    std::int32_t OldSoul = 0;
    std::int32_t NewSoul = 0;
    std::int32_t OldLevel = 0;
    std::int32_t NewLevel = 0;
    template <class R, class Field>
    static void Fields(R& r, Field&& field) {
      field("OldSoul", r.OldSoul);
      field("NewSoul", r.NewSoul);
      field("OldLevel", r.OldLevel);
      field("NewLevel", r.NewLevel);
    }
  };
  using Request = EndpointRequest<UserLevelUp>;

  /// Form: `Token`, `Item` = the level-up item code (1 hit points, 2 mana, 3 attack, 4 soul
  /// bonus, 5 to 8 the skills; the older pages send a skill's number plus 31).
  static std::shared_ptr<Wait> Post(int item, Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
