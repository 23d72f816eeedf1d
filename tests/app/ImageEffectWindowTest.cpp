// Render textures and full-screen image effects in a real window, on a private X display.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/WindowShot.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"
#include "foundation/Demo.h"
#include "foundation/TextureSprite.h"
#include "support/World.h"
#include "support/XvfbDisplay.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The fixture gives each test its own X display and a scratch directory for the shots. A test
// checks that the display is ready, opens the window itself, builds a scene, steps the application
// and then reads pixels back.
class ImageEffectWindowTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The process id keeps the shots of test processes running side by side apart.
    dir = fs::temp_directory_path() / ("bossrush-effects-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    display = std::make_unique<test::XvfbDisplay>();
  }
  void TearDown() override {
    // The scene is dropped while the window is still open, and the base fixture, set up first, is
    // torn down last.
    Application::Reset();
    Window::Close();  // before its display goes
    display.reset();
    fs::remove_all(dir);
    HeadlessTest::TearDown();
  }

  // A camera over vertical stripes, red and blue, a unit wide.
  static void Stripes() {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    auto red = Sprite::Box("red", {1, 12}, {0.9f, 0.1f, 0.1f, 1});
    auto blue = Sprite::Box("blue", {1, 12}, {0.1f, 0.2f, 0.9f, 1});
    for (int i = -4; i <= 4; ++i) {
      auto* go = GameObject::Create("stripe");
      go->transform()->SetPosition({static_cast<float>(i), 0, 0});
      // Odd places are red and even ones blue, so the stripe at 0 is blue. `i % 2` is -1 for
      // negative odd numbers, which still counts as true.
      go->AddComponent<SpriteRenderer>()->sprite = i % 2 ? red : blue;
    }
  }

  // A failed shot becomes an empty image of width 0, so a test has to check the width before it
  // trusts a comparison.
  test::PngImage Shot(const std::string& name) {
    auto png = test::WindowShot(dir / name);
    return png ? *png : test::PngImage{};
  }

  fs::path dir;
  std::unique_ptr<test::XvfbDisplay> display;
};

bool Open() {
  WindowOptions options;
  options.softwareRenderer = true;
  options.audio = false;
  return Window::Open(options);
}

// Counts the pixels whose red, green or blue differ, leaving alpha out. Images of different sizes
// give -1, which fails both a "more than" and an "equals 0" check, but two empty images count as
// equal.
int DifferentPixels(const test::PngImage& a, const test::PngImage& b) {
  if (a.rgba.size() != b.rgba.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
  return n;
}

}  // namespace

TEST_F(ImageEffectWindowTest, TheDistortionVisiblyChangesTheFrame) {
  ASSERT_TRUE(display->ready()) << "Xvfb did not start (tools/install-deps.sh installs xvfb)";
  ASSERT_TRUE(Open());
  Stripes();
  Application::Step(1.f / 60);
  test::PngImage plain = Shot("plain.png");

  auto* demo = GameObject::Create("Distortion")->AddComponent<Demo>();
  Application::Step(1.f / 60);
  ASSERT_TRUE(demo->enabled());  // a window draws image effects
  test::PngImage bent = Shot("bent.png");
  // Without this, two failed shots would compare as equal and the threshold below would be 0.
  ASSERT_GT(plain.width, 0);
  int changed = DifferentPixels(plain, bent);
  // More than a quarter of the pixels must change: in a 640 x 480 shot, over 76800 of 307200.
  EXPECT_GT(changed, plain.width * plain.height / 4) << "the effect left the frame as it was";

  // With the effect off the picture must match the first one exactly, which shows that the change
  // came from the effect and not from the frames that passed.
  demo->SetEnabled(false);
  Application::Step(1.f / 60);
  EXPECT_EQ(DifferentPixels(plain, Shot("off.png")), 0);
}

TEST_F(ImageEffectWindowTest, ACameraDrawsIntoARenderTextureThatASpriteShows) {
  ASSERT_TRUE(display->ready()) << "Xvfb did not start (tools/install-deps.sh installs xvfb)";
  ASSERT_TRUE(Open());
  // A second camera far away looks at one green box and draws it into a 16 x 16 texture.
  auto target = std::make_shared<RenderTexture>(16, 16);
  auto* eye = GameObject::Create("Eye");
  eye->transform()->SetPosition({100, 0, -10});
  auto* cam = eye->AddComponent<Camera>();
  cam->orthographicSize = 1;
  cam->backgroundColor = {0, 0, 0, 1};
  cam->targetTexture = target;
  auto* box = GameObject::Create("Box");
  box->transform()->SetPosition({100, 0, 0});
  box->AddComponent<SpriteRenderer>()->sprite = Sprite::Box("green", {1, 1}, {0.1f, 0.9f, 0.2f, 1});
  auto* screen = GameObject::Create("Screen");
  screen->AddComponent<SpriteRenderer>();
  auto* copy = screen->AddComponent<TextureSprite>();
  copy->pixelsPerUnit = 4;
  copy->Init(target);
  Application::Step(1.f / 60);
  // The second frame starts with the target as the first one left it, so the check of the copy
  // does not hang on whether camera or sprite goes first within a frame.
  Application::Step(1.f / 60);
  Color32 middle = target->GetPixel(8, 8), corner = target->GetPixel(0, 0);
  // The box's green of 0.9 is about 229 of 255 and the background's is 0, so both limits leave
  // room for rounding.
  EXPECT_GT(middle.g, 200);
  EXPECT_LT(corner.g, 30);
  EXPECT_EQ(copy->texture->GetPixel(8, 8), middle);  // the sprite shows what the camera drew
}
