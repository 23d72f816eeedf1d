#pragma once
// The three server calls of the session state: "GameConfig" for GameData::RefreshConfig,
// "BattleEnter" for GameData::NextStage and "UserLoad" for PlayerData::Ask. The request client
// wires them to its endpoint classes (Game::APIs::InstallServerCalls, at boot), so the state
// never includes the client; tests put fakes in their place.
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

  /// The calls in force: none until the request client installs its endpoints. An empty entry
  /// posts nothing and answers a null wait.
  static ServerCalls& Current();
};

}  // namespace Game
