#pragma once
// The lose-screen template (the stage loader's prefabLose): the fallen hero with its glow, tears
// and speed lines in the world, and over them the lose interface (titles, Continue, No thanks,
// the souls kept, Bonus, Game over) and the wipe. The loader copies it, inactive, into the
// stage's lose object; the lose sequence shows it.

#include <memory>

#include "battle/ui/LoseCover.h"
#include "battle/ui/LoseResult.h"
#include "content/battle_ui/UiArt.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace Content::BattleUi {

struct LoseParts {
  Engine::GameObject* root = nullptr;
  Game::LoseCover* cover = nullptr;
  Engine::Button* continueButton = nullptr;
  Engine::Button* noThanks = nullptr;
  Engine::Button* bonus = nullptr;
  Engine::Button* gameOver = nullptr;
};

/// The template, inactive, under `parent`.
LoseParts BuildLoseScreen(Engine::Transform* parent = nullptr);

}  // namespace Content::BattleUi
