/*
 * Hands the engine all the layer numbers and names in one call.
 */
#include "battle/Layers.h"

#include "engine/physics/LayerMask.h"

namespace Game {

void DefineLayers() {
  Engine::LayerMask::Define({{8, "Logic"}, {9, "Floor"}, {10, "Walls"}, {11, "Effects"}, {12, "Hero"}, {13, "Boss"}});
}

}  // namespace Game
