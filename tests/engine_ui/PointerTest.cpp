// Pointer presses, releases and clicks on the interface: who is hit, who hears, who is skipped.

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace Engine;

namespace {

// Writes what it hears into a shared journal.
std::vector<std::string> journal;

// Records each event as the object's name and the event, such as "A.down@A". Down and exit also
// add what lay under the pointer at that moment, which for an exit is the element moved onto and
// not the one left.
class PointerEar : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerExitHandler {
  ENGINE_COMPONENT(PointerEar)
  void OnPointerExit(PointerEventData& d) override { journal.push_back(name() + ".exit@" + Where(d)); }
  void OnPointerDown(PointerEventData& d) override { journal.push_back(name() + ".down@" + Where(d)); }
  void OnPointerUp(PointerEventData&) override { journal.push_back(name() + ".up"); }
  void OnPointerClick(PointerEventData&) override { journal.push_back(name() + ".click"); }
  static std::string Where(const PointerEventData& d) {
    // The handle gives null when the pointer is over nothing, and that is written as "-".
    GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
    return over ? over->name() : "-";
  }
};

class PointerTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The journal is a global that outlives each test, so entries from an earlier one would break
    // the exact comparisons.
    journal.clear();
  }
};

TEST_F(PointerTest, TheTopmostElementTakesTheClick) {
  auto* canvas = MakeCanvas();
  int under = 0, over = 0, child = 0;
  MakeButton("Under", canvas, {0, 0}, {400, 400}, under);
  auto* top = MakeButton("Over", canvas, {100, 0}, {400, 400}, over);  // later sibling: drawn on top
  MakeButton("Child", top, {0, 0}, {50, 50}, child);                   // child of the top one: above it

  // Along x, Under covers -200 to 200, Over -100 to 300 and Child 75 to 125. The three taps
  // therefore have one, two and three elements beneath them, and each must raise only the topmost
  // counter.
  Tap(FromCentre({-150, 0}));  // only the lower one is there
  Tap(FromCentre({0, 0}));     // both: the later sibling wins
  Tap(FromCentre({100, 0}));   // the top one's child
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(child, 1);

  // The hits come topmost first, and the depth falls from one to the next within a canvas.
  auto hits = EventSystem::RaycastAll(FromCentre({100, 0}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name(), "Child");
  EXPECT_EQ(hits[1].gameObject->name(), "Over");
  EXPECT_EQ(hits[2].gameObject->name(), "Under");
  EXPECT_GT(hits[0].depth, hits[1].depth);
}

TEST_F(PointerTest, HigherSortingOrderCanvasIsOnTop) {
  int hud = 0, popup = 0;
  auto* popupCanvas = MakeCanvas("Popup", 10);
  auto* hudCanvas = MakeCanvas("Hud", 0);  // later in the hierarchy, but sorted under
  MakeButton("HudButton", hudCanvas, {0, 0}, {200, 200}, hud);
  MakeButton("PopupButton", popupCanvas, {0, 0}, {200, 200}, popup);
  Tap(FromCentre({0, 0}));
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(hud, 0);
  EXPECT_EQ(EventSystem::RaycastAll(FromCentre({0, 0}))[0].sortingOrder, 10);

  popupCanvas->gameObject()->SetActive(false);
  // Once the popup's canvas is inactive, the same tap gets through to the button it covered.
  Tap(FromCentre({0, 0}));
  EXPECT_EQ(hud, 1);
}

TEST_F(PointerTest, CanvasGroupsBlockOrPassThePointer) {
  auto* canvas = MakeCanvas();
  int behind = 0, front = 0;
  MakeButton("Behind", canvas, {0, 0}, {300, 300}, behind);
  auto* panel = GameObject::Create("Panel", canvas->transform());
  RectTransform::Of(panel);
  auto* group = panel->AddComponent<CanvasGroup>();
  // Front covers Behind exactly and only Front sits under the panel's group, so the two counters
  // tell whether a tap was taken, passed through or swallowed.
  auto* frontButton = MakeButton("Front", panel->GetComponent<RectTransform>(), {0, 0}, {300, 300}, front);

  struct Case {
    const char* what;
    bool blocks, interactable, buttonInteractable;
    int front, behind;
  };
  // blocksRaycasts decides whether the pointer finds the element at all. The two interactable
  // flags act later: the element still catches the tap, so neither button counts it.
  const Case cases[] = {
      {"open", true, true, true, 1, 0},
      {"ray casts not blocked: the pointer reaches what lies below", false, true, true, 0, 1},
      {"group not interactable: caught, not clicked", true, false, true, 0, 0},
      {"button not interactable: caught, not clicked", true, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    // The buttons count into these same variables, so they start from zero for each case.
    front = behind = 0;
    group->blocksRaycasts = c.blocks;
    group->interactable = c.interactable;
    frontButton->interactable = c.buttonInteractable;
    Tap(FromCentre({0, 0}));
    EXPECT_EQ(front, c.front) << c.what;
    EXPECT_EQ(behind, c.behind) << c.what;
  }

  // Groups nest: an outer group that does not block wins over an inner one that does.
  group->blocksRaycasts = true;
  group->interactable = true;
  frontButton->interactable = true;
  auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
  outer->blocksRaycasts = false;
  // The outer group sits on the canvas, above both buttons, so neither of them can be hit.
  EXPECT_TRUE(EventSystem::RaycastAll(FromCentre({0, 0})).empty());
  group->ignoreParentGroups = true;
  // Only Front is back: its group no longer asks the outer one, while Behind is still under it.
  EXPECT_EQ(EventSystem::RaycastAll(FromCentre({0, 0})).size(), 1u) << "a group that ignores its parents starts afresh";
  outer->SetEnabled(false);
  group->ignoreParentGroups = false;
  // The inner group follows its parents again, but the outer one is disabled, so both buttons can
  // be hit.
  EXPECT_EQ(EventSystem::RaycastAll(FromCentre({0, 0})).size(), 2u) << "a disabled group has no effect";
}

TEST_F(PointerTest, ClickNeedsTheReleaseOverTheSameHandler) {
  auto* canvas = MakeCanvas();
  auto* a = MakeImage("A", canvas, {-200, 0}, {200, 200});
  a->gameObject()->AddComponent<PointerEar>();
  auto* b = MakeImage("B", canvas, {200, 0}, {200, 200});
  b->gameObject()->AddComponent<PointerEar>();

  Tap(FromCentre({-200, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"A.down@A", "A.up", "A.click"}));
  journal.clear();

  Press(FromCentre({-200, 0}));
  Release(FromCentre({200, 0}));  // dragged off onto B
  // The release goes to A, which took the press, although the pointer is over B. A gets no click
  // because the release was elsewhere, and B hears nothing because it was never pressed.
  EXPECT_EQ(journal, (std::vector<std::string>{"A.down@A", "A.up"}));
  journal.clear();

  Press(FromCentre({0, 300}));  // on nothing
  Release(FromCentre({200, 0}));
  EXPECT_TRUE(journal.empty()) << "a release without a press is nobody's";

  // Press and release within one frame still make a click.
  Input::QueuePointerDown(FromCentre({200, 0}));
  // Both events wait in the queue and one step handles them in order, so a quick tap is not lost
  // between frames.
  Input::QueuePointerUp(FromCentre({200, 0}));
  Application::Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"B.down@B", "B.up", "B.click"}));
}

