/*
 * Guards the shared pip fade with `show`, which flips when a fade starts, not when it ends. A
 * Revive during the fade-out is therefore accepted and replaces it.
 */
#include "battle/ui/MpImage.h"

#include "battle/ui/PipFade.h"
#include "engine/ui/Image.h"

namespace Game::UI {

void MpImage::Lost() {
  if (!show) return;
  PipFade::To(this, coFade, image.Get(), 0, fadeTime);
  show = false;
}

void MpImage::Revive() {
  if (show) return;
  PipFade::LightUnlit(this, coFade, image.Get());
  PipFade::To(this, coFade, image.Get(), 1, fadeTime);
  show = true;
}

float MpImage::Alpha() const { return PipFade::Alpha(image.Get()); }

}  // namespace Game::UI
