// The window's parts that need no display: the PNG writer, the frame's composition, the input
// script.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/PngReader.h"
#include "engine/ads/AdService.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/InputScript.h"
#include "engine/window/Png.h"
#include "engine/ui/RectMask.h"
#include "engine/window/WindowDraw.h"
#include "support/World.h"

using namespace Engine;

namespace {

// Remembers what a frame drew, in order.
class Recorder final : public DrawSurface {
 public:
  // One record serves every kind of call, so what a kind does not carry stays at its default: a
  // "clear" has no position, and vertices are filled for "tris" alone.
  struct Op {
    std::string kind;  // "clear", "tris", "rect", "text"
    Color color;
    std::string text;
    float x = 0, y = 0;
    std::vector<ScreenVertex> vertices;
  };
  std::vector<Op> ops;

  void Clear(Color c) override { ops.push_back({"clear", c, "", 0, 0, {}}); }
  void Triangles(const ScreenVertex* v, int, const int* idx, int n) override {
    // The colour is that of the first indexed vertex, read before the loop, so a call needs at
    // least one index.
    Op op{"tris", v[idx[0]].color, "", 0, 0, {}};
    // The indices are resolved here, so a corner that two triangles share is stored once for each
    // use.
    for (int i = 0; i < n; ++i) op.vertices.push_back(v[idx[i]]);
    ops.push_back(op);
  }
  void Rect(float x, float y, float, float, Color c) override { ops.push_back({"rect", c, "", x, y, {}}); }
  // Stands in for a font with a fixed rule, half the pixel size for each byte: "Skip" at 40 pixels
  // is 80 wide and 40 high. MeasureText uses the same rule, so measuring and drawing agree.
  Vec2 Text(const std::string& t, float x, float y, float px, Color c, float, float, float) override {
    ops.push_back({"text", c, t, x, y, {}});
    return {px * static_cast<float>(t.size()) * 0.5f, px};
  }
  Vec2 MeasureText(const std::string& t, float px) override { return {px * static_cast<float>(t.size()) * 0.5f, px}; }
  // A null area ends the clipping and is recorded as "unclip". An Op holds just the corner, so the
  // whole rectangle goes into clips as well. The type is written Engine::Rect because the method
  // Rect hides the plain name inside this class.
  void Clip(const Engine::Rect* area) override {
    ops.push_back({area ? "clip" : "unclip", {}, "", area ? area->x : 0, area ? area->y : 0, {}});
    if (area) clips.push_back(*area);
  }
  std::vector<Engine::Rect> clips;

  // Flattens the record for comparing a whole frame at once; an op with text reads like
  // "text:Skip", the others are their bare kind.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> k;
    for (auto& o : ops) k.push_back(o.kind + (o.text.empty() ? "" : ":" + o.text));
    return k;
  }
};

// Must stay equal to the size SetUp gives to Input, since the expected pixel positions are worked
// out from it.
const Vec2 kScreen{1080, 1920};

class WindowPartsTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Input::SetScreenSize(1080, 1920);
    // Read before the next line replaces it: the setting outlives a single test, and TearDown puts
    // this copy back.
    saved = AdService::StandIn();
    AdService::SetStandIn({"banner", "video", "rewardedVideo"});
  }
  void TearDown() override {
    AdService::Reset();
    AdService::SetStandIn(saved);
    HeadlessTest::TearDown();
  }

  AdStandIn saved;

  // The mask has one bit for each layer, so 1 << 8 draws layer 8 alone. An orthographicSize of 5
  // is half the height of the view: 10 units fill the 1920 pixels, which makes 192 pixels to a
  // unit.
  static Camera* MakeCamera(const char* name, float depth, int mask, Color background) {
    auto* go = GameObject::Create(name);
    auto* c = go->AddComponent<Camera>();
    c->depth = depth;
    c->cullingMask = mask;
    c->backgroundColor = background;
    c->orthographicSize = 5;
    return c;
  }

  // A box of 1 x 1 unit in one flat colour, so that a test can tell from an op's colour which
  // object it came from.
  static SpriteRenderer* MakeBox(const char* name, int layer, Color color, Vec3 at = {}) {
    auto* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Box(name, {1, 1}, color);
    return r;
  }
};

}  // namespace

