#include "services/state/BalanceTables.h"

namespace Game {

using Engine::Json;

const LevelSouls& LevelSouls::BuiltIn() {
  static const LevelSouls table;
  return table;
}

const HeroSetting& HeroSetting::BuiltIn() {
  static const HeroSetting table;
  return table;
}

const GiftSetting& GiftSetting::BuiltIn() {
  static const GiftSetting table;
  return table;
}

void FromJson(const Json::Value& json, LevelSouls& out) {
  Json::Read(json, "SoulHp", out.SoulHp);
  Json::Read(json, "SoulMp", out.SoulMp);
  Json::Read(json, "SoulAtk", out.SoulAtk);
  Json::Read(json, "SoulBonus", out.SoulBonus);
  Json::Read(json, "SoulSkill", out.SoulSkill);
  Json::Read(json, "MaxHp", out.MaxHp);
  Json::Read(json, "MaxMp", out.MaxMp);
  Json::Read(json, "MaxAtk", out.MaxAtk);
  Json::Read(json, "MaxBonus", out.MaxBonus);
  Json::Read(json, "MaxSkill", out.MaxSkill);
}

void FromJson(const Json::Value& json, HeroSetting& out) {
  Json::Read(json, "Hp", out.Hp);
  Json::Read(json, "Mp", out.Mp);
  Json::Read(json, "Atk", out.Atk);
  Json::Read(json, "SkillFreeze", out.SkillFreeze);
  Json::Read(json, "SkillSlow", out.SkillSlow);
  Json::Read(json, "SkillIncredible", out.SkillIncredible);
  Json::Read(json, "SkillAssault", out.SkillAssault);
}

void FromJson(const Json::Value& json, GiftSetting& out) {
  Json::Read(json, "FreeSouls", out.FreeSouls);
  Json::Read(json, "TimeSouls", out.TimeSouls);
  Json::Read(json, "SoulBonus", out.SoulBonus);
}

}  // namespace Game
