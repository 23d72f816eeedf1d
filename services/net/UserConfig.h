#pragma once
// "UserConfig": stores the player's settings on the server.

#include "services/net/Endpoint.h"

namespace Game::APIs {

class UserConfig : public Endpoint<UserConfig> {
 public:
  static constexpr const char* Key = "UserConfig";

  struct Response : ApiResponse {};
  using Request = EndpointRequest<UserConfig>;

  /// Form: `Token`, `BGM`, `SFX` (the two switches of SaveData as floats), `Attack`, `Skill` (the
  /// HUD places of the two buttons).
  static std::shared_ptr<Wait> Post(Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
