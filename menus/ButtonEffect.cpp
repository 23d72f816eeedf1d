/*
 * Moves a time cursor along a curve and hands each changed value to the derived kind through Set.
 * The pointer handlers only steer; Update does the moving.
 */
#include "menus/ButtonEffect.h"

#include <cmath>

namespace Game {

float ButtonEffect::Raise(float c, float power) {
  if (c == 0) return 0;
  float v = std::pow(c, power);
  return std::isnan(v) ? 0.f : v;
}

void ButtonEffect::Start() {
  isPress = false;
  t = 0;
  dir = 0;
  const auto& keys = curve.keys();
  s = keys.empty() ? 0 : keys.front().time;
  e = keys.empty() ? 0 : keys.back().time;
  MarkOriginal();
  Set(0);
}

void ButtonEffect::Update() {
  if (curve.length() > 0) {
    sec = Engine::Mathf::Clamp(sec + Engine::Time::deltaTime() * dir, s, e);
    t = curve.Evaluate(sec);
  }
  if (t != last) {
    Set(t);
    last = t;
  }
  // A quick tap still plays to the end: release only clears isPress, and the turn back waits here.
  if (!isPress && sec >= e) dir = -1;
}

void ButtonEffect::OnPointerDown(Engine::PointerEventData&) {
  sec = 0;
  dir = 1;
  isPress = true;
}

void ButtonEffect::OnPointerUp(Engine::PointerEventData&) { isPress = false; }

void ButtonEffect::OnPointerExit(Engine::PointerEventData&) {
  dir = -1;
  isPress = false;
}

}  // namespace Game
