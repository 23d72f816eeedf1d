/*
 * Carries the server's player record into the game's progress, the settings and an encrypted
 * cache. Ask posts the request and suspends; once resumed it hands the answer to Read, and only a
 * record that Read accepts goes on through CacheText and Encrypt to the file. Encrypt and Decrypt
 * load the same configured key and IV, so a cache written under other values does not decrypt to
 * its text.
 */
#include "services/state/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"
#include "services/settings/GameSettings.h"
#include "services/state/GameData.h"
#include "services/state/SaveData.h"
#include "services/state/ServerCalls.h"

namespace Game {

using Engine::Json;

namespace {

struct CacheKey {
  std::string key;
  std::string iv;
};

std::optional<CacheKey> LoadCacheKey() {
  const auto& settings = Game::Settings::Get().saveCache;
  auto key = Engine::Crypto::Base64Decode(settings.key);
  auto iv = Engine::Crypto::Base64Decode(settings.iv);
  if (!key || !iv) {
    Engine::Debug::LogError("The save cache's key or IV in the settings is not Base64; fix saveCache.key and saveCache.iv");
    return std::nullopt;
  }
  return CacheKey{std::move(*key), std::move(*iv)};
}

/// The settings from a record's `Config`: each of the four keys that is present and usable
/// replaces its setting, the rest stay as they are.
void ReadConfig(const Json::Value& config, SaveData& settings) {
  Json::Read(config, "volume_Bgm", settings.volume_Bgm);
  Json::Read(config, "volume_Sfx", settings.volume_Sfx);
  // An anchor is taken only when the read succeeds and the number is 0 to 3: a 7 leaves the
  // setting as it was.
  std::int32_t place = 0;
  if (Json::Read(config, "attackPlace", place) && IsPlacement(place)) settings.attackPlace = static_cast<Placement>(place);
  if (Json::Read(config, "skillPlace", place) && IsPlacement(place)) settings.skillPlace = static_cast<Placement>(place);
}

}  // namespace

bool PlayerData::Read(const UserLoadReply& response) {
  // The check stands before the first assignment, so a refused record cannot leave the progress
  // half replaced.
  if (!response.Save) {
    Engine::Debug::LogWarning("Player record without a usable Save: keeping the player's progress as it was");
    return false;
  }
  // All three records are replaced together: statistics that this reply lacks become absent here
  // too, rather than staying from an earlier read.
  save = response.Save;
  world = response.World;
  records = response.Record;

  const PlayerSave& s = *save;
  soul = s.Souls;
  hp = s.Hp;
  mp = s.Mp;
  atk = s.Atk;
  bonus = s.Bonus;
  skillLevelBullet = s.SkillBullet;
  skillLevelFreeze = s.SkillFreeze;
  skillLevelIncredible = s.SkillIncredible;
  skillLevelAssault = s.SkillAssault;
  ads_Souls = s.ads_Souls;
  cleanTimes = s.CleanTime;
  // Computed at this moment from both flags; a later change of ExpertEnabled does not alter
  // isExpert by itself.
  isExpert = GameData::Share()->ExpertEnabled && s.OpenExpert;
  removedAds = s.RemoveAds;
  // An undefined number such as 7 equips bullet time, while `save` keeps the raw 7.
  skill = HeroSkillOrBulletTime(s.SkillUsing);

  if (response.Config) ReadConfig(*response.Config, *SaveData::Share());
  return true;
}

Engine::Routine PlayerData::Ask(std::shared_ptr<bool> read) {
  if (read) *read = false;
  // A weak reference does not keep the token alive, so it expires with this record. It must be
  // taken before the yield, while the record surely exists.
  std::weak_ptr<int> alive = life_.token;
  // Shared with the callback, which captures no `this`: a reply that comes after the routine or
  // the record is gone still has a valid place to write to.
  auto answer = std::make_shared<std::optional<ServerCalls::UserLoadAnswer>>();
  std::shared_ptr<Wait> wait;
  if (const auto& post = ServerCalls::Current().UserLoad)
    wait = post([answer](const ServerCalls::UserLoadAnswer& a) { *answer = a; });
  co_yield wait;

  // Without an installed call or an accepted reply the answer is still empty. The token is tested
  // before Read, because Read writes to members of this record.
  if (!*answer || alive.expired()) co_return;
  const ServerCalls::UserLoadAnswer& a = **answer;
  if (!Read(a.record)) co_return;
  if (read) *read = true;
  // `read` is already true here: a failure to encrypt costs only the new cache, not the progress
  // just read.
  auto cipher = Encrypt(CacheText(a.Result, a.UTC, a.record));
  if (!cipher) co_return;
  Engine::FileWriter::Write(Engine::Files::DataPath(kCacheFile), std::move(*cipher));
}

std::optional<std::string> PlayerData::Encrypt(std::string_view text) {
  auto key = LoadCacheKey();
  if (!key) return std::nullopt;
  auto cipher = Engine::Crypto::AesCbcEncrypt(text, key->key, key->iv);
  if (!cipher) return std::nullopt;
  return Engine::Crypto::Base64Encode(*cipher);
}

std::optional<std::string> PlayerData::Decrypt(std::string_view text) {
  auto key = LoadCacheKey();
  if (!key) return std::nullopt;
  auto cipher = Engine::Crypto::Base64Decode(text);
  if (!cipher) {
    Engine::Debug::LogError("The save cache is not Base64 text");
    return std::nullopt;
  }
  return Engine::Crypto::AesCbcDecrypt(*cipher, key->key, key->iv);
}

std::string PlayerData::CacheText(std::string_view result, std::string_view utc, const UserLoadReply& record) {
  Json::Value whole = Json::Value::object();
  whole["Result"] = std::string(result);
  whole["UTC"] = std::string(utc);
  const Json::Value members = ToJson(record);
  // The record's members go beside `Result` and `UTC`, not into an object of their own, so the
  // UserLoadReply reader finds them at the same level as in a reply.
  for (auto it = members.begin(); it != members.end(); ++it) whole[it.key()] = it.value();
  return Json::Dump(whole);
}

}  // namespace Game