TEST_F(WindowPartsTest, PngRoundTrips) {
  // Big enough for several stored blocks.
  const int w = 300, h = 120;
  // 300 x 120 x 4 is 144,000 bytes, and a stored deflate block holds at most 65,535, so the data
  // needs at least three.
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w * h * 4));
  // The product alone repeats every 256 bytes. The shifted part changes the pattern every 512, so
  // byte 512 is 1 where byte 0 is 0, and data put back at the wrong offset does not compare equal.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
  std::string why;
  auto img = test::DecodePng(Png::Encode(w, h, rgba.data()), why);
  ASSERT_TRUE(img) << why;
  EXPECT_EQ(img->width, w);
  EXPECT_EQ(img->height, h);
  EXPECT_EQ(img->rgba, rgba);
  // The checksums against the published check values.
  const std::string check = "123456789";
  EXPECT_EQ(Png::Crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xCBF43926u);
  EXPECT_EQ(Png::Adler32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0x091E01DEu);
}

TEST_F(WindowPartsTest, CamerasDrawTheirLayersInDepthOrderUnderTheInterface) {
  // Created before the camera of lower depth, so the order checked below has to come from depth
  // and not from creation.
  MakeCamera("roles", 1, 1 << 8, Color::Black());
  MakeCamera("floor", 0, 1 << 0, Color{0.2f, 0.3f, 0.4f, 1});
  MakeBox("hero", 8, Color::Red(), {2, 0, 0});
  MakeBox("ground", 0, Color::Green(), {0, -2, 0});
  MakeBox("hidden", 3, Color::Blue());  // no camera draws layer 3

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* bar = GameObject::Create("Bar", canvas->transform());
  bar->AddComponent<Image>()->color = Color::Yellow();
  RectTransform::Of(bar)->SetSizeDelta({200, 50});
  AdService::Initialize("1000001", false);
  Application::Step();
  AdService::ShowBanner(AdService::StandIn().bannerId);
  Application::Step();

  Recorder r;
  FrameDrawer drawer;
  drawer.Draw(r, kScreen);
  // Stops the test before the fixed indices below could run past the end. Six are one clear for
  // both cameras, two boxes, the bar, and the banner's rectangle and text; drawing the layer 3 box
  // would make seven.
  ASSERT_EQ(r.ops.size(), 6u) << ::testing::PrintToString(r.Kinds());
  EXPECT_EQ(r.ops[0].kind, "clear");
  EXPECT_EQ(r.ops[0].color, (Color{0.2f, 0.3f, 0.4f, 1})) << "the lowest camera clears";
  EXPECT_EQ(r.ops[1].color, Color::Green()) << "the floor camera first";
  EXPECT_EQ(r.ops[2].color, Color::Red());
  EXPECT_EQ(r.ops[3].color, Color::Yellow()) << "the interface over the world";
  EXPECT_EQ(r.ops[4].kind, "rect") << "the banner over the interface";
  EXPECT_EQ(r.ops[5].text, "Advert banner");

  // The hero at x = 2 of a 5-unit-high view on a 1080 x 1920 screen: 384 pixels per unit.
  float cx = 0;
  // The mean of the vertices' x is taken as the middle of the box.
  for (auto& v : r.ops[2].vertices) cx += v.x / static_cast<float>(r.ops[2].vertices.size());
  // The middle of the screen plus 2 units of 192 pixels: 540 + 384 = 924.
  EXPECT_NEAR(cx, 540 + 2 * 192, 0.5f);
  // y grows downwards here, so a banner 150 pixels high begins at 1770.
  EXPECT_NEAR(r.ops[4].y, 1920 - 150, 0.5f) << "at the bottom of the screen";
}

