// The forms of the sixteen endpoints, each in the order the server reads it.

#include <cmath>
#include <limits>

#include "services/net/APIs.h"
#include "services/state/GameData.h"
#include "services/state/SaveData.h"

namespace Game::APIs {
namespace {

// The identification texts and the prize markers live beside the endpoint codes.
const Game::ServerSettings& Secrets() {
  // Callers get this default-built object when the session holds no `apiSecret`, so they can read
  // its fields without a null check. It is static because the function returns a reference.
  static const Game::ServerSettings none;
  const GameData* data = GameData::Share();
  return data->apiSecret ? *data->apiSecret : none;
}

}  // namespace

std::shared_ptr<Wait> UserCreate::Post(Callback<const UserData&> callback, Callback<> noServer) {
  ApiParams form = Form();
  form.Set("Secret", Secrets().userCreateSecret);
  return Send("API: Create user", form, [callback](const Response& reply) {
    // An account needs both credentials: a reply without them is no account, and the caller
    // sees it as the failed reply it is.
    UserData user{reply.UID, reply.Access};
    // Returning here keeps `callback` from being handed an unusable account; the log line is the
    // only trace this handler leaves.
    if (!user.IsExist()) {
      Engine::Debug::Log("API: Create user: the reply holds no account; it counts as failed");
      return;
    }
    callback(user);
  }, noServer);
}

std::shared_ptr<Wait> UserLogin::Post(const UserData& user, Callback<const std::string&> callback, Callback<> noServer) {
  ApiParams form = Form();
  form.Set("Secret", Secrets().userLoginSecret).Set("UID", user.uid).Set("Access", user.access);
  return Send("API: Login", form, [callback](const Response& reply) { callback(reply.Token); }, noServer);
}

std::shared_ptr<Wait> UserLog::Put(const std::filesystem::path& file, const std::string& date, const std::string& reason,
                                   Callback<const Response&> callback, Callback<> refused) {
  ApiParams headers = Form();
  headers.Set("LogDate", date).Set("Reason", reason);
  auto* request = Morvanta::APIs::API::Put<Request, Response>(headers, file, callback);
  if (request && refused) {
    // `fail` runs for any failure, so the lambda narrows it down: no `output` means no usable
    // reply, and an accepted one is no refusal. It holds a Handle rather than the raw pointer, so
    // a request that is already gone is skipped instead of dereferenced.
    Engine::Handle<Request> self(request);
    request->fail = [self, refused] {
      if (Request* r = self.Get(); r && r->output && !r->output->IsAccepted()) refused();
    };
  }
  Engine::Debug::Log("API: UserLog");
  return request ? request->wait : ReleasedWait();
}

std::shared_ptr<Wait> UserLoad::Post(Callback<const Response&> callback) {
  return Send("API: UserLoad", Form(), callback);
}

std::shared_ptr<Wait> GameConfig::Post(Callback<const Response&> callback) {
  return Send("API: GameConfig", Form(), callback);
}

std::shared_ptr<Wait> GameGift::Post(const std::string& key, Callback<const Response&> callback) {
  ApiParams form = Form();
  form.Set("Item", key);
  return Send(nullptr, form, callback);
}

// Reads SaveData at the moment of the call, so a changed setting must be stored there first; a
// later change needs another call.
std::shared_ptr<Wait> UserConfig::Post(Callback<const Response&> callback) {
  const SaveData* save = SaveData::Share();
  ApiParams form = Form();
  form.Set("BGM", save->volume_Bgm).Set("SFX", save->volume_Sfx).Set("Attack", save->attackPlace).Set("Skill", save->skillPlace);
  return Send(nullptr, form, callback);
}

std::shared_ptr<Wait> UserLevelUp::Post(int item, Callback<const Response&> callback) {
  ApiParams form = Form();
  form.Set("Item", item);
  return Send("API: LevelUp", form, callback);
}

std::shared_ptr<Wait> UserSkillSelect::Post(HeroSkill skill, Callback<const Response&> callback) {
  ApiParams form = Form();
  form.Set("Skill", skill);
  return Send("API: UserSkillSelect", form, callback);
}

// Only the stage comes from the caller. The skill, the count and the difficulty are read from
// GameData now, so the session must already hold the values meant for this battle.
std::shared_ptr<Wait> BattleEnter::Post(BattleStage stage, Callback<const Response&> callback) {
  const GameData* data = GameData::Share();
  ApiParams form = Form();
  form.Set("Stage", stage)
      .Set("Skill", data->usingSkill)
      .Set("Count", data->currentSkill)
      .Set("Difficult", data->ExpertMode ? 1 : 0);
  return Send("API: Battle Enter", form, callback);
}

// Drops the fraction: 83.7 gives 83 and 0.9 gives 0. The finite test comes before the cast because
// casting NaN or an infinity to an integer is undefined; an infinite time therefore gives 0, not
// the largest value.
std::int64_t BattleWin::WholeSeconds(float usedTime) {
  if (!std::isfinite(usedTime) || usedTime <= 0) return 0;
  // Beyond this a float has no fraction left to drop, and the cast would overflow.
  constexpr float kLargest = 9.2e18f;
  return usedTime >= kLargest ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(usedTime);
}

std::shared_ptr<Wait> BattleWin::Post(BattleStage stage, float usedTime, Callback<const Response&> callback) {
  ApiParams form = Form();
  form.Set("Stage", stage).Set("UsedTime", WholeSeconds(usedTime)).Set("Dodge", GameData::Share()->bonusSouls);
  return Send("API: Battle Win", form, callback);
}

std::shared_ptr<Wait> BattleLose::Post(BattleStage stage, Callback<const Response&> callback) {
  const GameData* data = GameData::Share();
  ApiParams form = Form();
  // `damaged` may be empty; the form then carries 0, so the field is present either way.
  form.Set("Stage", stage)
      .Set("BossHP", data->bossHp)
      .Set("Damaged", damaged ? damaged() : 0)
      .Set("Dodge", data->bonusSouls);
  return Send("API: Battle Lose", form, callback);
}

// The callback can only get true: the reply's content is not looked at, and no path here passes
// false. A caller must not wait for false to learn of a refusal.
std::shared_ptr<Wait> BattleContinue::Post(BattleStage stage, Callback<bool> callback) {
  ApiParams form = Form();
  form.Set("Stage", stage);
  return Send("API: Battle Continue", form, [callback](const Response&) { callback(true); });
}

// Takes the stage from the session's `nextStage`, not from an argument as BattleWin and BattleLose
// do, so its value at the moment of the call decides.
std::shared_ptr<Wait> BattlePrize::Post(bool withBonus, Callback<const Response&> callback) {
  const Game::ServerSettings& secrets = Secrets();
  ApiParams form = Form();
  form.Set("Stage", GameData::Share()->nextStage).Set("Bonus", withBonus ? secrets.prizeWatched : secrets.prizeNotWatched);
  return Send("API: Battle Prize", form, callback);
}

std::shared_ptr<Wait> BattleShop::Post(BattleStage stage, Callback<const Response&> callback) {
  ApiParams form = Form();
  form.Set("Stage", stage);
  return Send("API: Battle Shop", form, callback);
}

// Sends no stage, unlike BattleShop; the form adds only the item, under `Buy`.
std::shared_ptr<Wait> BattleBuy::Post(const std::string& item, Callback<const Response&> callback) {
  ApiParams form = Form();
  form.Set("Buy", item);
  return Send("API: Battle Buy", form, callback);
}

}  // namespace Game::APIs
