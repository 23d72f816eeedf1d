#pragma once
// The three server calls of the session state: "GameConfig" for GameData::RefreshConfig,
// "BattleEnter" for GameData::NextStage and "UserLoad" for PlayerData::Ask. They go to the
// request client's endpoint classes unless a test has put fakes in their place.
//
// Each entry posts its request and returns the request's wait handle (null when nothing was
// posted); it calls its callback only for an accepted reply, and never for a failure.

#include <functional>
#include <memory>
#include <string>

#include "foundation/Wait.h"
#include "services/state/BattleStage.h"
#include "services/state/ReplyRecords.h"

namespace Game {

struct ServerCalls {
  /// An accepted "UserLoad" reply: the player record with the reply's verdict and server time,
  /// which the save cache keeps too.
  struct UserLoadAnswer {
    std::string Result;
    std::string UTC;
    UserLoadReply record;
  };

  using GameConfigCall = std::function<std::shared_ptr<Wait>(std::function<void(const GameConfigReply&)>)>;
  using BattleEnterCall =
      std::function<std::shared_ptr<Wait>(BattleStage stage, std::function<void(const BattleEnterReply&)>)>;
  using UserLoadCall = std::function<std::shared_ptr<Wait>(std::function<void(const UserLoadAnswer&)>)>;

  GameConfigCall GameConfig;
  BattleEnterCall BattleEnter;
  UserLoadCall UserLoad;

  /// The calls to the game server's endpoints.
  static ServerCalls Endpoints();
  /// The calls in force: the endpoints until something is assigned. An empty entry posts
  /// nothing and answers a null wait.
  static ServerCalls& Current();
};

}  // namespace Game
