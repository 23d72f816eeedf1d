#pragma once
// "UserCreate": makes a new account on the server.

#include <string>

#include "services/net/Endpoint.h"
#include "services/state/UserData.h"

namespace Game::APIs {

class UserCreate : public Endpoint<UserCreate> {
 public:
  static constexpr const char* Key = "UserCreate";
  static constexpr bool SendsToken = false;
  static constexpr bool SecretReply = true;

  struct Response : ApiResponse {
    std::string UID;
    std::string Access;
    template <class R, class Field>
    static void Fields(R& r, Field&& field) {
      field("UID", r.UID);
      field("Access", r.Access);
    }
  };
  using Request = EndpointRequest<UserCreate>;

  /// Form: `Secret` (the account-creation text of the settings). The callback gets the new
  /// account's credentials; an accepted reply that lacks either one is a failure. `noServer` runs
  /// when the request failed without an answer from the server (no network, no connection, a
  /// time-out), as opposed to a server that answered and refused.
  static std::shared_ptr<Wait> Post(Callback<const UserData&> callback = {}, Callback<> noServer = {});
};

}  // namespace Game::APIs
