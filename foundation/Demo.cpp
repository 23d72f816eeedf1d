/*
 * Runs each rendered frame through a distortion material whose centre can be dragged with the
 * mouse. Start prepares the property ids, the material and a caption; Update stores the centre as
 * shares of the screen, and OnRenderImage hands it to the material with the two strength values.
 * The caption is switched on and off together with the effect.
 */
#include "foundation/Demo.h"

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using Engine::Input;

void Demo::Start() {
  if (!Engine::ImageEffects::Supported()) {
    SetEnabled(false);
    return;
  }
  m_MouseX = 0.5f;
  m_MouseY = 0.5f;
  m_ID_Center = Engine::Shader::PropertyToID("_Center");
  m_ID_DarkRange = Engine::Shader::PropertyToID("_DarkRange");
  m_ID_Distortion = Engine::Shader::PropertyToID("_Distortion");
  if (!m_Mat) m_Mat = std::make_shared<Engine::Material>("Distortion");
  ShowCaption();
}

void Demo::Update() {
  if (Input::GetMouseButtonDown(1)) m_TraceMouse = true;
  if (Input::GetMouseButtonUp(1)) m_TraceMouse = false;
  // The flag alone is not enough: a release that happens while the component is disabled is not
  // seen by Update, so the button must also be down now.
  if (!Input::GetMouseButton(1) || !m_TraceMouse) return;
  Engine::Vec2 p = Input::mousePosition();
  // Dividing by the screen size keeps the centre independent of resolution: x = 270 on a screen
  // 1080 wide gives 0.25.
  m_MouseX = p.x / static_cast<float>(Input::screenWidth());
  m_MouseY = p.y / static_cast<float>(Input::screenHeight());
}

void Demo::OnRenderImage(const Engine::ScreenImage& source, Engine::ScreenImage& destination) {
  if (!m_Mat) m_Mat = std::make_shared<Engine::Material>("Distortion");
  m_Mat->SetVector(m_ID_Center, {m_MouseX, m_MouseY, 0, 0});
  m_Mat->SetFloat(m_ID_DarkRange, m_DarkRange);
  m_Mat->SetFloat(m_ID_Distortion, m_Distortion);
  Engine::ImageEffects::Blit(source, destination, m_Mat.get());
}

void Demo::OnEnable() {
  ImageEffect::OnEnable();
  // The first enabling can come before Start has made the caption, so the handle may still be
  // empty.
  if (caption_) caption_->SetActive(true);
}

void Demo::OnDisable() {
  ImageEffect::OnDisable();
  if (caption_) caption_->SetActive(false);
}

void Demo::ShowCaption() {
  using namespace Engine;
  // A small box in the screen's top-left corner, 10 pixels in, saying which effect is on.
  GameObject* root = GameObject::Create("Demo Caption", transform());
  caption_ = root;
  auto* canvas = root->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  canvas->sortingOrder = 1000;
  GameObject* box = GameObject::Create("Box", root->transform());
  RectTransform* rect = RectTransform::Of(box);
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetSizeDelta({160, 25});
  // The centre lands at (90, -22.5) from the top-left corner, so the 160 by 25 box spans 10 to 170
  // across and 10 to 35 down.
  rect->SetAnchoredPosition({10 + 80, -(10 + 12.5f)});  // its centre, so the title centres in it
  auto* image = box->AddComponent<Image>();
  image->color = {0.08f, 0.08f, 0.1f, 0.75f};
  // Neither the box nor its title is a raycast target, so the caption does not take pointer input
  // from the interface beneath it.
  image->raycastTarget = false;
  GameObject* label = GameObject::Create("Title", box->transform());
  RectTransform* labelRect = RectTransform::Of(label);
  // Anchors on opposite corners with a zero size delta stretch the label over the whole box.
  labelRect->SetAnchors({0, 0}, {1, 1});
  labelRect->SetSizeDelta({0, 0});
  auto* text = label->AddComponent<Text>();
  text->text = kTitle;
  text->fontSize = 18;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::White();
  text->raycastTarget = false;
}
