/*
 * Fills three slots of the current ServerCalls with functions that post to the matching endpoint,
 * return its wait and pass the reply on to `done`, which may be empty.
 */
#include "services/net/InstallServerCalls.h"

#include "services/net/BattleEnter.h"
#include "services/net/GameConfig.h"
#include "services/net/UserLoad.h"
#include "services/state/ServerCalls.h"

namespace Game::APIs {

void InstallServerCalls() {
  ServerCalls& calls = ServerCalls::Current();
  calls.GameConfig = [](std::function<void(const GameConfigReply&)> done) {
    return GameConfig::Post([done](const GameConfig::Response& reply) {
      // The response derives from GameConfigReply, so `done` sees only the record, not the
      // ApiResponse part.
      if (done) done(reply);
    });
  };
  calls.BattleEnter = [](BattleStage stage, std::function<void(const BattleEnterReply&)> done) {
    return BattleEnter::Post(stage, [done](const BattleEnter::Response& reply) {
      if (done) done(reply);
    });
  };
  calls.UserLoad = [](std::function<void(const ServerCalls::UserLoadAnswer&)> done) {
    return UserLoad::Post([done](const UserLoad::Response& reply) {
      if (done) done(ServerCalls::UserLoadAnswer{reply.Result, reply.UTC, reply});
    });
  };
}

}  // namespace Game::APIs
