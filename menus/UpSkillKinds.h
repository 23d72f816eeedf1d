#pragma once
// The skill rows of the older power-up page by skill: each shows what its next level brings,
// from a table of five values ("3sec => 4sec", "2HP => 3HP").

#include <array>

#include "menus/UpSkill.h"

namespace Game {

/// A skill row with a table of five values and its unit.
class UpSkillTable : public UpSkill {
  ENGINE_ABSTRACT_COMPONENT(UpSkillTable)

 public:
  /// The base row, then the duration text of level `lv` (counted from 1; read within the table).
  void SetLevel(int lv) override;

 protected:
  virtual const std::array<int, 5>& Table() const = 0;
  virtual bool InHp() const { return false; }
};

class UpSkill_BulletTime : public UpSkillTable {
  ENGINE_COMPONENT(UpSkill_BulletTime)
  std::array<int, 5> lvSec = {5, 4, 3, 2, 1};

 protected:
  const std::array<int, 5>& Table() const override { return lvSec; }
};

class UpSkill_ChainLock : public UpSkillTable {
  ENGINE_COMPONENT(UpSkill_ChainLock)
  std::array<int, 5> lvSec = {3, 4, 5, 6, 7};

 protected:
  const std::array<int, 5>& Table() const override { return lvSec; }
};

class UpSkill_Incredible : public UpSkillTable {
  ENGINE_COMPONENT(UpSkill_Incredible)
  std::array<int, 5> lvSec = {3, 4, 5, 6, 7};

 protected:
  const std::array<int, 5>& Table() const override { return lvSec; }
};

class UpSkill_Assault : public UpSkillTable {
  ENGINE_COMPONENT(UpSkill_Assault)
  std::array<int, 5> lvSec = {3, 4, 5, 6, 7};

 protected:
  const std::array<int, 5>& Table() const override { return lvSec; }
};

class UpSkill_ExtraLife : public UpSkillTable {
  ENGINE_COMPONENT(UpSkill_ExtraLife)
  std::array<int, 5> lvHp = {1, 2, 3, 4, 5};

 protected:
  const std::array<int, 5>& Table() const override { return lvHp; }
  bool InHp() const override { return true; }
};

}  // namespace Game
