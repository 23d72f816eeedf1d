/*
 * Holds the session that the scenes share and prepares it for each battle. Awake registers the
 * instance and sets its starting values, and RefreshConfig swaps in balance tables from the
 * server. NextStage runs as a coroutine: it takes entry values from a usable server reply or from
 * LocalEntry, reloads the player record when online, and passes the values to Enter, which writes
 * the run state. Code that continues after a wait checks a handle first, because the component may
 * be gone by then.
 */
#include "services/state/GameData.h"

#include "foundation/Hooks.h"
#include "foundation/Saturating.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/state/ServerCalls.h"

namespace Game {

using Engine::Debug;

namespace {

/// Boss hit points of a battle entered without the server, for stages A to E.
constexpr std::array<int, 5> kLocalBossHp = {600, 700, 800, 700, 1200};
static_assert(kLocalBossHp.size() == kBattleCount, "a battle's local hit points: one per stage, named one by one");
/// Boss hit points of any other stage.
constexpr int kLocalBossHpOther = 30;

// Counts from stage A, so C (3) reads index 2 and gets 800, while S (index -1) and F (index 5)
// fall outside the table and get 30.
int LocalBossHp(BattleStage stage) {
  auto index = static_cast<std::int32_t>(stage) - static_cast<std::int32_t>(BattleStage::A);
  if (index < 0 || index >= static_cast<std::int32_t>(kLocalBossHp.size())) return kLocalBossHpOther;
  return kLocalBossHp[static_cast<size_t>(index)];
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

// ---- access ----------------------------------------------------------------------------------

GameData* GameData::Share() {
  if (GameData* share = _share.Get()) return share;
  Debug::Log("should not here");
  auto* made = Engine::GameObject::Create("GameData")->AddComponent<GameData>();
  // Awake normally has set _share by now; the new component is the fallback if it has not.
  return _share ? _share.Get() : made;
}

std::string GameData::Token() { return Share()->token; }

UserData GameData::User() { return Share()->user; }

std::string GameData::ServerUrl() {
  const GameData* share = Share();
  return share->apiSecret ? share->apiSecret->baseUrl : std::string();
}

bool GameData::IsUserExist() const { return user.IsExist(); }

bool GameData::HasLogin() const { return IsUserExist() && !token.empty(); }

// ---- creation --------------------------------------------------------------------------------

void GameData::Awake() {
  _share = this;
  if (!transform()->parent()) Engine::DontDestroyOnLoad(gameObject());
  log = SessionLog::Open();
  // Takes a copy, so settings changed later do not reach a session that already has its server
  // values.
  if (!apiSecret) apiSecret = Game::Settings::Get().server;
  token.clear();
  // player.hp is a level, not hit points: level 0 in the built-in table gives 3.
  currentHp = maxHp = heroSetting.HpAt(player.hp);
  maxMp = heroSetting.MpAt(player.mp);
  // The music and effect players below the session read the multipliers through these.
  Engine::Handle<GameData> self(this);
  // The hooks can outlive this component, so they hold a handle and answer 1 once it is gone.
  Hooks::BgmMultiple = [self] { return self ? self->BgmMultiple : 1.f; };
  Hooks::SfxMultiple = [self] { return self ? self->SfxMultiple : 1.f; };
}

// ---- server configuration ----------------------------------------------------------------------

std::shared_ptr<Wait> GameData::RefreshConfig() {
  // expiredConfig starts at 0, so the first call is never held back as fresh.
  if (Engine::Time::time() < expiredConfig) return nullptr;
  const auto& post = ServerCalls::Current().GameConfig;
  if (!post) return nullptr;
  Engine::Handle<GameData> self(this);
  return post([self](const GameConfigReply& reply) {
    if (GameData* data = self.Get()) data->ApplyConfig(reply);
  });
}

void GameData::ApplyConfig(const GameConfigReply& reply) {
  // Each table is optional in the reply; one that is absent leaves the current table in force.
  if (reply.LevelUp) level = *reply.LevelUp;
  if (reply.Hero) heroSetting = *reply.Hero;
  if (reply.Gift) giftSetting = *reply.Gift;
  // With VersionNumber 22, an ExpertVersion of 21 allows expert runs and 22 does not.
  ExpertEnabled = reply.EnableExpert && reply.ExpertVersion < VersionNumber;
  expiredConfig = Engine::Time::time() + expiredTime;
}

// ---- battle entry ----------------------------------------------------------------------------

Engine::Routine GameData::NextStage() {
  Engine::Handle<GameData> self(this);
  // Shared with the reply callback, so the slot stays valid even if this coroutine ends first. It
  // stays empty until a usable reply fills it.
  auto entry = std::make_shared<std::optional<SessionMemory>>();

  if (HasLogin()) {
    std::shared_ptr<Wait> wait;
    if (const auto& post = ServerCalls::Current().BattleEnter) {
      wait = post(nextStage, [entry](const BattleEnterReply& reply) {
        // Without both halves of the entry values the reply is of no use; nor is one that asks for
        // a stage without a battle or a boss beaten before the battle begins.
        if (!reply.Battle || !reply.Battle->Battle || !reply.Battle->Prize) {
          Debug::LogWarning("BattleEnter reply without its entry values: entering with the local ones");
        } else if (const BattleMemory& battle = *reply.Battle->Battle;
                   !IsBattle(static_cast<BattleStage>(battle.Stage)) || battle.BossHp <= 0) {
          Debug::LogWarning("BattleEnter reply with stage " + std::to_string(battle.Stage) + " and a boss of " +
                            std::to_string(battle.BossHp) + " hit points: entering with the local values");
        } else {
          *entry = *reply.Battle;
        }
      });
    }
    co_yield wait;
    if (!self) co_return;
  }

  // Covers every way to have no entry: no login, no call installed, a failed request or a rejected
  // reply.
  if (!*entry) *entry = LocalEntry();

  // Must come before Enter, which reads the player's levels and records.
  if (!Offline) {
    co_yield player.Ask();
    if (!self) co_return;
  }

  Enter(**entry);
}

SessionMemory GameData::LocalEntry() const {
  BattleMemory battle;
  battle.Stage = static_cast<int>(nextStage);
  battle.BossHp = LocalBossHp(nextStage);
  battle.Souls = 0;
  battle.DodgeBonus = 0;
  battle.Difficult = 0;
  battle.SkillUsing = static_cast<int>(usingSkill);
  BattlePrize prize;
  // Stage A opens a run with one skill charge; later stages carry over the charges and souls held
  // now.
  if (nextStage == BattleStage::A) {
    battle.SkillCount = 1;
  } else {
    battle.SkillCount = currentSkill;
    prize.Last = lastSouls;
  }
  return SessionMemory{battle, prize};
}

// Dereferences both halves unchecked, so the caller must supply them; NextStage does so for either
// source.
void GameData::Enter(const SessionMemory& entry) {
  const BattleMemory& battle = *entry.Battle;
  const BattlePrize& prize = *entry.Prize;

  nextStage = static_cast<BattleStage>(battle.Stage);
  // Once hasStage is set, the maxima stay put even if the reloaded player has new levels.
  if (!hasStage) {
    maxHp = heroSetting.HpAt(player.hp);
    maxMp = heroSetting.MpAt(player.mp);
    Debug::Log("HP Lv:" + std::to_string(player.hp) + ", Point:" + std::to_string(maxHp));
    Debug::Log("MP Lv:" + std::to_string(player.mp) + ", Point:" + std::to_string(maxMp));
  }
  bossHp = battle.BossHp;
  bossSouls = battle.Souls;
  dodgeLimit = battle.DodgeBonus;
  lastSouls = prize.Last;
  usingSkill = HeroSkillOrBulletTime(battle.SkillUsing);
  currentSkill = battle.SkillCount;
  // Local entries carry Difficult 0, so a battle entered without the server is not an expert one.
  ExpertMode = ExpertEnabled && battle.Difficult > 0;
  hasStage = true;

  // Seeds the count only while it is not above zero, so games counted since are not overwritten.
  if (countGame <= 0 && player.records) {
    countGame = Saturating::ToInt(player.records->TotalEnter());
    Debug::Log("countGame:" + std::to_string(countGame));
  }

  Debug::Log("Enter Next Battle:" + ToString(nextStage));
  Debug::Log("Boss Hp:" + std::to_string(bossHp));
  Debug::Log("Boss Souls:" + std::to_string(bossSouls));
  Debug::Log("Last Souls:" + std::to_string(lastSouls));
  Debug::Log("Dodge Limit:" + std::to_string(dodgeLimit));
  Debug::Log("Skill:" + ToString(usingSkill) + ", Count:" + std::to_string(currentSkill));
  Debug::Log(std::string("ExpertMode:") + BoolText(ExpertMode));
}

}  // namespace Game
