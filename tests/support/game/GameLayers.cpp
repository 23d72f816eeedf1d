// Linked into every test program of the game (not the engine's): the game's object layers are
// named before the first test, as the executable names them at its start.
#include <gtest/gtest.h>

#include "battle/Layers.h"

namespace {

class GameLayers final : public ::testing::Environment {
 public:
  void SetUp() override { Game::DefineLayers(); }
};

[[maybe_unused]] const ::testing::Environment* const kGameLayers =
    ::testing::AddGlobalTestEnvironment(new GameLayers);

}  // namespace
