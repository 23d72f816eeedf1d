#include "services/boot/LoadUser.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "services/files/LogFile.h"
#include "services/files/UserFile.h"
#include "engine/net/Network.h"
#include "services/net/UserCreate.h"
#include "services/net/UserLogin.h"
#include "services/state/GameData.h"

namespace Game {

using Engine::Debug;

Engine::Routine LoadUser::Login() {
  Engine::Handle<LoadUser> self(this);
  path = UserFile::Path().string();
  GameData* data = GameData::Share();
  if (!data->IsUserExist() && !data->accountUnreadable && Engine::Files::Exists(path)) {
    if (auto user = UserFile::Read(path, &data->accountUnreadable)) data->user = *user;
  }
  // An account file that cannot be read may hold a good account: no new one may replace it, so
  // this session stays without one (offline).
  if (!data->IsUserExist() && data->accountUnreadable) co_return;

  while (!GameData::Share()->IsUserExist()) {
    auto created = std::make_shared<bool>(false);
    auto noServer = std::make_shared<bool>(false);
    std::shared_ptr<Wait> wait = APIs::UserCreate::Post(
        {this,
         [this, created](const UserData& user) {
           *created = true;
           GameData* session = GameData::Share();
           session->user = user;
           // The account serves this session either way; unkept, the next start makes another.
           // It is saved off the frame, and the outcome comes back at a later frame.
           UserFile::WriteLater(path, user, [uid = user.uid, file = path](bool kept) {
             if (!kept)
               Debug::LogError("The new account " + uid + " could not be kept: '" + file +
                               "' cannot be written, so the next start will make another account");
           });
           isNewPlayer = true;
           session->FirstGame = true;
         }},
        [noServer] { *noServer = true; });
    co_yield wait;
    if (!self) co_return;
    if (!*created && *noServer) {
      // Nobody can make an account without a network or with a server that does not answer:
      // the boot goes on without one (the menu opens when local play is allowed) and the
      // connectivity watcher tries again from the menu.
      Debug::Log(Engine::Network::IsReachable() ? "no server to create an account" : "no network to create an account");
      co_return;
    }
    // A refusing server must not be asked again in the same frame, over and over.
    if (!*created) co_yield Engine::WaitForSeconds{createRetryDelay};
  }

  data = GameData::Share();
  Debug::Log("Login as:" + data->user.uid);
  Debug::Log("Version: " + std::to_string(GameData::VersionNumber));

  if (!data->HasLogin()) {
    Debug::Log("before login");
    std::shared_ptr<Wait> wait =
        APIs::UserLogin::Post(data->user, [](const std::string& token) { GameData::Share()->token = token; });
    co_yield wait;
    if (!self) co_return;
  }
  if (!GameData::Share()->HasLogin()) co_return;

  co_yield LogFile::UploadOld();
  std::shared_ptr<Wait> refreshed = GameData::Share()->RefreshConfig();
  co_yield refreshed;
  co_yield GameData::Share()->player.Ask();
}

}  // namespace Game