TEST_F(WindowPartsTest, InterfaceImagesFillAndWipe) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("Bar", canvas->transform());
  auto* image = go->AddComponent<Image>();
  RectTransform::Of(go)->SetSizeDelta({200, 100});
  // The limits start inside out, so the first vertex sets all four. If nothing is drawn they stay
  // that way, the width comes out hugely negative and the size checks fail.
  struct Box {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  };
  // Draws the scene as it stands into a new Recorder and returns the bounds of all vertices. That
  // measures the image only because it is the one thing here drawn with triangles; the clear has
  // no vertices.
  auto drawn = [] {
    Recorder r;
    FrameDrawer drawer;
    drawer.Draw(r, kScreen);
    Box b;
    for (auto& op : r.ops)
      for (auto& v : op.vertices) {
        b = {std::min(b.x0, v.x), std::max(b.x1, v.x), std::min(b.y0, v.y), std::max(b.y1, v.y)};
      }
    return b;
  };
  Box whole = drawn();
  EXPECT_NEAR(whole.x1 - whole.x0, 200, 0.5f);
  EXPECT_NEAR(whole.y1 - whole.y0, 100, 0.5f);

  // A wipe through the material (the lose screen's mask), from the left.
  image->material = std::make_shared<Material>();
  // Half of the 200 pixels stays visible, and the left edge must not move.
  image->material->SetFloat("_Progress", 0.5f);
  Box wiped = drawn();
  EXPECT_NEAR(wiped.x0, whole.x0, 0.5f);
  EXPECT_NEAR(wiped.x1 - wiped.x0, 100, 0.5f);
  // Without this the wipe would still be set while the fills below are measured.
  image->material.reset();

  // A vertical fill from the bottom (screen y grows downwards).
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Vertical;
  // A quarter of the 100 pixels is 25, measured up from the unchanged lower edge y1.
  image->fillAmount = 0.25f;
  Box bar = drawn();
  EXPECT_NEAR(bar.y1, whole.y1, 0.5f);
  EXPECT_NEAR(bar.y1 - bar.y0, 25, 0.5f);

  // A quarter of a clockwise radial fill from the bottom: the lower left quarter.
  image->fillMethod = Image::FillMethod::Radial360;
  // fillAmount is still 0.25. Clockwise from the bottom, a quarter turn ends at the left, so the
  // piece spans from the left edge to the centre and from the centre down: x 440 to 540, y 960 to
  // 1010.
  Box pie = drawn();
  float cx = (whole.x0 + whole.x1) / 2, cy = (whole.y0 + whole.y1) / 2;
  EXPECT_NEAR(pie.x0, whole.x0, 0.5f);
  EXPECT_NEAR(pie.x1, cx, 0.5f);
  EXPECT_NEAR(pie.y0, cy, 0.5f);
  EXPECT_NEAR(pie.y1, whole.y1, 0.5f);
}

TEST_F(WindowPartsTest, AMaskedInterfaceIsDrawnInsideItsRectangleOnly) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* frame = GameObject::Create("Frame", canvas->transform());
  RectTransform::Of(frame)->SetSizeDelta({400, 300});
  frame->AddComponent<RectMask>();
  GameObject* page = GameObject::Create("Page", frame->transform());
  RectTransform::Of(page)->SetSizeDelta({400, 300});
  // The page then spans x 640 to 1040 and the mask 340 to 740, so 100 pixels overlap and the page
  // still has to be drawn.
  RectTransform::Of(page)->SetAnchoredPosition({300, 0});  // sliding in from the right
  page->AddComponent<Image>();
  // A sibling of the frame and not its child, so it must be drawn after the clip has been lifted.
  GameObject* after = GameObject::Create("After", canvas->transform());
  RectTransform::Of(after)->SetSizeDelta({50, 50});
  after->AddComponent<Image>();

  Recorder r;
  FrameDrawer drawer;
  drawer.Draw(r, kScreen);
  // The frame has no image of its own: the first "tris" is the page, the second is After. The
  // clear comes even though the scene has no camera.
  EXPECT_EQ(r.Kinds(), (std::vector<std::string>{"clear", "clip", "tris", "unclip", "tris"}));
  ASSERT_EQ(r.clips.size(), 1u);
  EXPECT_NEAR(r.clips[0].x, 540 - 200, 0.01f);
  EXPECT_NEAR(r.clips[0].y, 960 - 150, 0.01f) << "from the top, as the surface counts";
  EXPECT_NEAR(r.clips[0].width, 400, 0.01f);
  EXPECT_NEAR(r.clips[0].height, 300, 0.01f);
}

