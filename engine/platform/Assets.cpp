/*
 * Keeps one process-wide tally: an unload request adds one, the getter reads it.
 */
#include "engine/platform/Assets.h"

namespace Engine {
namespace {

int unusedAssetUnloads = 0;

}  // namespace

void Assets::UnloadUnusedAssets() { ++unusedAssetUnloads; }
int Assets::UnloadUnusedAssetsCount() { return unusedAssetUnloads; }

}  // namespace Engine