TEST_F(PointerTest, APressHeldAndMovedOffItsElementHearsTheExitOnce) {
  auto* canvas = MakeCanvas();
  MakeImage("A", canvas, {-200, 0}, {200, 200})->gameObject()->AddComponent<PointerEar>();
  MakeImage("B", canvas, {200, 0}, {200, 200})->gameObject()->AddComponent<PointerEar>();

  Press(FromCentre({-200, 0}));
  // A covers x from -300 to -100, so this move stays inside and must not count as an exit.
  Input::QueuePointerMove(FromCentre({-150, 20}));  // still on A
  Application::Step();
  Input::QueuePointerMove(FromCentre({200, 0}));  // off A, onto B
  Application::Step();
  Input::QueuePointerMove(FromCentre({0, 300}));
  Application::Step();
  Release(FromCentre({0, 300}));
  // The exit names B, the element under the pointer when A was left. The further move onto empty
  // space adds no second exit, and the release still reaches A, without a click.
  EXPECT_EQ(journal, (std::vector<std::string>{"A.down@A", "A.exit@B", "A.up"}));
  journal.clear();

  Tap(FromCentre({200, 0}));  // a tap that stays put leaves nothing
  EXPECT_EQ(journal, (std::vector<std::string>{"B.down@B", "B.up", "B.click"}));
}

