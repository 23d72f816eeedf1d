/*
 * Reads the account file into a UserData and writes it back, at once or through the engine's file
 * writer. Reading tells a file with unusable content from one that cannot be read, because the
 * login may replace only the first kind. Both ways of writing share one JSON form and owner-only
 * access.
 */
#include "services/files/UserFile.h"

#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

namespace Game {

using Engine::Json;

std::filesystem::path UserFile::Path() { return Engine::Files::DataPath(kName); }

std::optional<UserData> UserFile::Read(const std::filesystem::path& path, bool* unreadable) {
  // Cleared first, so a missing or malformed file never leaves an earlier true in the caller's
  // flag.
  if (unreadable) *unreadable = false;
  if (!Engine::Files::Exists(path)) return std::nullopt;
  auto unusable = [&path](const char* why) -> std::optional<UserData> {
    Engine::Debug::LogWarning("The account file '" + path.string() + "' " + why +
                              "; it is ignored and a new account will replace it");
    return std::nullopt;
  };
  auto text = Engine::Files::ReadText(path);
  if (!text) {
    // LoadUser::Login ends on this flag before it asks the server for a new account.
    if (unreadable) *unreadable = true;
    Engine::Debug::LogError("The account file '" + path.string() +
                            "' exists but cannot be read; the game plays offline this time and leaves the file as "
                            "it is");
    return std::nullopt;
  }
  auto json = Json::Parse(*text);
  if (!json || !json->is_object()) return unusable("is not a JSON object");
  const Json::Value* uid = Json::Find(*json, "uid");
  const Json::Value* access = Json::Find(*json, "access");
  // Values are not converted: {"uid":7,"access":"x"} is refused because 7 is not a string.
  if (!uid || !uid->is_string() || !access || !access->is_string()) return unusable("lacks \"uid\" or \"access\"");
  UserData user{uid->get<std::string>(), access->get<std::string>()};
  if (!user.IsExist()) return unusable("holds an empty credential");
  return user;
}

namespace {
std::string Text(const UserData& user) {
  Json::Value json = Json::Value::object();
  json["uid"] = user.uid;
  json["access"] = user.access;
  return Json::Dump(json);
}
}  // namespace

bool UserFile::Write(const std::filesystem::path& path, const UserData& user) {
  return Engine::Files::WriteText(path, Text(user), {.mode = 0600u});
}

void UserFile::CreateLater(const std::filesystem::path& path, const UserData& user, bool replaceUnusable,
                           std::function<void(bool kept)> done) {
  // With `replaceUnusable` false, `keepExisting` is true and a file already there wins.
  Engine::FileWriter::Write(path, Text(user), {.mode = 0600u, .keepExisting = !replaceUnusable}, std::move(done));
}

}  // namespace Game
