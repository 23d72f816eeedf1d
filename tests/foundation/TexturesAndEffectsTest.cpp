// What renders into textures and what redraws the frame, headless: a sprite that shows a render
// texture's pixels, and the pointer-steered distortion.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Drawing.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "foundation/Demo.h"
#include "foundation/TextureSprite.h"
#include "engine/ui/Text.h"
#include "support/World.h"

using namespace Engine;

namespace {

class TexturesAndEffectsTest : public test::HeadlessTest {
 protected:
  void TearDown() override {
    // Support for image effects is a global switch that some tests turn on. It has to go off again
    // here, or the outcome of a later test would depend on the order of execution.
    ImageEffects::SetSupported(false);
    HeadlessTest::TearDown();
  }
};

// Eight-bit colours, the form in which pixels are read back, so comparisons can be exact.
const Color32 kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255);

}  // namespace

TEST_F(TexturesAndEffectsTest, TextureSpriteCopiesTheRenderTextureEachFrameUntilStopped) {
  auto target = std::make_shared<RenderTexture>(8, 4);
  target->Clear(Color::Red());
  GameObject* go = GameObject::Create("Screen");
  auto* renderer = go->AddComponent<SpriteRenderer>();
  auto* copy = go->AddComponent<TextureSprite>();
  copy->pixelsPerUnit = 4;
  copy->Init(target);
  ASSERT_TRUE(renderer->sprite);
  EXPECT_EQ(renderer->sprite->texture, copy->texture);
  EXPECT_FLOAT_EQ(renderer->sprite->size.x, 2);  // 8 pixels at 4 a unit
  EXPECT_EQ(copy->rect, (Rect{0, 0, 8, 4}));
  EXPECT_TRUE(copy->run);
  EXPECT_EQ(copy->texture->GetPixel(3, 2), Color32(0, 0, 0, 0));  // nothing copied before the frame ends

  Application::Step(1.f / 60);
  EXPECT_EQ(copy->texture->GetPixel(3, 2), kRed);
  // Repaints the left half only. The next copy must bring the new blue and still show red on the
  // right, which proves that the texture is refreshed after the first frame.
  target->FillRect(0, 0, 4, 4, Color::Blue());
  Application::Step(1.f / 60);
  EXPECT_EQ(copy->texture->GetPixel(0, 0), kBlue);
  EXPECT_EQ(copy->texture->GetPixel(7, 3), kRed);

  copy->run = false;
  target->Clear(Color::Green());
  Application::Step(1.f / 60);
  EXPECT_EQ(copy->texture->GetPixel(0, 0), kBlue);  // stopped: the last copy stays
}

TEST_F(TexturesAndEffectsTest, ATextureSpriteIsDrawnAsItsPicture) {
  auto texture = std::make_shared<Texture2D>(4, 4);
  GameObject* go = GameObject::Create("Picture");
  go->transform()->SetPosition({1, 0, 0});
  // The pivot is the picture's middle and 2 pixels make a unit, so 4 pixels span 2 units: x runs
  // from 0 to 2 and y from -1 to 1.
  go->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 2);
  DrawList list;
  RenderSystem::BuildDrawList({-5, -5, 10, 10}, {}, list);
  ASSERT_EQ(list.images.size(), 1u);
  EXPECT_EQ(list.images[0].texture, texture.get());
  EXPECT_EQ(list.images[0].corners[0], (Vec2{0, -1}));  // a 2 x 2 unit picture around (1, 0)
  EXPECT_EQ(list.images[0].corners[2], (Vec2{2, 1}));
  EXPECT_EQ(list.triangleCount(), 0u);  // no placeholder shape under it
}

TEST_F(TexturesAndEffectsTest, ReadPixelsClipsToBothTextures) {
  RenderTexture source(4, 4);
  source.Clear(Color::Red());
  Texture2D texture(3, 3);
  // The requested block starts at (2, 2) and would reach 6, but the source ends at 4. The
  // remaining 2 x 2 pixels land at 1 and 2, which just fits the 3 x 3 target.
  texture.ReadPixels(source, {2, 2, 4, 4}, 1, 1);  // only a 2 x 2 corner exists on both sides
  EXPECT_EQ(texture.GetPixel(1, 1), kRed);
  EXPECT_EQ(texture.GetPixel(2, 2), kRed);
  EXPECT_EQ(texture.GetPixel(0, 0), Color32(0, 0, 0, 0));
}

