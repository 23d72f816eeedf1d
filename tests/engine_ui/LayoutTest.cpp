// Canvas scaling, rect transform anchors, and what the interface hands the window to draw.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiDraw.h"

using namespace Engine;

namespace {

class LayoutTest : public test::UiTest {
 protected:
  // Corner 0 is the bottom left and corner 2 the top right. Width and height are plain differences
  // of the two, so the result holds only for elements that are not rotated.
  static Rect ScreenRect(const RectTransform* rt) {
    Vec3 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  static void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what = "") {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
  }
};

TEST_F(LayoutTest, CanvasScalesTheReferenceResolutionToTheScreen) {
  auto* canvas = MakeCanvas();
  struct Case {
    int w, h;
    float match;
    float scale;
  };
  // The reference is 1080 x 1920. Match 0 takes the width ratio and match 1 the height ratio: 2400
  // / 1920 = 1.25. A match of 0.5 gives their geometric mean: ratios of 2 and 1 make the square
  // root of 2.
  const Case cases[] = {
      {1080, 1920, 0, 1}, {540, 960, 0, 0.5f}, {540, 960, 1, 0.5f},
      {1080, 2400, 0, 1}, {1080, 2400, 1, 1.25f}, {2160, 1920, 0.5f, std::sqrt(2.f)},
  };
  for (const Case& c : cases) {
    Input::SetScreenSize(c.w, c.h);
    canvas->matchWidthOrHeight = c.match;
    // The new screen size and match value are applied by this call, so it must come before the
    // scale and corners are read.
    canvas->UpdateLayout();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5) << c.w << "x" << c.h << " match " << c.match;
    ExpectRect(ScreenRect(RectTransform::Of(canvas->gameObject())), 0, 0, static_cast<float>(c.w), static_cast<float>(c.h));
  }
  canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  // The last case left a scale of about 1.41, so 1 here shows that this mode ignores the screen
  // and the match value.
  EXPECT_EQ(canvas->scaleFactor(), 1);
}

TEST_F(LayoutTest, AnchoredElementsKeepTheirCornerWhenTheScreenChanges) {
  auto* canvas = MakeCanvas();
  // A pause button 100 px in from the top-right corner, a bar across the bottom.
  auto* pause = MakeImage("Pause", canvas, {}, {120, 120});
  auto* pauseRect = pause->rectTransform();
  // Both anchors on one point keep the size fixed. With the pivot in the same corner, the anchored
  // position is the gap between the two top-right corners.
  pauseRect->SetAnchors({1, 1}, {1, 1});
  pauseRect->SetPivot({1, 1});
  pauseRect->SetAnchoredPosition({-100, -100});
  auto* bar = MakeImage("Bar", canvas, {}, {0, 200})->rectTransform();
  // The anchors span the full width, so the size's x of 0 means no difference from the canvas
  // width, while y, where they coincide, is a plain height of 200.
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetPivot({0.5f, 0});
  bar->SetAnchoredPosition({0, 0});

  // The right edge is at 1080 - 100 = 980 and the button is 120 wide, so its left edge is at 860,
  // which is 1080 - 220.
  ExpectRect(ScreenRect(pauseRect), 1080 - 220, 1920 - 220, 120, 120, "1080x1920");
  ExpectRect(ScreenRect(bar), 0, 0, 1080, 200, "1080x1920");
  EXPECT_EQ(pauseRect->anchoredPosition(), Vec2(-100, -100));

  Input::SetScreenSize(1440, 1920);  // wider than the reference, width matched: scale 4/3
  canvas->UpdateLayout();
  // Margin and size scale together: 120 * 4/3 = 160, and the left edge is at 1440 - 293.3 =
  // 1146.7.
  ExpectRect(ScreenRect(pauseRect), 1440 - 220 * 4.f / 3, 1920 - 220 * 4.f / 3, 160, 160, "1440x1920");
  ExpectRect(ScreenRect(bar), 0, 0, 1440, 200 * 4.f / 3, "1440x1920");
  EXPECT_NEAR(pauseRect->anchoredPosition().x, -100, 1e-3);

  // Moving the transform (a tween, a shake) moves the element; the anchored position follows.
  pauseRect->transform()->SetLocalPosition(pauseRect->transform()->localPosition() + Vec3{-10, 0, 0});
  // Local position and anchored position are both in canvas units, so the shift of 10 arrives
  // unscaled although the canvas scale is 4/3.
  EXPECT_NEAR(pauseRect->anchoredPosition().x, -110, 1e-3);
}

