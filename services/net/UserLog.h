#pragma once
// "UserLog": uploads one of the device's old log files.

#include <filesystem>
#include <string>

#include "services/net/Endpoint.h"

namespace Game::APIs {

class UserLog : public Endpoint<UserLog> {
 public:
  static constexpr const char* Key = "UserLog";

  struct Response : ApiResponse {};
  using Request = EndpointRequest<UserLog, Morvanta::APIs::UploadRequest>;

  /// A PUT of the file's bytes with the headers `Token`, `LogDate` = date ("yyyyMMdd"),
  /// `Reason` = reason. A file that cannot be read posts nothing: the answered wait is already
  /// released and the callbacks never run. `refused`, when given, runs when the server answered
  /// with a reply that says other than "Accepted" (not for a failure without a usable reply).
  static std::shared_ptr<Wait> Put(const std::filesystem::path& file, const std::string& date, const std::string& reason,
                                   Callback<const Response&> callback = {}, Callback<> refused = {});
};

}  // namespace Game::APIs
