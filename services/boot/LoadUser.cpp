#include "services/boot/LoadUser.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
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
  noServer = false;
  path = UserFile::Path().string();
  GameData* data = GameData::Share();
  // Whether "user.dat" was there without a usable account: only then may a new account replace it.
  bool unusableFile = false;
  if (!data->IsUserExist() && !data->accountUnreadable && Engine::Files::Exists(path)) {
    if (auto user = UserFile::Read(path, &data->accountUnreadable)) data->user = *user;
    else unusableFile = !data->accountUnreadable;
  }
  // An account file that cannot be read may hold a good account: no new one may replace it, so
  // this session stays without one (offline).
  if (!data->IsUserExist() && data->accountUnreadable) co_return;

  // Whether a request of this login failed without any answer from the server; said in the log.
  auto unanswered = [this](const char* what) {
    const bool reachable = Engine::Network::IsReachable();
    noServer = reachable;
    Debug::Log(std::string(reachable ? "no server to " : "no network to ") + what);
  };

  const float firstAsked = Engine::Time::time();
  while (!GameData::Share()->IsUserExist()) {
    auto created = std::make_shared<bool>(false);
    auto answered = std::make_shared<bool>(true);
    std::shared_ptr<Wait> wait = APIs::UserCreate::Post(
        {this,
         [this, created](const UserData& user) {
           *created = true;
           GameData* session = GameData::Share();
           session->user = user;
           isNewPlayer = true;
           session->FirstGame = true;
         }},
        [answered] { *answered = false; });
    co_yield wait;
    if (!self) co_return;
    if (*created) {
      co_yield KeepNewAccount(unusableFile);
      if (!self) co_return;
      break;
    }
    if (!*answered) {
      // Nobody can make an account without a network or with a server that does not answer:
      // the boot goes on without one (the menu opens when local play is allowed) and the
      // connectivity watcher tries again from the menu.
      unanswered("create an account");
      co_return;
    }
    // A server that answers but makes no account is asked again a little later, but never after
    // the time the boot would wait for a network: then the boot goes on without an account, as
    // above.
    if (Engine::Time::time() - firstAsked + createRetryDelay > createTimeLimit) {
      Debug::Log("the server made no account: going on without one");
      co_return;
    }
    co_yield Engine::WaitForSeconds{createRetryDelay};
    if (!self) co_return;
  }

  data = GameData::Share();
  Debug::Log("Login as:" + data->user.uid);
  Debug::Log("Version: " + std::to_string(GameData::VersionNumber));

  if (!data->HasLogin()) {
    Debug::Log("before login");
    auto answered = std::make_shared<bool>(true);
    std::shared_ptr<Wait> wait = APIs::UserLogin::Post(
        data->user, [](const std::string& token) { GameData::Share()->token = token; }, [answered] { *answered = false; });
    co_yield wait;
    if (!self) co_return;
    if (!*answered) unanswered("log in");
  }
  if (!GameData::Share()->HasLogin()) co_return;

  co_yield LogFile::UploadOld();
  std::shared_ptr<Wait> refreshed = GameData::Share()->RefreshConfig();
  co_yield refreshed;
  auto read = std::make_shared<bool>(false);
  co_yield GameData::Share()->player.Ask(read);
  if (!*read) {
    // Online play needs the player's record from the server; without it the game plays offline
    // on the cached one, and the connectivity watcher logs in afresh.
    Debug::Log("no player record from the server: going on offline");
    GameData::Share()->token.clear();
  }
}

Engine::Routine LoadUser::KeepNewAccount(bool replaceUnusable) {
  Engine::Handle<LoadUser> self(this);
  const UserData made = GameData::Share()->user;
  // Saved off the frame; the login goes on once the outcome is back, with the account to use.
  auto kept = std::make_shared<std::optional<bool>>();
  UserFile::CreateLater(path, made, replaceUnusable, [kept](bool written) { *kept = written; });
  Engine::WaitUntil written{[kept] { return kept->has_value(); }};
  co_yield written;
  if (!self || **kept) co_return;
  // Another game on this folder may have made its account first: its file stays, and this
  // session uses that account too, so that the folder's progress lives on one account.
  if (auto found = UserFile::Read(path); found && found->uid != made.uid) {
    GameData::Share()->user = *found;
    Debug::Log("Another game on this folder kept its new account " + found->uid + " in '" + path +
               "' first: this session uses it, and the account " + made.uid + " made by this start stays unused");
    co_return;
  }
  // The account serves this session either way; unkept, the next start makes another.
  Debug::LogError("The new account " + made.uid + " could not be kept: '" + path +
                  "' cannot be written, so the next start will make another account");
}

}  // namespace Game
