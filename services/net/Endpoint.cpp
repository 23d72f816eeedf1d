/*
 * Reads the endpoint code and session token from GameData on each call, keeping no copy here.
 */
#include "services/net/Endpoint.h"

#include "services/state/GameData.h"

namespace Game::APIs {

std::string EndpointCode(std::string_view key) {
  const GameData* data = GameData::Share();
  return data->apiSecret ? data->apiSecret->Code(key) : std::string();
}

std::string SessionToken() { return GameData::Token(); }

std::shared_ptr<Wait> ReleasedWait() {
  auto wait = std::make_shared<Wait>();
  // Cleared before anyone sees the wait, marking it released.
  wait->waitFlag = false;
  return wait;
}

}  // namespace Game::APIs