TEST_F(PointerTest, AFingerTapClicksLikeTheMouse) {
  auto* canvas = MakeCanvas();
  int clicks = 0;
  MakeButton("Start", canvas, {0, 0}, {300, 120}, clicks);
  Input::QueueTouch(0, FromCentre({10, 0}), TouchPhase::Began);
  // The touch begins and ends in separate frames, and it is the end that completes the click.
  Application::Step();
  Input::QueueTouch(0, FromCentre({10, 0}), TouchPhase::Ended);
  Application::Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, EventsGoToTheNearestHandlerAboveTheGraphic) {
  auto* canvas = MakeCanvas();
  int clicks = 0;
  auto* button = MakeButton("Button", canvas, {0, 0}, {300, 100}, clicks);
  auto* label = GameObject::Create("Label", button->transform());
  RectTransform::Of(label)->SetSizeDelta({300, 100});
  label->AddComponent<Text>()->text = "OK";
  auto* icon = MakeImage("Icon", button, {0, 0}, {40, 40});
  // The icon is the later sibling and lies on top of the label, so without this it would be the
  // first hit.
  icon->raycastTarget = false;

  Tap(FromCentre({0, 0}));
  // The label has no handler of its own, so the event climbs from it to the button on its parent.
  EXPECT_EQ(clicks, 1) << "the label took the pointer; its parent's button clicked";
  EXPECT_EQ(EventSystem::RaycastAll(FromCentre({0, 0}))[0].gameObject->name(), "Label")
      << "the icon is not a ray-cast target";

  // Only the component is disabled. Its graphics stay active and still take the pointer, but the
  // click finds no one to run.
  button->SetEnabled(false);
  Tap(FromCentre({0, 0}));
  EXPECT_EQ(clicks, 1) << "a disabled button hears nothing";
}

TEST_F(PointerTest, PointerOverInterfaceAndTheUiLayer) {
  auto* canvas = MakeCanvas();
  // 320 high and centred 800 below the middle, the panel fills the lowest 320 pixels of the
  // screen; the middle, tried last, is clear of it.
  MakeImage("Panel", canvas, {0, -800}, {1080, 320});
  Input::QueuePointerMove(FromCentre({0, -800}));
  Application::Step();
  // A move alone sets this; no press is needed.
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  auto hits = EventSystem::RaycastAll(Input::mousePosition());
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].gameObject->layer(), 5) << "elements on the UI layer, as a battle's tap test asks";
  Input::QueuePointerMove(FromCentre({0, 0}));
  Application::Step();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(PointerTest, HandlersThatDestroyOrDeactivateAreSafe) {
  auto* canvas = MakeCanvas();
  auto* panel = MakeImage("Panel", canvas, {0, 0}, {400, 400});
  auto* button = panel->gameObject()->AddComponent<Button>();
  // The listener destroys the object that carries the very button being clicked, while the click
  // is still being handed out.
  button->onClick.AddListener([panel] { Destroy(panel->gameObject()); });
  auto* close = MakeImage("Close", canvas, {0, 0}, {100, 100});
  close->gameObject()->AddComponent<PointerEar>();
  // The press lands on Close, which is then hidden before the release.
  Press(FromCentre({0, 0}));
  close->gameObject()->SetActive(false);
  Release(FromCentre({0, 0}));
  // The button on Panel, now under the pointer, does not run either, since the press was never its
  // own. Panel therefore still exists for the next tap.
  EXPECT_EQ(journal, (std::vector<std::string>{"Close.down@Close"})) << "an inactive object hears no release";
  // Close is hidden, so this tap reaches Panel and sets off its destruction; the step after it
  // lets that finish before the lookup by name.
  Tap(FromCentre({0, 0}));
  Application::Step();
  EXPECT_EQ(GameObject::Find("Panel"), nullptr);
  Tap(FromCentre({0, 0}));  // nothing left to hit
}

TEST_F(PointerTest, SwitchedOffEventSystemSendsNothing) {
  auto* canvas = MakeCanvas();
  int clicks = 0;
  MakeButton("Button", canvas, {0, 0}, {300, 100}, clicks);
  EventSystem::SetEnabled(false);
  Tap(FromCentre({0, 0}));
  EXPECT_EQ(clicks, 0);
  // The switch stops events only: asking what lies under a point still works.
  EXPECT_EQ(EventSystem::RaycastAll(FromCentre({0, 0})).size(), 1u);
  Application::Reset();
  // The switch is global, not tied to a canvas or a test; Reset turns it back on, so later tests
  // are not left without events.
  EXPECT_TRUE(EventSystem::enabled());
}

}  // namespace
