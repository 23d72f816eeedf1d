/*
 * Keeps the registered canvases, walks their graphics back to front and turns pointer button 0
 * into handler calls. Drawing and Raycast share Walk, so hits follow the same order, groups and
 * masks as the picture. OnInput passes a frame's button changes or movement to Press, Release and
 * Track, which share the pressed object, the press position and the exited flag. Release and Track
 * do nothing until Press has run.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::detail {
namespace {

// The engine marks its interface classes, so these walks look at each component without a cast.
void ApplyGroups(CanvasGroup::Effect& e, const GameObject* go) {
  // Works downwards: e arrives with what the ancestors add up to, so a group that ignores its
  // parents resets it first. An inherited alpha of 0.5 and a group alpha of 0.5 give 0.25, or 0.5
  // when the parents are ignored.
  for (const auto& c : go->components()) {
    if (!(c->engineRoles() & kRoleCanvasGroup) || !c->isActiveAndEnabled()) continue;
    const auto* g = static_cast<const CanvasGroup*>(c.get());
    if (g->ignoreParentGroups) e = {};
    e.alpha *= g->alpha;
    e.interactable = e.interactable && g->interactable;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
  }
}

// A live mask on `go` narrows `clip` (set `clipped` when it is the first) to its unturned rectangle.
void ApplyMasks(Rect& clip, bool& clipped, const GameObject* go) {
  for (const auto& c : go->components()) {
    if (!(c->engineRoles() & kRoleRectMask) || !c->isActiveAndEnabled()) continue;
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    Vec3 k[4];
    rt->GetWorldCorners(k);
    // The upright box around all four world corners, so a turned mask cuts to its enclosing box.
    float x0 = std::min({k[0].x, k[1].x, k[2].x, k[3].x}), x1 = std::max({k[0].x, k[1].x, k[2].x, k[3].x});
    float y0 = std::min({k[0].y, k[1].y, k[2].y, k[3].y}), y1 = std::max({k[0].y, k[1].y, k[2].y, k[3].y});
    if (clipped) {
      x0 = std::max(x0, clip.xMin()), x1 = std::min(x1, clip.xMax());
      y0 = std::max(y0, clip.yMin()), y1 = std::min(y1, clip.yMax());
    }
    // Masks that do not overlap leave a zero size, never a negative one: spans 0 to 50 and 80 to
    // 100 give x 80, width 0. The clip still counts as set, so such a branch is hidden.
    clip = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    clipped = true;
  }
}

// The effect and clip are passed by value, so a branch cannot alter its siblings, while depth is a
// reference that counts on through the whole canvas. Groups and masks apply before the object's
// own graphics are visited, so they affect those too.
void WalkObject(GameObject* go, CanvasGroup::Effect e, Rect clip, bool clipped, Canvas* canvas, int& depth,
                const UiSystem::Visitor& visit) {
  if (!go->activeInHierarchy()) return;
  ApplyGroups(e, go);
  ApplyMasks(clip, clipped, go);
  // The visitors are the engine's own (drawing, ray casts): they change no hierarchy.
  for (const auto& c : go->components())
    if ((c->engineRoles() & kRoleGraphic) && c->isActiveAndEnabled())
      visit(static_cast<Graphic*>(c.get()), e, canvas, depth++, clipped ? &clip : nullptr);
  for (Transform* child : go->transform()->children()) WalkObject(child->gameObject(), e, clip, clipped, canvas, depth, visit);
}

// The nearest object at or above `go` with a live component of interface I.
template <class I>
GameObject* HandlerOf(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return t->gameObject();
  return nullptr;
}

// Calls every live component of interface I on `go`.
template <class I, class F>
void Execute(GameObject* go, F call) {
  // Handles are gathered first because a handler may change the component list or destroy objects.
  // Each is checked again just before its call, so one that an earlier handler destroyed or
  // disabled is skipped.
  std::vector<Handle<Component>> targets;
  for (const auto& c : go->components())
    if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
  for (const auto& h : targets)
    if (Component* c = h.Get(); c && c->isActiveAndEnabled()) call(dynamic_cast<I*>(c));
}

}  // namespace

UiSystem& UiSystem::Get() {
  // Never freed, like the other engine systems: canvases may outlive statics at exit.
  static UiSystem* instance = new UiSystem();
  if (!instance->registered_) {
    Application::AddSystem(instance);
    instance->registered_ = true;
  }
  return *instance;
}

void UiSystem::AddCanvas(Canvas* canvas) {
  // A canvas added twice keeps its first place and serial.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
  canvas->serial_ = nextSerial_++;
  canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiSystem::UpdateCanvases() {
  layout_.assign(canvases_.begin(), canvases_.end());  // kept between frames: no allocation
  for (Canvas* c : layout_) c->UpdateLayout();
}

// The sort swaps only on a strictly smaller sortingOrder, so equal canvases stay in the order they
// were added and the later one is on top. A canvas that is not a root gets no walk of its own.
void UiSystem::Walk(const Visitor& visit) {
  order_.clear();
  for (Canvas* c : canvases_)
    if (c->isRootCanvas()) order_.push_back(c);
  // A stable insertion sort: a handful of canvases, and no scratch buffer to allocate.
  for (size_t i = 1; i < order_.size(); ++i)
    for (size_t j = i; j > 0 && order_[j]->sortingOrder < order_[j - 1]->sortingOrder; --j) std::swap(order_[j], order_[j - 1]);
  for (Canvas* canvas : order_) {  // the visitors are the engine's own and switch no canvas
    GameObject* root = canvas->gameObject();
    CanvasGroup::Effect above;
    // The walk starts at the canvas object, so groups above it have to be brought in here.
    if (Transform* p = root->transform()->parent()) above = CanvasGroup::EffectOn(p->gameObject());
    int depth = 0;
    WalkObject(root, above, {}, false, canvas, depth, visit);
  }
}

void UiSystem::Raycast(Vec2 point, std::vector<RaycastResult>& out) {
  out.clear();
  UpdateCanvases();
  Walk([&](Graphic* g, const CanvasGroup::Effect& e, Canvas* canvas, int depth, const Rect* clip) {
    // A graphic that fails a test is passed over, and those beneath it can still be hit.
    if (!g->raycastTarget || !e.blocksRaycasts) return;
    if (clip && !clip->Contains(point)) return;
    RectTransform* rt = g->rectTransform();
    if (!rt || !rt->Contains(point)) return;
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.graphic = g;
    r.canvas = canvas;
    r.screenPosition = point;
    r.sortingOrder = canvas->sortingOrder;
    r.depth = depth;
    out.push_back(r);
  });
  // The walk goes back to front; the topmost comes first.
  std::reverse(out.begin(), out.end());
}

void UiSystem::OnInput() {
  if (!enabled || canvases_.empty()) {
    // Drops a held press without OnPointerUp; its later release finds nothing to do.
    pressing_ = false;
    pressed_.Reset();
    return;
  }
  bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
  Vec2 at = Input::mousePosition();
  if (down && up) {
    // Both in one frame: a quick tap, or (still held) a release followed by a new press.
    if (Input::GetMouseButton(0)) {
      Release(at);
      Press(at);
    } else {
      Press(at);
      Release(at);
    }
  } else if (down) {
    // A press that is still open is finished first, so its object hears OnPointerUp before the new
    // one begins.
    if (pressing_) Release(at);
    Press(at);
  } else if (up) {
    Release(at);
  } else if (pressing_ && at != lastPosition_) {
    // Reached only when the pointer has moved, which spares a ray cast while it rests.
    Track(at);
  }
  lastPosition_ = at;
}

void UiSystem::Track(Vec2 position) {
  GameObject* target = pressed_.Get();
  if (!target || exited_) return;
  Raycast(position, hits_);
  for (Transform* t = hits_.empty() ? nullptr : hits_.front().gameObject->transform(); t; t = t->parent())
    if (t->gameObject() == target) return;  // still over it
  // Stays set until the next Press, so coming back and leaving again sends no second exit.
  exited_ = true;
  PointerEventData data;
  data.position = position;
  data.pressPosition = pressPosition_;
  data.pointerPress = target;
  if (!hits_.empty()) data.pointerCurrentRaycast = hits_.front();
  Execute<IPointerExitHandler>(target, [&](IPointerExitHandler* h) { h->OnPointerExit(data); });
}

void UiSystem::Press(Vec2 position) {
  Raycast(position, hits_);
  GameObject* over = hits_.empty() ? nullptr : hits_.front().gameObject.Get();
  PointerEventData data;
  data.position = data.pressPosition = position;
  data.eligibleForClick = true;
  if (!hits_.empty()) data.pointerCurrentRaycast = hits_.front();
  // A press handler wins over a nearer click handler. With a click handler on a child and a press
  // handler on its parent, the parent is pressed; a release over the child then finds the child as
  // click handler, and no click is sent.
  GameObject* target = HandlerOf<IPointerDownHandler>(over);
  if (target) {
    data.pointerPress = target;
    // A handler may destroy the target; the handle then gives null where the raw pointer would
    // dangle.
    Handle<GameObject> keep = target;
    Execute<IPointerDownHandler>(target, [&](IPointerDownHandler* h) { h->OnPointerDown(data); });
    target = keep.Get();
  } else {
    target = HandlerOf<IPointerClickHandler>(over);
  }
  pressed_ = target;
  // Set even when nothing was hit; Track and Release then stop at the empty target.
  pressing_ = true;
  exited_ = false;
  pressPosition_ = position;
}

void UiSystem::Release(Vec2 position) {
  if (!pressing_) return;
  // Cleared before the target is checked and before handlers run, so the press ends even if its
  // object is gone.
  pressing_ = false;
  Handle<GameObject> target = pressed_;
  pressed_.Reset();
  if (!target) return;
  Raycast(position, hits_);
  GameObject* over = hits_.empty() ? nullptr : hits_.front().gameObject.Get();
  PointerEventData data;
  data.position = position;
  data.pressPosition = pressPosition_;
  data.pointerPress = target;
  data.eligibleForClick = true;
  if (!hits_.empty()) data.pointerCurrentRaycast = hits_.front();
  // Looked up before OnPointerUp, so what that handler changes does not decide the click. The
  // pointer is only compared afterwards, never followed.
  GameObject* clickHandler = HandlerOf<IPointerClickHandler>(over);
  Execute<IPointerUpHandler>(target, [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
  if (target && clickHandler == target.Get())
    Execute<IPointerClickHandler>(target, [&](IPointerClickHandler* h) { h->OnPointerClick(data); });
}

// exited_ and pressPosition_ need no reset, since Press sets both before they are used.
void UiSystem::OnReset() {
  canvases_.clear();
  order_.clear();
  layout_.clear();
  hits_.clear();
  pressed_.Reset();
  pressing_ = false;
  enabled = true;
  nextSerial_ = 1;
}

}  // namespace Engine::detail

namespace Engine {

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) {
  std::vector<RaycastResult> out;
  detail::UiSystem::Get().Raycast(screenPoint, out);
  return out;
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& results) {
  detail::UiSystem::Get().Raycast(screenPoint, results);
}

bool EventSystem::IsPointerOverGameObject() {
  std::vector<RaycastResult> hits;
  // Casts afresh, layout included, so the answer does not depend on the last input step.
  detail::UiSystem::Get().Raycast(Input::mousePosition(), hits);
  return !hits.empty();
}

void EventSystem::SetEnabled(bool enabled) { detail::UiSystem::Get().enabled = enabled; }
bool EventSystem::enabled() { return detail::UiSystem::Get().enabled; }

}  // namespace Engine
