/*
 * Keeps one list per effect type of the components now enabled and folds them into a
 * ColorTransform on request. OnEnable and OnDisable maintain the lists, while FromScene and
 * ForCamera walk them afresh on each call, so a changed setting shows in the next transform built.
 * Apply then takes a colour through saturation, tone curve and Y, U, V offsets, in that order; fog
 * is only carried in the transform, not mixed in there.
 */
#include "engine/render/PostProcess.h"

#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

// Each T gets its own list, made on first use. It holds plain pointers and owns nothing, so a
// component has to leave it before it is destroyed.
template <class T>
std::vector<T*>& Live() {
  static std::vector<T*> list;
  return list;
}

template <class T>
void Add(T* c) {
  auto& l = Live<T>();
  // A second entry for the same filter would add its offsets twice in Gather.
  if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
}

template <class T>
void Remove(T* c) {
  std::erase(Live<T>(), c);
}

// Neutral tone mapping as a simple curve: black-in lifts the black point, black-out shifts the
// result, and the white level scales against its normal 5.3 (a higher level darkens).
float Tone(float x, const ToneMapperSettings& t) {
  if (t.tonemapper != ToneMapper::Neutral) return x;
  const ToneMapperSettings normal;
  // With default settings this leaves x as it is. A black-in 0.1 above normal turns 0.55 into 0.45
  // / 0.9 = 0.5; a white level of 10.6 then halves that to 0.25. The 0.01 floors keep the divisors
  // above zero.
  float in = (x - (t.neutralBlackIn - normal.neutralBlackIn)) / std::max(0.01f, 1.f - (t.neutralBlackIn - normal.neutralBlackIn));
  float level = normal.neutralWhiteLevel / std::max(0.01f, t.neutralWhiteLevel);
  return Mathf::Clamp01(in * level + (t.neutralBlackOut - normal.neutralBlackOut));
}

}  // namespace

void PostProcessBehaviour::OnEnable() { Add(this); }
void PostProcessBehaviour::OnDisable() { Remove(this); }
void CameraColorFilter::OnEnable() { Add(this); }
void CameraColorFilter::OnDisable() { Remove(this); }
void Fog2D::OnEnable() { Add(this); }
void Fog2D::OnDisable() { Remove(this); }

Color ColorTransform::Apply(Color c) const {
  // This shortcut also skips the clamping, so a colour outside 0..1 passes unchanged.
  if (IsIdentity()) return c;
  float r = c.r, g = c.g, b = c.b;
  // Saturation around the luma.
  float luma = 0.299f * r + 0.587f * g + 0.114f * b;
  r = luma + (r - luma) * saturation;
  g = luma + (g - luma) * saturation;
  b = luma + (b - luma) * saturation;
  r = Tone(r, tone);
  g = Tone(g, tone);
  b = Tone(b, tone);
  if (y != 0 || u != 0 || v != 0) {
    // To YUV, shifted, and back to RGB. A grey of 0.5 has U and V near 0, so y = 0.1 alone gives
    // about 0.6 in all three channels.
    float Y = 0.299f * r + 0.587f * g + 0.114f * b + y;
    float U = -0.14713f * r - 0.28886f * g + 0.436f * b + u;
    float V = 0.615f * r - 0.51499f * g - 0.10001f * b + v;
    r = Y + 1.13983f * V;
    g = Y - 0.39465f * U - 0.58060f * V;
    b = Y + 2.03211f * U;
  }
  return {Mathf::Clamp01(r), Mathf::Clamp01(g), Mathf::Clamp01(b), c.a};
}

bool ColorTransform::IsIdentity() const {
  // Fog is left out because Apply does not use it: a transform with fog alone still counts as
  // identity.
  return saturation == 1 && tone == ToneMapperSettings{} && y == 0 && u == 0 && v == 0;
}

namespace {

bool OnCamera(const Component* c) { return c->GetComponent<Camera>() != nullptr; }

// Folds the effects whose object passes `take` into t.
template <class Take>
void Gather(ColorTransform& t, Take take) {
  // The first match in enabling order wins. On ForCamera's second pass this overwrites the scene's
  // grading, whereas filters keep adding up and fog gives way only to a denser one.
  for (PostProcessBehaviour* p : Live<PostProcessBehaviour>()) {
    if (!take(p) || !p->profile || !p->profile->colorGrading.enabled) continue;
    const ColorGradingSettings& s = p->profile->colorGrading.settings;
    t.saturation = s.basic.saturation;
    t.tone = s.tonemapping;
    break;
  }
  for (CameraColorFilter* f : Live<CameraColorFilter>()) {
    if (!take(f)) continue;
    t.y += f->Y;
    t.u += f->U;
    t.v += f->V;
  }
  for (Fog2D* f : Live<Fog2D>()) {
    if (!take(f)) continue;
    float d = Mathf::Clamp01(f->density);
    if (d > t.fogDensity) {
      t.fogDensity = d;
      t.fogColor = f->color;
    }
  }
}

}  // namespace

ColorTransform ColorTransform::FromScene() {
  ColorTransform t;
  Gather(t, [](const Component* c) { return !OnCamera(c); });
  return t;
}

ColorTransform ColorTransform::ForCamera(const GameObject* cameraObject) {
  ColorTransform t = FromScene();
  // FromScene skips objects that have a Camera, so as long as cameraObject has one, no filter is
  // summed twice.
  Gather(t, [cameraObject](const Component* c) { return c->gameObject() == cameraObject; });
  return t;
}

}  // namespace Engine
