#pragma once
// "GameGift": claims a gift (the menu's free souls).

#include <cstdint>
#include <string>

#include "services/net/Endpoint.h"
#include "services/net/SoulsReply.h"

namespace Game::APIs {

class GameGift : public Endpoint<GameGift> {
 public:
  static constexpr const char* Key = "GameGift";

  using Response = SoulsReply;
  using Request = EndpointRequest<GameGift>;

  /// Form: `Token`, `Item` = key (the menu sends "FreeSouls").
  static std::shared_ptr<Wait> Post(const std::string& key, Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
