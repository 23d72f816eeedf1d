#pragma once
// The session: one component that lives from the boot scene to the end of the process and holds
// what more than one scene needs: account and session token, offline flag, the server's balance
// tables, the player record, the state of the current run and the values that the next battle is
// entered with. Everything reaches it through Share().

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/Wait.h"
#include "services/state/ApiSecret.h"
#include "services/state/BalanceTables.h"
#include "services/state/BattleStage.h"
#include "services/state/HeroSkill.h"
#include "services/state/PlayerData.h"
#include "services/state/ReplyRecords.h"
#include "services/state/SessionLog.h"
#include "services/state/UserData.h"

namespace Game {

class GameData : public Engine::Component {
  ENGINE_COMPONENT(GameData)

  /// The client's version; logged at login and compared with the server's `ExpertVersion`.
  static constexpr int VersionNumber = 22;

  // ---- access ----

  /// The instance. Before the boot scene made one this logs "should not here" and makes an object
  /// "GameData" with a fresh instance (its creation step runs at once). Never null.
  static GameData* Share();
  static std::string Token();
  static UserData User();
  /// The server base address, or empty when no server settings are in place.
  static std::string ServerUrl();

  /// An account with both credentials is known.
  bool IsUserExist() const;
  /// An account is known and the session has a token.
  bool HasLogin() const;

  // ---- server configuration and battle entry ----

  /// Fetches the server's balance tables unless the last fetch is still fresh (`expiredTime`
  /// seconds of game time). Answers the request's wait, or null when nothing was asked (yielding
  /// null resumes next frame). A failed request leaves everything as it was, so the next call asks
  /// again.
  std::shared_ptr<Wait> RefreshConfig();

  /// Prepares the entry values of the next battle: asks the server ("BattleEnter") when logged
  /// in, else (or when that fails) uses the built-in values; reloads the player record when
  /// online; then writes the run state and logs it. Run it to its end before loading the battle.
  Engine::Routine NextStage();

  /// Creation step: becomes the instance (kept across scene loads), opens the session log once per
  /// process, fills in missing settings, clears the token and sets hit points and mana from the
  /// player's levels.
  void Awake() override;

  // ---- session ----
  std::optional<ApiSecret> apiSecret;  ///< server address and codes; the game's settings when missing
  std::string token;                   ///< session token; sent with every request; never logged
  UserData user;
  bool FirstGame = false;   ///< an account was made in this session (the title shows the tutorial once)
  /// "user.dat" exists but could not be read: this session plays offline and neither makes an
  /// account nor touches the file.
  bool accountUnreadable = false;
  float expiredTime = 30;   ///< seconds of game time a fetched configuration stays fresh
  float expiredConfig = 0;  ///< game time at which the configuration becomes stale
  float BgmMultiple = 1;    ///< music volume multiplier
  float SfxMultiple = 1;    ///< effect volume multiplier
  PlayerData player;
  LevelSouls level;
  HeroSetting heroSetting;
  GiftSetting giftSetting;
  bool Offline = true;
  bool ExpertEnabled = false;  ///< the server allows expert runs
  bool ExpertMode = false;     ///< the current run is an expert run

  // ---- run: shop purchases (reset at run start) ----
  bool buyRevive = false;
  bool buyGolden = false;
  bool buySoulUp = false;
  bool buyFastMp = false;
  bool buyDodges = false;

  // ---- run ----
  int stamina = 3;  ///< not used
  int countGame = 0;  ///< games started; seeded from the player's records
  BattleStage nextStage = BattleStage::A;
  int battleFinish = 0;  ///< number of the stage most recently won
  int maxHp = 3;
  int maxMp = 3;
  int currentHp = 0;     ///< hit points carried from battle to battle; set at creation
  int currentSkill = 0;  ///< charges left of the chosen skill
  HeroSkill usingSkill = HeroSkill::BulletTime;
  bool reviveSkill = true;  ///< the extra life is held

  // ---- next battle and results ----
  int bossHp = 1000;
  int bossDamaged = 0;  ///< not used
  int bossSouls = 0;    ///< souls the next boss releases; taken by the boss
  int bonusSouls = 0;   ///< dodge souls of the whole session
  int lastSouls = 0;    ///< souls gathered in the run so far, as the server reports them
  int lastDodge = 0;
  int battleSoulsGot = 0;
  int battleContinue = 0;  ///< revives used in the run

  // ---- tuning of dodges, invulnerability and mana ----
  bool HasDodgeBonus = false;
  int dodgeMin = 3;      ///< smallest dodge bonus (inclusive)
  int dodgeMax = 10;     ///< upper bound of the dodge bonus (exclusive)
  int dodgeLimit = 100;  ///< ceiling of bonusSouls
  float dodgeTime = 0.5f;
  float incredible = 1;
  float incredibleExtra = 1;
  float mpRest = 3;
  float mpRestore = 0.5f;
  float mpRestoreExtra = 1;
  std::array<int, 4> attackDamage = {10, 10, 10, 20};  ///< not read

  std::shared_ptr<SessionLog::Writer> log;  ///< the writer on "Log.txt"
  bool hasStage = false;  ///< the entry values of the next battle are in place

 private:
  void ApplyConfig(const GameConfigReply& reply);
  /// The entry values used when the server gave none.
  SessionMemory LocalEntry() const;
  void Enter(const SessionMemory& entry);

  static inline Engine::Handle<GameData> _share;
};

}  // namespace Game
