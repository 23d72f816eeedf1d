#pragma once
// A full-screen distortion steered by the pointer: holding the secondary button moves its centre.
// Our renderer draws no full-screen image effects, so the effect switches itself off at start,
// as it does on any platform without them.

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

class Demo : public Engine::Component {
  ENGINE_COMPONENT(Demo)

  /// Switches off without image effects; centres the effect and looks up its property ids.
  void Start() override;
  /// The secondary button going down starts tracing, going up stops it; while held and tracing,
  /// the centre follows the pointer (as a share of the screen).
  void Update() override;

  Engine::MaterialPtr m_Mat;
  float m_DarkRange = 0.1f;
  float m_Distortion = -2;
  float m_MouseX = 0;
  float m_MouseY = 0;
  bool m_TraceMouse = false;
  int m_ID_Center = 0;
  int m_ID_DarkRange = 0;
  int m_ID_Distortion = 0;
};
