/*
 * Passes each change to PipFade with the same `coFade`, so a new fade replaces the one still
 * running.
 */
#include "battle/ui/HpImage.h"

#include "battle/ui/PipFade.h"
#include "engine/ui/Image.h"

namespace Game::UI {

void HpImage::Lost() { PipFade::To(this, coFade, image.Get(), 0, fadeTime); }

void HpImage::Revive() {
  // This comes first because the fade below starts from the alpha it finds, which is 0 for a newly
  // lit pip.
  PipFade::LightUnlit(this, coFade, image.Get());
  PipFade::To(this, coFade, image.Get(), 1, fadeTime);
}

void HpImage::SetAlpha(float alpha) { PipFade::Set(this, coFade, image.Get(), alpha); }

float HpImage::Alpha() const { return PipFade::Alpha(image.Get()); }

}  // namespace Game::UI
