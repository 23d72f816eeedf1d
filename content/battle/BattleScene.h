#pragma once
// The battle scene: the hub with its music and effect players, the camera rig, the templates
// that every battle shares (the hero and the soul pickup) and the stage loader. The stage's
// template (scenery, floor, stage object, walk-in) and the HUD come from their own builders.

namespace Game {
class Control;
}

namespace Content {

/// Where the battle scene is registered.
inline constexpr const char* kBattleScenePath = "All Game/Scene/Battle";

/// The sorting layers of a battle, back to front.
void DefineBattleLayers();

/// Builds the battle scene's objects in the active scene.
void BuildBattleScene();

/// Registers BuildBattleScene at kBattleScenePath.
void RegisterBattleScene();

/// The hub with its players and camera rig, and the scene's inactive "Templates" holder with the
/// hero ("Hero") and the soul pickup ("Soul", the hub's prefabGetSoul).
Game::Control* BuildBattleHub();

}  // namespace Content