TEST_F(LayoutTest, ContainsFollowsRotationAndScale) {
  auto* canvas = MakeCanvas();
  auto* rt = MakeImage("Needle", canvas, {0, 0}, {200, 20})->rectTransform();
  Vec2 c = FromCentre({0, 0});
  // The half extents are 100 and 10, so a point 90 away is inside along the length and outside
  // across it.
  EXPECT_TRUE(rt->Contains(c + Vec2{90, 0}));
  EXPECT_FALSE(rt->Contains(c + Vec2{0, 90}));
  rt->transform()->SetLocalRotation(90);
  EXPECT_FALSE(rt->Contains(c + Vec2{90, 0}));
  EXPECT_TRUE(rt->Contains(c + Vec2{0, 90}));
  rt->transform()->SetLocalScale({0.5f, 1, 1});
  // The scale acts on the element's own x axis, which now points up. The half length drops from
  // 100 to 50, leaving 90 outside and 45 inside.
  EXPECT_FALSE(rt->Contains(c + Vec2{0, 90}));
  EXPECT_TRUE(rt->Contains(c + Vec2{0, 45}));
}

TEST_F(LayoutTest, DrawListIsBackToFrontWithGroupAlphaInPixels) {
  auto* back = MakeCanvas("Back", 0);
  auto* front = MakeCanvas("Front", 5);
  // Made before the background on purpose: it must still come last in the list, because its canvas
  // has the higher sorting order.
  auto* popup = MakeImage("Popup", front, {0, 0}, {600, 400});
  auto* bg = MakeImage("Background", back, {0, 0}, {1080, 1920});
  bg->color = {0, 0, 1, 1};
  auto* panel = GameObject::Create("Panel", back->transform());
  RectTransform::Of(panel);
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  auto* icon = MakeImage("Icon", panel->GetComponent<RectTransform>(), {100, 0}, {64, 64});
  icon->color = {1, 1, 1, 0.8f};
  icon->type = Image::Type::Filled;
  icon->fillAmount = 1.5f;
  icon->sprite = Sprite::Box("Icon", {1, 1}, Color::White());
  const Sprite* sprite = icon->sprite.get();
  auto* label = GameObject::Create("Label", panel->transform());
  RectTransform::Of(label)->SetSizeDelta({300, 60});
  auto* text = label->AddComponent<Text>();
  text->text = "x 120";
  text->fontSize = 40;
  text->alignment = TextAnchor::MiddleRight;
  label->transform()->SetLocalScale({1.2f, 1.2f, 1});
  auto* hidden = MakeImage("Hidden", back, {0, 0}, {10, 10});
  hidden->color = Color::Clear();
  auto* off = MakeImage("Off", back, {0, 0}, {10, 10});
  off->gameObject()->SetActive(false);
  (void)popup;

  std::vector<UiDrawItem> items;
  Ui::CollectDrawList(items);
  // Background, Icon, Label and Popup remain. Hidden has zero alpha and Off is inactive; the panel
  // itself has no graphic.
  ASSERT_EQ(items.size(), 4u) << "transparent and inactive graphics are left out";
  EXPECT_EQ(items[0].color, Color(0, 0, 1, 1));
  ExpectRect(items[0].rect, 0, 0, 1080, 1920, "background");
  EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Image);
  EXPECT_EQ(items[1].sprite, sprite);
  EXPECT_NEAR(items[1].color.a, 0.4f, 1e-6) << "its own alpha times the group's";
  EXPECT_EQ(items[1].fillAmount, 1) << "clamped";
  ExpectRect(items[1].rect, 540 + 100 - 32, 960 - 32, 64, 64, "icon");
  EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(items[2].text, "x 120");
  EXPECT_NEAR(items[2].fontSize, 48, 1e-4) << "scaled with its object";
  EXPECT_EQ(items[2].alignment, TextAnchor::MiddleRight);
  // 300 x 60 scaled by 1.2 is 360 x 72, grown about the centre, so the left edge is at 540 - 180.
  // The font size goes the same way: 40 * 1.2 = 48.
  ExpectRect(items[2].rect, 540 - 180, 960 - 36, 360, 72, "label");
  ExpectRect(items[3].rect, 540 - 300, 960 - 200, 600, 400, "the higher canvas comes last");

  icon->transform()->SetLocalRotation(30);
  // The vector is reused, and index 1 is the icon again because the call replaces the old contents
  // instead of adding to them.
  Ui::CollectDrawList(items);
  EXPECT_NEAR(items[1].rotation, 30, 1e-3);
  // The rectangle stays the unrotated one and the angle travels separately, so whoever draws the
  // item has to turn it about the rectangle's centre.
  ExpectRect(items[1].rect, 540 + 100 - 32, 960 - 32, 64, 64, "turned about its centre");
}

