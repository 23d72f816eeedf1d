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
  /// server for one, `createRetryDelay` apart, within `createTimeLimit` of its first request,
  /// whatever the server answers; without an answer at all (no network, no connection, a
  /// time-out) it ends at once. A failed login ends it early, with no token, and so does a player
  /// record that could not be had (the token is dropped): whatever fails, the boot goes on
  /// offline and the connectivity watcher tries again from the menu.
  Engine::Routine Login();

  std::string path;            ///< the full path of "user.dat", set when the login starts
  bool allowLocalPlay = true;  ///< the menu may open without an account
  bool isNewPlayer = false;    ///< this component made the account
  /// Seconds of game time between two account requests that failed.
  float createRetryDelay = 1;
  /// Seconds of game time after its first account request within which a login makes its
  /// attempts: no attempt begins later, and the login gives up after the last one that fits. The
  /// request client's network wait (50 x 0.1 s).
  float createTimeLimit = 5;
  /// The last login ended because the server could not be reached although the network was
  /// there (nothing listening, a time-out): the boot asks it nothing more.
  bool noServer = false;

 private:
  /// Writes the account just made to "user.dat" and waits for the outcome. The file is written
  /// once per account: when another game on this folder wrote its own account there meanwhile,
  /// that file is kept and this session takes its account (said in the log).
  Engine::Routine KeepNewAccount(bool replaceUnusable);
};

}  // namespace Game
