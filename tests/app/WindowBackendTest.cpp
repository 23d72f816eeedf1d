// The window backend itself, on SDL's offscreen video driver: a real window, renderer, font and
// event queue, without a display, so no pointer of a desktop moves the mouse between the events
// the tests put in.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/WindowShot.h"
#include "engine/core/Core.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"
#include "engine_platform/TestHelpers.h"
#include "support/World.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class WindowBackendTest : public test::HeadlessTest {
 protected:
  // The game's screen (1080 x 1920) in a window of `width` x `height`.
  void Open(int width, int height, bool software = true) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.softwareRenderer = software;
    options.audio = false;
    ASSERT_TRUE(Window::Open(options));
  }
  void TearDown() override {
    Window::Close();
    HeadlessTest::TearDown();
  }

  TestSupport::ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
  TestSupport::TempDir dir;
};

// The first and last columns with ink (anything brighter than the dark background) in a band of
// rows.
struct Ink {
  int x0 = 1 << 30, x1 = -1;
  /// A point along the ink: 0 its left end, 1 its right end.
  float At(float f) const { return float(x0) + f * float(x1 - x0); }
};

}  // namespace

TEST_F(WindowBackendTest, WrappedLinesFollowTheirTextsAlignment) {
  struct Case {
    TextAnchor alignment;
    const char* lined;
    float share;  // where the two lines meet: 0 their left ends, 0.5 their middles, 1 their right ends
  };
  for (bool software : {true, false}) {
    for (const Case& c : {Case{TextAnchor::UpperLeft, "left", 0}, Case{TextAnchor::MiddleCenter, "middle", 0.5f},
                          Case{TextAnchor::LowerRight, "right", 1}}) {
      SCOPED_TRACE(std::string(c.lined) + (software ? ", software" : ", accelerated"));
      Open(540, 960, software);
      GameObject* canvas = GameObject::Create("Canvas");
      canvas->AddComponent<Canvas>();
      GameObject* label = GameObject::Create("Label", canvas->transform());
      auto* text = label->AddComponent<Text>();
      text->text = "MMMMMMMM MM";  // a long first line and a short second one in a 600-pixel box
      text->fontSize = 80;
      text->alignment = c.alignment;
      text->color = Color::White();
      RectTransform::Of(label)->SetSizeDelta({600, 400});
      Application::Step();

      auto png = test::WindowShot(dir / "text.png");
      ASSERT_TRUE(png);

      // The lines of ink, top to bottom: rows with ink, split where a blank row comes.
      std::vector<Ink> lines;
      bool inLine = false;
      for (int y = 0; y < png->height; ++y) {
        Ink row;
        for (int x = 0; x < png->width; ++x) {
          const std::uint8_t* p = &png->rgba[(size_t(y) * size_t(png->width) + size_t(x)) * 4];
          if (p[0] > 128 && p[1] > 128 && p[2] > 128) row = {std::min(row.x0, x), std::max(row.x1, x)};
        }
        if (row.x1 < 0) {
          inLine = false;
          continue;
        }
        if (!inLine) lines.push_back(row);
        inLine = true;
        lines.back() = {std::min(lines.back().x0, row.x0), std::max(lines.back().x1, row.x1)};
      }
      ASSERT_EQ(lines.size(), 2u) << "the text wraps onto two lines";
      ASSERT_GT(lines[0].x1 - lines[0].x0, 2 * (lines[1].x1 - lines[1].x0)) << "the second line is the short one";
      // Within a space: the wrap keeps the space that ends the first line.
      EXPECT_NEAR(lines[1].At(c.share), lines[0].At(c.share), 16);

      Window::Close();
      Application::Reset();
    }
  }
}

