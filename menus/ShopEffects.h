#pragma once
// What each item of the between-stage shop does to the run. The server answers a purchase with
// an effect id (the category letter and the offer's key, "A4"); offline the shop builds the same
// id itself. Every effect changes only the run state in GameData.

#include <string_view>

namespace Game {
class GameData;
}

namespace Game::Menu {

/// Applies the effect `id` to the run in `data`; false (and nothing changed) for an id that has no
/// effect ("A3", "B5" and anything unknown).
bool ApplyShopEffect(GameData& data, std::string_view id);

}  // namespace Game::Menu
