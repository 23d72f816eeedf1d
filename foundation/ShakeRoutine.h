#pragma once
// Jitters one transform around its local position for a while, then puts it back exactly.

#include "engine/core/GameObject.h"

class ShakeRoutine : public Engine::CustomYieldInstruction {
 public:
  ShakeRoutine(Engine::Transform* trans, float duration, float power, float every);
  bool KeepWaiting() override;

  Engine::Handle<Engine::Transform> trans;
  float duration = 1;
  float power = 1;
  float every = 0.1f;
  bool circle = true;
  bool axisZ = true;
  Engine::Vec3 original;
  float timer = 0;
  float next = 0;
};
