#pragma once
// What the server's replies carry for the session state: the configuration ("GameConfig"), the
// entry values of a battle ("BattleEnter") and the player record ("UserLoad").
//
// These are the members of each reply besides `Result` and `UTC`; an endpoint's reply type is the
// common reply base plus one of these. JSON members keep the field names as keys. Reading never
// fails: absent members keep their defaults, a nested record that is absent or not an object
// stays absent, and a member of an unusable type keeps its default with a warning. The player's
// saved state is the exception: a `Save` with an unusable member stays absent as a whole.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Json.h"
#include "foundation/Saturating.h"
#include "services/state/BalanceTables.h"
#include "services/state/BattleStage.h"

namespace Game {

// ---- "GameConfig" ----------------------------------------------------------------------------

struct GameConfigReply {
  std::optional<LevelSouls> LevelUp;
  std::optional<HeroSetting> Hero;
  std::optional<GiftSetting> Gift;
  bool EnableExpert = false;
  /// The client version from which expert runs are closed again; older servers do not send it.
  int ExpertVersion = 1;
};

// ---- "BattleEnter" ---------------------------------------------------------------------------

/// The entry values of one battle.
struct BattleMemory {
  int Stage = 0;
  int Souls = 0;  ///< souls that the boss releases
  int BossHp = 0;
  int DodgeBonus = 0;  ///< ceiling of the run's dodge souls
  int SkillUsing = 0;
  int SkillCount = 0;
  int Difficult = 0;  ///< above 0 for an expert battle
};

/// The run's souls so far.
struct BattlePrize {
  int Souls = 0;
  int Last = 0;
};

struct SessionMemory {
  std::optional<BattleMemory> Battle;
  std::optional<BattlePrize> Prize;
};

struct BattleEnterReply {
  std::optional<SessionMemory> Battle;
};

// ---- "UserLoad" ------------------------------------------------------------------------------

/// The player's saved state.
struct PlayerSave {
  std::int32_t Souls = 0;
  std::int32_t Hp = 0;
  std::int32_t Mp = 0;
  std::int32_t Atk = 0;
  std::int32_t Bonus = 0;
  std::int32_t SkillBullet = 0;
  std::int32_t SkillFreeze = 0;
  std::int32_t SkillIncredible = 0;
  std::int32_t SkillAssault = 0;
  std::int32_t SkillUsing = 0;
  std::int64_t BestTime = 0;
  std::int32_t BestStage = 0;
  std::int32_t MyDeath = 0;
  std::int32_t CleanTime = 0;
  bool OpenExpert = false;
  bool RemoveAds = false;
  std::int64_t ads_Souls = 0;  ///< Unix second from which the free-souls advert is offered again
};

/// The whole world's statistics of one stage.
struct StageRecords {
  std::int64_t DBID = 0;
  std::string Date;  ///< date-time text as the server sends it
  std::int64_t Enter = 0;
  std::int64_t Lose = 0;
  std::int64_t Retry = 0;
  std::int64_t Win = 0;
};

// The server's statistics name the stages one by one, as members of its records.
static_assert(kBattleCount == 5, "the statistics records hold stages A to E by name");

/// The whole world's statistics.
struct BattleRecords {
  std::optional<StageRecords> StageA;
  std::optional<StageRecords> StageB;
  std::optional<StageRecords> StageC;
  std::optional<StageRecords> StageD;
  std::optional<StageRecords> StageE;
  std::int64_t WorldDeath = 0;
};

/// The player's statistics of one stage.
struct PlayRecords {
  /// Text of the largest duration: a stage never won has no fastest time.
  static constexpr const char* kNoTime = "10675199.02:48:05.4775807";

  std::int64_t Enter = 0;
  std::int64_t Lose = 0;
  std::int64_t Retry = 0;
  std::int64_t Win = 0;
  std::string Fastest = kNoTime;  ///< duration text as the server sends it
};

/// The player's statistics per stage.
struct PlayerRecords {
  PlayRecords StageA;
  PlayRecords StageB;
  PlayRecords StageC;
  PlayRecords StageD;
  PlayRecords StageE;

  /// Battles entered over the five stages; the sum stops at the ends of its range.
  std::int64_t TotalEnter() const {
    std::int64_t sum = 0;
    for (const PlayRecords* stage : {&StageA, &StageB, &StageC, &StageD, &StageE})
      sum = Saturating::Add64(sum, stage->Enter);
    return sum;
  }
};

/// The player record.
struct UserLoadReply {
  std::optional<BattleRecords> World;
  std::optional<PlayerSave> Save;
  std::optional<PlayerRecords> Record;
  /// The settings last sent with "UserConfig", as the server keeps them (a free JSON object).
  std::optional<Engine::Json::Value> Config;
};

// ---- JSON ------------------------------------------------------------------------------------

/// Reads the members of `json` into `out` (see the top of this file).
void FromJson(const Engine::Json::Value& json, GameConfigReply& out);
void FromJson(const Engine::Json::Value& json, BattleMemory& out);
void FromJson(const Engine::Json::Value& json, BattlePrize& out);
void FromJson(const Engine::Json::Value& json, SessionMemory& out);
void FromJson(const Engine::Json::Value& json, BattleEnterReply& out);
/// False when a member that is present is null, of the wrong type or out of its field's range:
/// such a saved state is not used (UserLoadReply leaves its `Save` absent).
bool FromJson(const Engine::Json::Value& json, PlayerSave& out);
void FromJson(const Engine::Json::Value& json, StageRecords& out);
void FromJson(const Engine::Json::Value& json, BattleRecords& out);
void FromJson(const Engine::Json::Value& json, PlayRecords& out);
void FromJson(const Engine::Json::Value& json, PlayerRecords& out);
void FromJson(const Engine::Json::Value& json, UserLoadReply& out);

/// The player record as a JSON object, members in declaration order, absent records as null and
/// the computed `TotalEnter` of `Record` included: the form the save cache keeps.
Engine::Json::Value ToJson(const UserLoadReply& reply);

}  // namespace Game
