// Listener lists: order, removal, and listeners bound to objects across destruction and copies.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Event.h"

using namespace Engine;

namespace {

class Counter : public Component {
  ENGINE_COMPONENT(Counter)
  int count = 0;
  int last = 0;
  void Add(int v) {
    ++count;
    last = v;
  }
};

// A template's button wired to a component of the same template.
class Panel : public Component {
  ENGINE_COMPONENT(Panel)
  int closed = 0;
  void Close() { ++closed; }
};

class EventTest : public test::UiTest {};

TEST_F(EventTest, ListenersRunInOrderAndCanBeRemoved) {
  Event<int> e;
  std::vector<int> seen;
  int first = e.AddListener([&](int v) { seen.push_back(v); });
  e.AddListener([&](int v) { seen.push_back(v * 10); });
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 20}));
  e.RemoveListener(first);
  e.Invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 20, 30}));
  EXPECT_EQ(e.listenerCount(), 1);
  e.RemoveAllListeners();
  e.Invoke(4);
  EXPECT_EQ(seen.size(), 3u);

  // A listener that adds another and removes itself mid-call: both changes wait for the next call.
  Event<> chain;
  int calls = 0, added = 0;
  int self = 0;
  self = chain.AddListener([&] {
    ++calls;
    chain.AddListener([&] { ++added; });
    chain.RemoveListener(self);
  });
  chain.Invoke();
  chain.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(added, 1);
}

TEST_F(EventTest, BoundListenersSkipDestroyedObjects) {
  auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
  Event<int> e;
  e.AddListener(counter, &Counter::Add);
  e.Invoke(7);
  EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(counter->last, 7);
  DestroyImmediate(counter->gameObject());
  e.Invoke(8);  // nothing to call, nothing to crash
  EXPECT_EQ(e.listenerCount(), 1);
}

TEST_F(EventTest, CopiedButtonsCallTheCopyOfTheirPanel) {
  auto* canvas = MakeCanvas();
  auto* templ = MakeImage("Popup", canvas, {0, 0}, {300, 300});
  auto* panel = templ->gameObject()->AddComponent<Panel>();
  auto* close = MakeImage("Close", templ, {0, 0}, {100, 100})->gameObject()->AddComponent<Button>();
  close->onClick.AddListener(panel, &Panel::Close);
  templ->gameObject()->SetActive(false);

  GameObject* copy = Instantiate(templ->gameObject(), canvas->transform());
  copy->SetActive(true);
  Tap(FromCentre({0, 0}));
  EXPECT_EQ(copy->GetComponent<Panel>()->closed, 1);
  EXPECT_EQ(panel->closed, 0) << "the template's own panel is not the copy's";
}

}  // namespace