// Off the software renderer a text's texture holds only its ink; a short line must still stand
// where its alignment puts it in its whole box, on either renderer.
TEST_F(WindowBackendTest, AShortLineStandsInItsBoxWhereItsAlignmentSays) {
  struct Case {
    bool software;
    TextAnchor alignment;
    const char* name;
    float share;  // where the ink lies in the 600-pixel box: 0 at its left, 0.5 centred, 1 at its right
  };
  const Case cases[] = {{true, TextAnchor::MiddleLeft, "software, left", 0},
                        {true, TextAnchor::MiddleCenter, "software, centre", 0.5f},
                        {true, TextAnchor::MiddleRight, "software, right", 1},
                        {false, TextAnchor::MiddleLeft, "accelerated, left", 0},
                        {false, TextAnchor::MiddleCenter, "accelerated, centre", 0.5f},
                        {false, TextAnchor::MiddleRight, "accelerated, right", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(1080, 1920, c.software);  // the game's pixels one for one
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Label", canvas->transform());
    auto* text = label->AddComponent<Text>();
    text->text = "GO";
    text->fontSize = 80;
    text->alignment = c.alignment;
    text->color = Color::White();
    RectTransform::Of(label)->SetSizeDelta({600, 200});  // centred on the screen: x 240 to 840
    Application::Step();

    auto png = test::WindowShot(dir / "line.png");
    ASSERT_TRUE(png);
    Ink ink;
    for (int y = 0; y < png->height; ++y)
      for (int x = 0; x < png->width; ++x) {
        const std::uint8_t* p = &png->rgba[(size_t(y) * size_t(png->width) + size_t(x)) * 4];
        if (p[0] > 128 && p[1] > 128 && p[2] > 128) ink = {std::min(ink.x0, x), std::max(ink.x1, x)};
      }
    ASSERT_GE(ink.x1, 0) << "the line is drawn";
    EXPECT_LT(ink.x1 - ink.x0, 200) << "one short line";
    // The ink's own edge (or middle) at the box's, within the glyphs' side bearings.
    EXPECT_NEAR(ink.At(c.share), 240 + c.share * 600, 8);

    Window::Close();
    Application::Reset();
  }
}

namespace {

// The id of the one window that is open.
Uint32 WindowId() {
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_GetWindowFromID(id)) return id;
  return 0;
}

// Puts a mouse press or release, or a touch, at window pixels into SDL's queue, as the desktop
// would.
void Mouse(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = WindowId();
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void Finger(Uint32 type, float x, float y, int windowWidth, int windowHeight) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 5;
  e.tfinger.x = x / float(windowWidth);
  e.tfinger.y = y / float(windowHeight);
  e.tfinger.windowID = WindowId();
  SDL_PushEvent(&e);
}

}  // namespace

TEST_F(WindowBackendTest, PressesInTheBarsOfAResizedWindowAreIgnored) {
  // A wide window: the 1080 x 1920 picture shows at half size, 540 pixels wide, with bars of 130
  // pixels left and right; a tall one: the picture 500 wide, bars of 200 above and below.
  struct Case {
    const char* where;
    int windowWidth, windowHeight;
    int x, y;       // window pixels
    bool onPicture;
    Vec2 game;      // where the press lands on the game's screen (origin bottom left)
  };
  const Case cases[] = {
      {"left bar", 800, 960, 50, 480, false, {}},
      {"right bar", 800, 960, 760, 480, false, {}},
      {"just left of the picture", 800, 960, 129, 480, false, {}},
      {"a quarter across the picture", 800, 960, 265, 480, true, {270, 960}},
      {"the picture's left edge", 800, 960, 130, 240, true, {0, 1440}},
      {"bar above", 500, 1289, 250, 100, false, {}},
      {"bar below", 500, 1289, 250, 1200, false, {}},
      {"a quarter up the picture", 500, 1289, 125, 866, true, {270, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Open(c.windowWidth, c.windowHeight);

    Mouse(true, c.x, c.y);
    Window::PumpEvents();
    Application::Step();
    EXPECT_EQ(Input::GetMouseButtonDown(0), c.onPicture) << "a click";
    if (c.onPicture) {
      EXPECT_NEAR(Input::mousePosition().x, c.game.x, 2.5f);
      EXPECT_NEAR(Input::mousePosition().y, c.game.y, 2.5f);
    }
    Mouse(false, c.x, c.y);
    Window::PumpEvents();
    Application::Step();
    EXPECT_EQ(Input::GetMouseButtonUp(0), c.onPicture) << "its release goes with the press";

    Finger(SDL_FINGERDOWN, float(c.x), float(c.y), c.windowWidth, c.windowHeight);
    Window::PumpEvents();
    Application::Step();
    ASSERT_EQ(Input::touchCount(), c.onPicture ? 1 : 0) << "a touch";
    if (c.onPicture) {
      EXPECT_NEAR(Input::GetTouch(0).position.x, c.game.x, 2.5f);
      EXPECT_NEAR(Input::GetTouch(0).position.y, c.game.y, 2.5f);
    }
    // Moved onto the middle of the picture and lifted there: still nothing when it began in a bar.
    Finger(SDL_FINGERMOTION, float(c.windowWidth) / 2, float(c.windowHeight) / 2, c.windowWidth, c.windowHeight);
    Finger(SDL_FINGERUP, float(c.windowWidth) / 2, float(c.windowHeight) / 2, c.windowWidth, c.windowHeight);
    Window::PumpEvents();
    Application::Step();
    EXPECT_EQ(Input::touchCount(), c.onPicture ? 1 : 0) << "its moves and its lifting go with it";
    EXPECT_EQ(Input::GetMouseButtonUp(0), c.onPicture);

    Window::Close();
    Application::Reset();
  }
}
