#pragma once
// The account file "user.dat": the account's user id and access code as one plain JSON object,
// {"uid":"...","access":"..."}, written once per account, after the accepted "UserCreate" that
// made it, and read at login.

#include <filesystem>
#include <functional>
#include <optional>

#include "services/state/UserData.h"

namespace Game {

class UserFile {
 public:
  static constexpr const char* kName = "user.dat";

  /// The file in the data folder.
  static std::filesystem::path Path();

  /// The account in `path`. A missing file is absent without a word. A file that was read but is
  /// not a JSON object with the two texts, or lacks either credential, is absent too, with a
  /// warning, and stays on disk until the next account replaces it. A file that exists but
  /// cannot be read (no permission, not a regular file) is absent with an error saying so, and
  /// sets `unreadable` when given: it may hold a good account, so nothing must replace it.
  static std::optional<UserData> Read(const std::filesystem::path& path, bool* unreadable = nullptr);

  /// Replaces `path` with the account: compact JSON, "uid" before "access", readable by the
  /// owner only (0600), written atomically. False (and logged) when it could not be written.
  static bool Write(const std::filesystem::path& path, const UserData& user);
  /// Writes the new account `user` off the frame, on the engine's file writer, in the same form
  /// as Write, but only once: the file is made only when nothing is at `path` yet, so an account
  /// that another game on this folder wrote in the meantime is never replaced. With
  /// `replaceUnusable` (the file held no usable account when the login read it) the file is
  /// replaced instead. `done` hears at a later frame whether the file now holds `user`.
  static void CreateLater(const std::filesystem::path& path, const UserData& user, bool replaceUnusable,
                          std::function<void(bool kept)> done);
};

}  // namespace Game
