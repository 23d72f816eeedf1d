#pragma once
// "UserLogin": opens a session for an account.

#include <string>

#include "services/net/Endpoint.h"
#include "services/state/UserData.h"

namespace Game::APIs {

class UserLogin : public Endpoint<UserLogin> {
 public:
  static constexpr const char* Key = "UserLogin";
  static constexpr bool SendsToken = false;
  static constexpr bool SecretReply = true;

  struct Response : ApiResponse {
    std::string UID;
    std::string Token;  ///< the session token
    template <class R, class Field>
    static void Fields(R& r, Field&& field) {
      field("UID", r.UID);
      field("Token", r.Token);
    }
  };
  using Request = EndpointRequest<UserLogin>;

  /// Form: `Secret` (the login text of the settings), `UID`, `Access`. The callback gets the
  /// session token. `noServer` runs when the request failed without an answer from the server
  /// (no network, no connection, a time-out).
  static std::shared_ptr<Wait> Post(const UserData& user, Callback<const std::string&> callback = {},
                                    Callback<> noServer = {});
};

}  // namespace Game::APIs
