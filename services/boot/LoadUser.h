#pragma once
// The login: makes sure an account exists (from "user.dat", or a new one from the server), opens a
// session, uploads old logs, refreshes the server's configuration and reloads the player record.
// Run by the boot page and, in the menu, by the connectivity watcher.

#include <string>

#include "engine/core/GameObject.h"

namespace Game {

class LoadUser : public Engine::Component {
  ENGINE_COMPONENT(LoadUser)

  /// Routine; run it to its end. Its results are what it leaves in GameData: the account, the
  /// session token, the configuration and the player record. While no account exists it asks the
  /// server for one, a second apart while the server refuses; without an answer at all (no
  /// network, no connection, a time-out) it ends without an account. A failed login ends it
  /// early, with no token.
  Engine::Routine Login();

  std::string path;            ///< the full path of "user.dat", set when the login starts
  bool allowLocalPlay = true;  ///< the menu may open without an account
  bool isNewPlayer = false;    ///< this component made the account
  /// Seconds of game time between two account requests that failed.
  float createRetryDelay = 1;
};

}  // namespace Game
