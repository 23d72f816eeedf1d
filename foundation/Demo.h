#pragma once
// A full-screen distortion steered by the pointer: holding the secondary button moves its centre.
// It bends the frame radially around the centre and darkens it beyond a range. On a platform
// without full-screen image effects (headless) it switches itself off at start.

#include "engine/core/GameObject.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

class Demo : public Engine::ImageEffect {
  ENGINE_COMPONENT(Demo)

  /// Switches off without image effects; otherwise centres the effect, looks up its property ids
  /// and puts up the effect's caption.
  void Start() override;
  /// The secondary button going down starts tracing, going up stops it; while held and tracing,
  /// the centre follows the pointer (as a share of the screen).
  void Update() override;
  /// Sets "_Center", "_DarkRange" and "_Distortion" on the material and draws the frame through it.
  void OnRenderImage(const Engine::ScreenImage& source, Engine::ScreenImage& destination) override;
  /// The caption shows while the effect is on.
  void OnEnable() override;
  void OnDisable() override;

  /// The caption's text.
  static constexpr const char* kTitle = "Distortion";

  Engine::MaterialPtr m_Mat;
  float m_DarkRange = 0.1f;
  float m_Distortion = -2;
  float m_MouseX = 0;
  float m_MouseY = 0;
  bool m_TraceMouse = false;
  int m_ID_Center = 0;
  int m_ID_DarkRange = 0;
  int m_ID_Distortion = 0;

 private:
  void ShowCaption();
  Engine::Handle<Engine::GameObject> caption_;
};
