/*
 * Fills a still screen from two sources: a tilted box sprite seen by the main camera, and a line
 * of text on a separate UI canvas.
 */
#include "content/Content.h"

#include "content/MainCamera.h"
#include "content/battle_ui/UiArt.h"
#include "engine/core/Core.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Content {

void BuildBootPlaceholder() {
  using namespace Engine;
  MainCamera({0.08f, 0.09f, 0.16f, 1});

  auto* box = GameObject::Create("Logo")->AddComponent<SpriteRenderer>();
  box->sprite = Sprite::Box("Logo", {3, 3}, {0.93f, 0.42f, 0.18f, 1}, "BOSS RUSH");
  box->transform()->SetLocalRotation(8);

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* label = GameObject::Create("Connect", canvas->transform());
  BattleUi::TextOn(label, "Connecting", 64);
  RectTransform* rect = RectTransform::Of(label);
  // Both anchors are the same point, so the size delta below is the label's whole size, 600 by
  // 100.
  rect->SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
  rect->SetSizeDelta({600, 100});
}

}  // namespace Content