TEST_F(LayoutTest, AMaskCutsItsChildrenToItsRectangleForDrawingAndThePointer) {
  auto* canvas = MakeCanvas();
  auto* frame = MakeImage("Frame", canvas, {0, 0}, {400, 300});
  frame->gameObject()->AddComponent<RectMask>();
  auto* inner = MakeImage("Inner", frame, {100, 0}, {100, 100});      // wholly inside
  auto* across = MakeImage("Across", frame, {250, 0}, {200, 100});    // half past the right edge
  auto* outside = MakeImage("Outside", frame, {500, 0}, {100, 100});  // wholly beside the frame
  auto* nested = MakeImage("Nested", inner, {0, 0}, {100, 100});
  nested->gameObject()->AddComponent<RectMask>();
  // Deep reaches from 30 to 130 above the centre, while Nested ends at 50, so only its lowest 20
  // pixels can show.
  auto* deep = MakeImage("Deep", nested, {0, 80}, {60, 100});
  auto* free = MakeImage("Free", canvas, {500, 0}, {100, 100});  // no mask above it
  (void)outside;

  std::vector<UiDrawItem> items;
  Ui::CollectDrawList(items);
  // The items come parent first, each child's subtree before the next sibling: Frame, Inner,
  // Nested, Deep, Across, Free.
  ASSERT_EQ(items.size(), 6u) << "the item wholly outside its mask is left out";
  EXPECT_TRUE(items[0].clipped) << "a mask cuts its own graphic too";
  ExpectRect(items[0].clip, 540 - 200, 960 - 150, 400, 300, "the frame");
  EXPECT_TRUE(items[1].clipped);
  ExpectRect(items[1].rect, 540 + 100 - 50, 960 - 50, 100, 100, "the item keeps its own rectangle");
  ExpectRect(items[2].clip, 540 + 50, 960 - 50, 100, 100, "the nested mask");
  // Nested lies wholly inside Frame, so the overlap of the two masks is Nested's own rectangle.
  ExpectRect(items[3].clip, 540 + 50, 960 - 50, 100, 100, "a mask inside a mask cuts to the overlap");
  ExpectRect(items[4].clip, 540 - 200, 960 - 150, 400, 300, "across the frame's edge");
  EXPECT_FALSE(items[5].clipped) << "no mask above it";
  (void)deep;
  (void)free;

  // The pointer reaches only the part inside the frame.
  auto hits = [](Vec2 offset) {
    std::vector<std::string> out;
    for (const auto& hit : EventSystem::RaycastAll(FromCentre(offset))) out.push_back(hit.gameObject->name());
    return out;
  };
  // Across runs from 150 to 350 and Frame ends at 200: 180 is on both, while 300 is on Across
  // alone, in the part that is cut away.
  EXPECT_EQ(hits({180, 0}), (std::vector<std::string>{"Across", "Frame"}));
  EXPECT_EQ(hits({300, 0}), std::vector<std::string>{}) << "the part of Across that sticks out";
  EXPECT_EQ(hits({500, 0}), std::vector<std::string>{"Free"});
  (void)across;
}

TEST_F(LayoutTest, SliderClampsAndStretchesItsFill) {
  auto* canvas = MakeCanvas();
  auto* bar = MakeImage("Bar", canvas, {0, 0}, {400, 40});
  auto* fill = MakeImage("Fill", bar, {0, 0}, {0, 0})->rectTransform();
  auto* slider = bar->gameObject()->AddComponent<Slider>();
  slider->fillRect = fill;
  // The maximum comes first because SetValue clamps to the current range.
  slider->SetMaxValue(600);
  slider->SetValue(150);
  EXPECT_EQ(slider->value(), 150);
  EXPECT_NEAR(slider->normalizedValue(), 0.25f, 1e-6);
  Vec3 c[4];
  fill->GetWorldCorners(c);
  // 150 of 600 is a quarter, and a quarter of the 400 wide bar is 100. The fill started with no
  // size, so this width comes from the slider.
  EXPECT_NEAR(c[2].x - c[0].x, 100, 1e-3);
  EXPECT_NEAR(c[0].x, 540 - 200, 1e-3) << "grows from the left";

  struct Case {
    float set, expect;
  };
  // Not-a-number ends at the minimum. It follows 900, which left the value at 600, so a slider
  // that merely kept its old value would fail here.
  for (Case k : {Case{-5, 0}, Case{900, 600}, Case{std::nanf(""), 0}, Case{600, 600}}) {
    slider->SetValue(k.set);
    EXPECT_EQ(slider->value(), k.expect) << k.set;
  }
  slider->SetMaxValue(300);
  EXPECT_EQ(slider->value(), 300) << "a smaller range pulls the value in";
  slider->SetMinValue(300);
  // With both ends at 300 the fraction would be 0 / 0; it is defined as 0 instead.
  EXPECT_EQ(slider->normalizedValue(), 0) << "an empty range";
  slider->SetMinValue(0);
  slider->wholeNumbers = true;
  slider->SetValue(120.6f);
  // Rounded to the nearest whole number; cutting off the fraction would give 120.
  EXPECT_EQ(slider->value(), 121);
}

}  // namespace