TEST_F(WindowPartsTest, AdvertCoversTheScreenAndItsSkipButtonSkips) {
  AdService::Initialize("1000001", false);
  AdService::SetWindowed(true);
  Application::Step();
  // The result starts as Failed, so Skipped can only have come from OnFinish, and the counter
  // would show an advert that reports its end twice.
  struct Listener final : AdListener {
    ShowResult result = ShowResult::Failed;
    int finished = 0;
    void OnReady(const std::string&) override {}
    void OnError(const std::string&) override {}
    void OnStart(const std::string&) override {}
    void OnFinish(const std::string&, ShowResult r) override {
      result = r;
      ++finished;
    }
  } listener;
  AdService::AddListener(&listener);
  AdService::Show(AdService::StandIn().videoId);
  Application::Step();
  ASSERT_TRUE(AdService::Video());

  Recorder r;
  FrameDrawer drawer;
  drawer.Draw(r, kScreen);
  bool sawSkip = false;
  for (auto& op : r.ops) {
    sawSkip |= op.text == "Skip";
    EXPECT_EQ(op.text.find(AdService::StandIn().videoId), std::string::npos) << "no placement name on screen: " << op.text;
  }
  EXPECT_TRUE(sawSkip);
  // The rectangle is in the surface's coordinates, with y from the top, while HandleAdvertPointer
  // takes y from the bottom; hence the flip for onSkip.
  Rect skip = FrameDrawer::SkipButton(kScreen);
  // Presses elsewhere are taken by the advert and change nothing.
  EXPECT_TRUE(drawer.HandleAdvertPointer({10, 10}, true));
  EXPECT_TRUE(AdService::Video());
  Vec2 onSkip{skip.center().x, kScreen.y - skip.center().y};  // back to the bottom-left origin
  EXPECT_TRUE(drawer.HandleAdvertPointer(onSkip, true));
  Application::Step();
  EXPECT_FALSE(AdService::Video());
  EXPECT_EQ(listener.finished, 1);
  EXPECT_EQ(listener.result, ShowResult::Skipped);
  // The same point that was taken a moment ago is now refused, so the answer depends on a running
  // advert and not on the position.
  EXPECT_FALSE(drawer.HandleAdvertPointer(onSkip, true)) << "without an advert the pointer goes to the game";
  // The listener is a local registered by its address, so it has to be taken out before the
  // function ends.
  AdService::RemoveListener(&listener);
}

TEST_F(WindowPartsTest, InputScriptTapsAndPressesButtons) {
  std::string error;
  // Each line is a time, a command and its arguments. The first two share a time and must both run
  // in one Advance; the third names a button that does not exist.
  auto script = InputScript::Parse("0.05 tap 100 200\n0.05 button Start\n1 button Gone\n", "s.txt", error);
  ASSERT_TRUE(script) << error;
  int clicks = 0;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* start = GameObject::Create("Start", canvas->transform());
  start->AddComponent<Image>();
  start->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  std::vector<LogEntry> said;
  int id = Debug::Subscribe([&](const LogEntry& e) { said.push_back(e); });
  // Advance comes before Step each time: it feeds in what is due, and the frame that follows makes
  // it visible through Input.
  script->Advance(0.0);
  Application::Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "nothing is due yet";
  // 1.0 / 20 is exactly the 0.05 of the script, so a command is due when its time is reached, not
  // only once it has passed.
  script->Advance(1.0 / 20);
  Application::Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
  EXPECT_EQ(clicks, 1);
  script->Advance(0.1);
  Application::Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "a tap releases on the next frame";
  EXPECT_FALSE(script->done());
  start->SetActive(false);
  script->Advance(1.0);
  // No Step follows the last Advance, so the warning must come from Advance itself. The subscriber
  // writes to the local list and is removed before the ASSERT below, which could leave the
  // function early.
  Debug::Unsubscribe(id);
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].type, LogType::Warning) << "a slip of the script, not an error of the game";
  EXPECT_NE(said[0].message.find("line 3"), std::string::npos) << said[0].message;
  EXPECT_TRUE(script->done());
}
