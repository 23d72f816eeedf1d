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
  if (!data->IsUserExist() && Engine::Files::Exists(path)) {
    if (auto user = UserFile::Read(path)) data->user = *user;
  }

  while (!GameData::Share()->IsUserExist()) {
    auto created = std::make_shared<bool>(false);
    std::shared_ptr<Wait> wait = APIs::UserCreate::Post({this, [this, created](const UserData& user) {
      *created = true;
      GameData* session = GameData::Share();
      session->user = user;
      UserFile::WriteLater(path, user);
      isNewPlayer = true;
      session->FirstGame = true;
    }});
    co_yield wait;
    if (!self) co_return;
    if (!*created && !Engine::Network::IsReachable()) {
      // Nobody can make an account without a network: the boot goes on without one (the menu
      // opens when local play is allowed) and the connectivity watcher logs in once it is back.
      Debug::Log("no network to create an account");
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
