#pragma once
// The game server's sixteen endpoints.

#include "services/net/BattleBuy.h"
#include "services/net/BattleContinue.h"
#include "services/net/BattleEnter.h"
#include "services/net/BattleLose.h"
#include "services/net/BattlePrize.h"
#include "services/net/BattleShop.h"
#include "services/net/BattleWin.h"
#include "services/net/GameConfig.h"
#include "services/net/GameGift.h"
#include "services/net/UserConfig.h"
#include "services/net/UserCreate.h"
#include "services/net/UserLevelUp.h"
#include "services/net/UserLoad.h"
#include "services/net/UserLog.h"
#include "services/net/UserLogin.h"
#include "services/net/UserSkillSelect.h"
