/*
 * Mirrors a render texture into a sprite: Init builds the texture and sprite, and Copy refreshes
 * the pixels while run is set.
 */
#include "foundation/TextureSprite.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

void TextureSprite::Init(Engine::RenderTexturePtr renderTexture) {
  if (!renderTexture) {
    Engine::Debug::LogWarning("TextureSprite on \"" + name() + "\" was given no render texture");
    return;
  }
  rt = std::move(renderTexture);
  texture = std::make_shared<Engine::Texture2D>(rt->width(), rt->height());
  rect = {0, 0, static_cast<float>(rt->width()), static_cast<float>(rt->height())};
  sprite = Engine::Sprite::Create(texture, rect, pivot, pixelsPerUnit);
  if (auto* renderer = GetComponent<Engine::SpriteRenderer>()) renderer->sprite = sprite;
  StartCoroutine(Copy());
}

Engine::Routine TextureSprite::Copy() {
  run = true;
  while (run) {
    // The picture is complete only at the end of the frame; reading sooner could copy it half
    // drawn.
    co_yield Engine::WaitForEndOfFrame{};
    // Tested again because run may have been cleared during the wait.
    if (!run || !rt || !texture) break;
    texture->ReadPixels(*rt, rect, 0, 0);
    texture->Apply();
  }
}
