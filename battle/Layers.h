#pragma once
// The game's object layers, handed to the engine once at start.

namespace Game {

/// Names the game's object layers for the engine: 8 "Logic" (what a tap can hit: boss boxes,
/// hittable objects), 9 "Floor" (the ground a tap teleports to; roles are kept on it), 10 "Walls"
/// (arena walls that end dashes), 11 "Effects", 12 "Hero", 13 "Boss". Call it before anything
/// looks a layer up: the battle keeps masks it built once. The executable and the game's test
/// programs call it first thing.
void DefineLayers();

}  // namespace Game
