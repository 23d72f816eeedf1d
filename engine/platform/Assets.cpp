#include "engine/platform/Assets.h"

namespace Engine {
namespace {

int unusedAssetUnloads = 0;
int audioClipUnloads = 0;

}  // namespace

void Assets::UnloadUnusedAssets() { ++unusedAssetUnloads; }
int Assets::UnloadUnusedAssetsCount() { return unusedAssetUnloads; }
void Assets::CountAudioClipUnload() { ++audioClipUnloads; }
int Assets::AudioClipUnloadCount() { return audioClipUnloads; }
void Assets::ResetCounters() { unusedAssetUnloads = audioClipUnloads = 0; }

}  // namespace Engine
