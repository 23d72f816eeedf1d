#pragma once
// Shows what a render texture holds as a sprite: the texture's pixels are copied into a readable
// texture at the end of every frame, for as long as `run` stays set.

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class TextureSprite : public Engine::Component {
  ENGINE_COMPONENT(TextureSprite)

  /// Makes a texture of the render texture's size and a sprite on it (with `pivot` and
  /// `pixelsPerUnit`), shows it on the object's sprite renderer and starts copying.
  void Init(Engine::RenderTexturePtr renderTexture);

  Engine::RenderTexturePtr rt;
  Engine::Texture2DPtr texture;
  Engine::Rect rect;
  Engine::Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  Engine::SpritePtr sprite;
  bool run = false;

 private:
  Engine::Routine Copy();
};
