/*
 * Copies the material before assigning it back, so `mat` and the image hold the same private
 * instance.
 */
#include "battle/ui/CaveLight.h"

#include "engine/ui/Image.h"

namespace Game::UI {

void CaveLight::Awake() {
  Engine::Image* i = img.Get();
  if (!i) return;
  mat = Engine::Material::Copy(i->material);
  i->material = mat;
}

}  // namespace Game::UI
