#pragma once
// The account's credentials, kept in "user.dat" and sent when logging in.

#include <string>

namespace Game {

struct UserData {
  std::string uid;     ///< the account's user id, issued by "UserCreate"
  std::string access;  ///< the account's access code, issued with it

  /// Both credentials are present.
  bool IsExist() const { return !uid.empty() && !access.empty(); }
};

}  // namespace Game
