/*
 * Translates the server's JSON into the reply structs, and the player record back into JSON for
 * the save cache. Each FromJson copies its plain members and passes nested objects to ReadRecord,
 * which calls the FromJson of the nested type. Only the PlayerSave reader reports success, and the
 * UserLoadReply reader uses that to drop a saved state as a whole. The Write functions go the
 * other way, with OrNull marking absent records. A field added to the player record needs a line
 * in both its reader and its writer, or the cache loses it.
 */
#include "services/state/ReplyRecords.h"

#include <string>

#include "engine/core/Log.h"

namespace Game {

using Engine::Json;

namespace {

/// A nested record: read when the member is an object, else left absent.
template <class T>
void ReadRecord(const Json::Value& json, const char* name, std::optional<T>& out) {
  // The record starts from its type's defaults, so members missing from the JSON do not keep
  // values of an older `out`. The result of FromJson is ignored here, which is why UserLoadReply
  // reads its `Save` without this helper.
  const Json::Value* member = Json::Find(json, name);
  if (!member || !member->is_object()) return;
  T record;
  FromJson(*member, record);
  out = std::move(record);
}

/// A nested record that always exists: read over its defaults when the member is an object.
template <class T>
void ReadRecord(const Json::Value& json, const char* name, T& out) {
  // Optional fields go to the version above, the more specialised template; this one serves plain
  // fields such as the stages of PlayerRecords.
  const Json::Value* member = Json::Find(json, name);
  if (member && member->is_object()) FromJson(*member, out);
}

/// A member that must be usable when it is present: false when it is there but null, of a type
/// its field cannot take or out of its field's range (the log names it). Absent is fine.
template <class T>
bool ReadUsable(const Json::Value& json, const char* name, T& field) {
  // Absent and null part ways here: a Save without `Mp` keeps Mp at 0 and stays usable, while one
  // with `Mp` null is refused.
  const Json::Value* member = Json::Find(json, name);
  if (!member) return true;
  if (member->is_null()) {
    Engine::Debug::LogWarning(std::string("JSON member '") + name + "' is null");
    return false;
  }
  return Json::Read(json, name, field);
}

// T comes from the optional, and `&Write` then resolves to the overload for that T.
template <class T>
Json::Value OrNull(const std::optional<T>& record, Json::Value (*write)(const T&)) {
  return record ? write(*record) : Json::Value(nullptr);
}

// The keys must match those of the PlayerSave reader letter for letter. That reader accepts absent
// members, so a misspelt key would come back from the cache as a default without any warning.
Json::Value Write(const PlayerSave& s) {
  Json::Value j = Json::Value::object();
  j["Souls"] = s.Souls;
  j["Hp"] = s.Hp;
  j["Mp"] = s.Mp;
  j["Atk"] = s.Atk;
  j["Bonus"] = s.Bonus;
  j["SkillBullet"] = s.SkillBullet;
  j["SkillFreeze"] = s.SkillFreeze;
  j["SkillIncredible"] = s.SkillIncredible;
  j["SkillAssault"] = s.SkillAssault;
  j["SkillUsing"] = s.SkillUsing;
  j["BestTime"] = s.BestTime;
  j["BestStage"] = s.BestStage;
  j["MyDeath"] = s.MyDeath;
  j["CleanTime"] = s.CleanTime;
  j["OpenExpert"] = s.OpenExpert;
  j["RemoveAds"] = s.RemoveAds;
  j["ads_Souls"] = s.ads_Souls;
  return j;
}

Json::Value Write(const StageRecords& r) {
  Json::Value j = Json::Value::object();
  j["DBID"] = r.DBID;
  j["Date"] = r.Date;
  j["Enter"] = r.Enter;
  j["Lose"] = r.Lose;
  j["Retry"] = r.Retry;
  j["Win"] = r.Win;
  return j;
}

// Each Write has to be declared above the functions that use it, hence the stage records before
// this one. A stage written as null is not an object, so ReadRecord leaves it absent again on
// reading.
Json::Value Write(const BattleRecords& r) {
  Json::Value j = Json::Value::object();
  j["StageA"] = OrNull(r.StageA, &Write);
  j["StageB"] = OrNull(r.StageB, &Write);
  j["StageC"] = OrNull(r.StageC, &Write);
  j["StageD"] = OrNull(r.StageD, &Write);
  j["StageE"] = OrNull(r.StageE, &Write);
  j["WorldDeath"] = r.WorldDeath;
  return j;
}

Json::Value Write(const PlayRecords& r) {
  Json::Value j = Json::Value::object();
  j["Enter"] = r.Enter;
  j["Lose"] = r.Lose;
  j["Retry"] = r.Retry;
  j["Win"] = r.Win;
  j["Fastest"] = r.Fastest;
  return j;
}

Json::Value Write(const PlayerRecords& r) {
  Json::Value j = Json::Value::object();
  j["StageA"] = Write(r.StageA);
  j["StageB"] = Write(r.StageB);
  j["StageC"] = Write(r.StageC);
  j["StageD"] = Write(r.StageD);
  j["StageE"] = Write(r.StageE);
  // Derived, and not read back by FromJson: the total follows from the stages. Entries of 3, 2, 0,
  // 0 and 1 give 6.
  j["TotalEnter"] = r.TotalEnter();
  return j;
}

// Returns the settings unchanged; it exists so that OrNull can handle `Config` like the other
// optional members.
Json::Value Write(const Json::Value& config) { return config; }

}  // namespace

void FromJson(const Json::Value& json, GameConfigReply& out) {
  ReadRecord(json, "LevelUp", out.LevelUp);
  ReadRecord(json, "Hero", out.Hero);
  ReadRecord(json, "Gift", out.Gift);
  Json::Read(json, "EnableExpert", out.EnableExpert);
  Json::Read(json, "ExpertVersion", out.ExpertVersion);
}

// The results of the reads are ignored: an unusable member costs only its own value, and the other
// members are still read.
void FromJson(const Json::Value& json, BattleMemory& out) {
  Json::Read(json, "Stage", out.Stage);
  Json::Read(json, "Souls", out.Souls);
  Json::Read(json, "BossHp", out.BossHp);
  Json::Read(json, "DodgeBonus", out.DodgeBonus);
  Json::Read(json, "SkillUsing", out.SkillUsing);
  Json::Read(json, "SkillCount", out.SkillCount);
  Json::Read(json, "Difficult", out.Difficult);
}

void FromJson(const Json::Value& json, BattlePrize& out) {
  Json::Read(json, "Souls", out.Souls);
  Json::Read(json, "Last", out.Last);
}

void FromJson(const Json::Value& json, SessionMemory& out) {
  ReadRecord(json, "Battle", out.Battle);
  ReadRecord(json, "Prize", out.Prize);
}

// The name occurs at two levels: the outer `Battle` is a SessionMemory, whose own `Battle` holds
// the entry values. The boss's hit points thus lie at Battle, Battle, BossHp.
void FromJson(const Json::Value& json, BattleEnterReply& out) { ReadRecord(json, "Battle", out.Battle); }

bool FromJson(const Json::Value& json, PlayerSave& out) {
  // `&=` evaluates its right side even after a failure, unlike `&&`, so every member is tried and
  // the log can name each bad one. One false stays false to the end. On false `out` may be partly
  // filled, and the caller must discard it.
  bool usable = true;
  usable &= ReadUsable(json, "Souls", out.Souls);
  usable &= ReadUsable(json, "Hp", out.Hp);
  usable &= ReadUsable(json, "Mp", out.Mp);
  usable &= ReadUsable(json, "Atk", out.Atk);
  usable &= ReadUsable(json, "Bonus", out.Bonus);
  usable &= ReadUsable(json, "SkillBullet", out.SkillBullet);
  usable &= ReadUsable(json, "SkillFreeze", out.SkillFreeze);
  usable &= ReadUsable(json, "SkillIncredible", out.SkillIncredible);
  usable &= ReadUsable(json, "SkillAssault", out.SkillAssault);
  usable &= ReadUsable(json, "SkillUsing", out.SkillUsing);
  usable &= ReadUsable(json, "BestTime", out.BestTime);
  usable &= ReadUsable(json, "BestStage", out.BestStage);
  usable &= ReadUsable(json, "MyDeath", out.MyDeath);
  usable &= ReadUsable(json, "CleanTime", out.CleanTime);
  usable &= ReadUsable(json, "OpenExpert", out.OpenExpert);
  usable &= ReadUsable(json, "RemoveAds", out.RemoveAds);
  usable &= ReadUsable(json, "ads_Souls", out.ads_Souls);
  return usable;
}

void FromJson(const Json::Value& json, StageRecords& out) {
  Json::Read(json, "DBID", out.DBID);
  Json::Read(json, "Date", out.Date);
  Json::Read(json, "Enter", out.Enter);
  Json::Read(json, "Lose", out.Lose);
  Json::Read(json, "Retry", out.Retry);
  Json::Read(json, "Win", out.Win);
}

void FromJson(const Json::Value& json, BattleRecords& out) {
  ReadRecord(json, "StageA", out.StageA);
  ReadRecord(json, "StageB", out.StageB);
  ReadRecord(json, "StageC", out.StageC);
  ReadRecord(json, "StageD", out.StageD);
  ReadRecord(json, "StageE", out.StageE);
  Json::Read(json, "WorldDeath", out.WorldDeath);
}

void FromJson(const Json::Value& json, PlayRecords& out) {
  Json::Read(json, "Enter", out.Enter);
  Json::Read(json, "Lose", out.Lose);
  Json::Read(json, "Retry", out.Retry);
  Json::Read(json, "Win", out.Win);
  Json::Read(json, "Fastest", out.Fastest);
}

void FromJson(const Json::Value& json, PlayerRecords& out) {
  ReadRecord(json, "StageA", out.StageA);
  ReadRecord(json, "StageB", out.StageB);
  ReadRecord(json, "StageC", out.StageC);
  ReadRecord(json, "StageD", out.StageD);
  ReadRecord(json, "StageE", out.StageE);
}

void FromJson(const Json::Value& json, UserLoadReply& out) {
  ReadRecord(json, "World", out.World);
  // The saved state replaces the player's progress and its cache as a whole, so a Save with a
  // member that cannot be read is no record at all: taken with that member at 0 it would wipe
  // the progress.
  if (const Json::Value* save = Json::Find(json, "Save"); save && save->is_object()) {
    // Read into a local first, so that a partly filled state never reaches `out.Save`.
    PlayerSave record;
    if (FromJson(*save, record)) out.Save = record;
    else Engine::Debug::LogWarning("Player record whose Save has unusable members: not taken");
  }
  ReadRecord(json, "Record", out.Record);
  // Kept whole, including keys the game does not know, so the cache holds the object as it was
  // received. PlayerData picks out and checks the settings it uses.
  if (const Json::Value* config = Json::Find(json, "Config"); config && config->is_object()) out.Config = *config;
}

Json::Value ToJson(const UserLoadReply& reply) {
  Json::Value j = Json::Value::object();
  j["World"] = OrNull(reply.World, &Write);
  j["Save"] = OrNull(reply.Save, &Write);
  j["Record"] = OrNull(reply.Record, &Write);
  j["Config"] = OrNull(reply.Config, &Write);
  return j;
}

}  // namespace Game
