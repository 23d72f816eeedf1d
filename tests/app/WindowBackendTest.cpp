// The window backend itself, on SDL's offscreen video driver: a real window, renderer, font and
// event queue, no display needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/PngReader.h"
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
  void Open(int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.softwareRenderer = true;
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
  for (const Case& c : {Case{TextAnchor::UpperLeft, "left", 0}, Case{TextAnchor::MiddleCenter, "middle", 0.5f},
                        Case{TextAnchor::LowerRight, "right", 1}}) {
    SCOPED_TRACE(c.lined);
    Open(540, 960);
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

    fs::path shot = dir / "text.png";
    ASSERT_TRUE(Window::SaveScreenshot(shot));
    std::string why;
    auto png = test::ReadPng(shot.string(), why);
    ASSERT_TRUE(png) << why;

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
