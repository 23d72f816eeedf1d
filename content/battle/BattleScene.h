#pragma once
// The battle scene: the hub with its music and effect players, the camera rig, the HUD, the
// templates that every battle shares (the hero, the soul pickup, the lose screen) and the stage
// loader with the template of the stage GameData names. One scene serves every stage: the scene
// is built for the stage that is next, and the loader copies that stage's template.

namespace Game {
class Control;
}

namespace Content {

/// The sorting layers of a battle, back to front.
void DefineBattleLayers();

/// Builds the battle scene's objects in the active scene, for GameData's next stage.
void BuildBattleScene();

/// The hub with its players and camera rig, and the scene's inactive "Templates" holder with the
/// hero ("Hero") and the soul pickup ("Soul", the hub's prefabGetSoul); no HUD, no stage. Tests
/// and benchmarks put their own arena around it.
Game::Control* BuildBattleHub();

}  // namespace Content
