/*
 * Spreads one alpha value over the graphics below an object. ReBinding fills the list of
 * AlphaObjects, and Set pushes a value into them and records it in last. Update compares alpha
 * with last, so outside writes reach the graphics through the same Set. A fade is a routine that
 * calls Set each frame.
 */
#include "foundation/AlphaGroup.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "foundation/Extensions.h"

using Engine::Time;
using Engine::Transform;

void AlphaGroup::Awake() {
  // Binding applies alpha to each graphic itself, so last starts equal to it and the Set in Start
  // returns early unless alpha has changed or lies outside 0..1.
  last = alpha;
  if (autoBind) ReBinding();
}

void AlphaGroup::Start() {
  Set(alpha);
  SetEnabled(!once);
}

void AlphaGroup::Update() {
  if (alpha != last) Set(alpha);
}

void AlphaGroup::ReBinding() {
  objects.clear();
  auto children = transform()->children();  // binding adds components, never children
  for (Transform* child : children) Bind(child);
  count = static_cast<int>(objects.size());
}

void AlphaGroup::Bind(Transform* t) {
  if (auto* sprite = t->GetComponent<Engine::SpriteRenderer>()) {
    AlphaObject* obj = Extensions::GetOrAdd<AlphaObject>(t->gameObject());
    obj->sprite = sprite;
    objects.emplace_back(obj);
    obj->Set(alpha);
  }
  if (auto* graphic = t->GetComponent<Engine::Graphic>()) {
    AlphaObject* obj = Extensions::GetOrAdd<AlphaObject>(t->gameObject());
    obj->ui = graphic;
    objects.emplace_back(obj);
    obj->Set(alpha);
  }
  if (t->GetComponent<AlphaGroup>()) return;  // that group owns everything below it
  for (Transform* child : t->children())
    if (includeInactive || child->gameObject()->activeInHierarchy()) Bind(child);
}

void AlphaGroup::Set(float a) {
  a = Engine::Mathf::Clamp01(a);
  if (a == last) return;
  alpha = a;
  if (count > 0)
    for (auto& obj : objects)
      if (AlphaObject* o = obj.Get()) o->Set(alpha);
  last = alpha;
}

void AlphaGroup::FadeTo(float a, float b, float duration) {
  // Two fades running at once would overwrite each other's value every frame.
  if (co) StopCoroutine(co);
  co = {};
  // A fade of no length needs no routine: it also holds while the group's object is being
  // switched off (the hero's blink makes it solid from OnDisable).
  if (duration <= 0) {
    Set(b);
    return;
  }
  co = StartCoroutine(Fade(a, b, duration));
}

Engine::Routine AlphaGroup::Fade(float a, float b, float duration) {
  float s = Time::time();
  float e = s + duration;
  while (true) {
    // The end is tested before interpolating, so the fade finishes on exactly b. Fading 1 to 0
    // over 0.5 seconds gives 0.6 after 0.2 seconds.
    if (Time::time() >= e) {
      Set(b);
      co = {};
      co_return;
    }
    Set(Engine::Mathf::Lerp(a, b, (Time::time() - s) / (e - s)));
    co_yield Engine::WaitForEndOfFrame{};
  }
}