TEST_F(TexturesAndEffectsTest, DemoSwitchesOffWithoutImageEffects) {
  auto* demo = GameObject::Create("Demo")->AddComponent<Demo>();
  // Support has not been switched on in this test, so the component disables itself when it starts
  // and does not stay in the list of live effects.
  Application::Step(1.f / 60);
  EXPECT_FALSE(demo->enabled());
  EXPECT_TRUE(ImageEffects::Live().empty());
}

TEST_F(TexturesAndEffectsTest, DemoFollowsThePointerWhileTheSecondaryButtonIsHeld) {
  ImageEffects::SetSupported(true);
  // Round numbers keep the shares easy: a press at (250, 1500) gives 250 / 1000 = 0.25 and 1500 /
  // 2000 = 0.75. The size must be set before pointer events are turned into shares.
  Input::SetScreenSize(1000, 2000);
  auto* demo = GameObject::Create("Demo")->AddComponent<Demo>();
  Application::Step(1.f / 60);
  ASSERT_TRUE(demo->enabled());
  EXPECT_EQ(ImageEffects::Live().size(), 1u);
  EXPECT_FLOAT_EQ(demo->m_MouseX, 0.5f);
  EXPECT_NE(demo->GetComponentInChildren<Text>(), nullptr);  // its caption

  Input::QueuePointerDown({100, 200}, 0);  // the primary button does not steer it
  Application::Step(1.f / 60);
  EXPECT_FLOAT_EQ(demo->m_MouseX, 0.5f);
  Input::QueuePointerUp({100, 200}, 0);
  Input::QueuePointerDown({250, 1500}, 1);
  Application::Step(1.f / 60);
  EXPECT_TRUE(demo->m_TraceMouse);
  EXPECT_FLOAT_EQ(demo->m_MouseX, 0.25f);
  EXPECT_FLOAT_EQ(demo->m_MouseY, 0.75f);
  // A plain move is followed as long as the button is down: y = 500 gives 500 / 2000 = 0.25.
  Input::QueuePointerMove({500, 500});
  Application::Step(1.f / 60);
  EXPECT_FLOAT_EQ(demo->m_MouseY, 0.25f);
  Input::QueuePointerUp({500, 500}, 1);
  Application::Step(1.f / 60);
  EXPECT_FALSE(demo->m_TraceMouse);
  // Following this move would set x to 0.9, so the unchanged 0.5 shows that tracing ended with the
  // release.
  Input::QueuePointerMove({900, 900});
  Application::Step(1.f / 60);
  EXPECT_FLOAT_EQ(demo->m_MouseX, 0.5f);  // no longer traced
}

TEST_F(TexturesAndEffectsTest, DemoDrawsTheFrameThroughItsDistortion) {
  ImageEffects::SetSupported(true);
  auto* demo = GameObject::Create("Demo")->AddComponent<Demo>();
  Application::Step(1.f / 60);
  demo->m_MouseX = 0.25f;
  demo->m_MouseY = 0.75f;
  // Vertical stripes of red and blue, 4 pixels wide.
  ScreenImage source, out;
  // Stripes give the distortion something to show: in a single-coloured image, bending would leave
  // the pixels as they are.
  source.Resize(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) source.At(x, y) = (x / 4) % 2 ? kBlue : kRed;
  // Called directly, with the centre set by hand, so neither a renderer nor the pointer takes
  // part. The call also stores its settings in the material, which is why they are read
  // afterwards.
  demo->OnRenderImage(source, out);
  Vec4 center = demo->m_Mat->GetVector("_Center");
  EXPECT_EQ(center, (Vec4{0.25f, 0.75f, 0, 0}));
  EXPECT_FLOAT_EQ(demo->m_Mat->GetFloat("_DarkRange"), 0.1f);
  EXPECT_FLOAT_EQ(demo->m_Mat->GetFloat("_Distortion"), -2);
  // Stops the test here if the output has another width, since the pixel reads below rely on it.
  ASSERT_EQ(out.width, 64);
  // The centre (a quarter across, a quarter down the screen) keeps its pixel; far from it the
  // picture is bent and darkened.
  EXPECT_EQ(out.At(16, 16), source.At(16, 16));
  // Row 0 is the top of the image while the centre's y counts from the bottom, so the fixed point
  // is column 0.25 * 64 = 16 and row (1 - 0.75) * 64 = 16.
  int changed = 0;
  for (size_t i = 0; i < out.pixels.size(); ++i) changed += !(out.pixels[i] == source.pixels[i]);
  EXPECT_GT(changed, 64 * 64 / 2);
  // Red and blue add up to 255 in either stripe, so bending alone could not bring the sum below
  // 120; only darkening can.
  EXPECT_LT(out.At(63, 63).r + out.At(63, 63).b, 120);
}
