#include "services/state/ServerCalls.h"

#include "services/net/BattleEnter.h"
#include "services/net/GameConfig.h"
#include "services/net/UserLoad.h"

namespace Game {

ServerCalls ServerCalls::Endpoints() {
  ServerCalls calls;
  calls.GameConfig = [](std::function<void(const GameConfigReply&)> done) {
    return APIs::GameConfig::Post([done](const APIs::GameConfig::Response& reply) { done(reply); });
  };
  calls.BattleEnter = [](BattleStage stage, std::function<void(const BattleEnterReply&)> done) {
    return APIs::BattleEnter::Post(stage, [done](const APIs::BattleEnter::Response& reply) { done(reply); });
  };
  calls.UserLoad = [](std::function<void(const UserLoadAnswer&)> done) {
    return APIs::UserLoad::Post([done](const APIs::UserLoad::Response& reply) {
      done(UserLoadAnswer{reply.Result, reply.UTC, reply});
    });
  };
  return calls;
}

ServerCalls& ServerCalls::Current() {
  static ServerCalls calls = Endpoints();
  return calls;
}

}  // namespace Game
