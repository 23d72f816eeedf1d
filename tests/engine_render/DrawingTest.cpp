/*
 * Sets up small scenes and checks what the render system would draw, without looking at a picture.
 * Order() asks RenderSystem::CollectVisible() which renderers are seen and in which order, while
 * BuildDrawList() turns the scene into vertices, indices and labels whose extent and colour can be
 * compared with exact numbers. The sorting layers are defined anew in SetUp(). Tests reuse one
 * DrawList, since each build replaces what it held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Drawing.h"
#include "engine/render/Lines.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Tilemap.h"
#include "support/World.h"

using namespace Engine;

namespace {

// Given as corner and size, so it covers -10 to 10 on both axes.
const Rect kView{-10, -10, 20, 20};

class DrawingTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Listed from back to front. Renderers that name no layer sort between "Background" and
    // "Roles" in the tests below.
    SortingLayer::Define({"Background", "Default", "Roles", "Effects"});
  }

  // A box one unit wide and high, centred on its object, so it reaches half a unit to each side
  // before scaling. The object's name is what Order() reports.
  static SpriteRenderer* Box(const char* name, Vec3 at, Color color = Color::White(), Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Box(name, {1, 1}, color);
    return r;
  }

  // Names from back to front: what is drawn last, and so lies on top, comes last.
  static std::vector<std::string> Order(const Rect& view = kView) {
    std::vector<const Renderer*> out;
    RenderSystem::CollectVisible(view, out);
    std::vector<std::string> names;
    for (auto* r : out) names.push_back(r->name());
    return names;
  }

  // The horizontal extent of everything drawn.
  static std::pair<float, float> XRange(const DrawList& list) {
    // An empty list leaves these start values, with the low end above the high one, so it cannot
    // pass for a real extent.
    float lo = 1e9f, hi = -1e9f;
    for (auto& v : list.vertices) {
      lo = std::min(lo, v.position.x);
      hi = std::max(hi, v.position.x);
    }
    return {lo, hi};
  }
};

}  // namespace

TEST_F(DrawingTest, SortsByLayerOrderDepthThenGroup) {
  auto* roles = Box("roles", {0, 0, 0});
  roles->SetSortingLayerName("Roles");
  auto* back = Box("back", {0, 0, 0});
  back->SetSortingLayerName("Background");
  // Order 50 does not help: the layer is compared first, so "back" stays behind everything in
  // later layers.
  back->sortingOrder = 50;
  auto* high = Box("high", {0, 0, 0});
  high->sortingOrder = 2;
  // With layer and order equal, the larger z is farther away and is drawn first: 5 before -5.
  Box("far", {0, 0, 5});
  auto* near = Box("near", {0, 0, -5});
  EXPECT_EQ(Order(), (std::vector<std::string>{"back", "far", "near", "high", "roles"}));

  // A sorting group lifts its children as one unit, whatever their own orders.
  auto* group = GameObject::Create("group");
  auto* g = group->AddComponent<SortingGroup>();
  g->SetSortingLayerName("Roles");
  // One above the order 0 of "roles" in the same layer, so the whole group is drawn after it.
  g->sortingOrder = 1;
  auto* inner2 = Box("inner2", {0, 0, 0}, Color::White(), group->transform());
  inner2->sortingOrder = 2;
  auto* inner1 = Box("inner1", {0, 0, 0}, Color::White(), group->transform());
  // Inside the group the same rules apply again: the earlier layer puts inner1 behind inner2
  // despite 99 against 2. Outside the group these values have no effect.
  inner1->SetSortingLayerName("Background");
  inner1->sortingOrder = 99;
  EXPECT_EQ(Order(), (std::vector<std::string>{"back", "far", "near", "high", "roles", "inner1", "inner2"}));

  // Disabled renderers and inactive objects are not drawn.
  high->SetEnabled(false);
  near->gameObject()->SetActive(false);
  EXPECT_EQ(Order(), (std::vector<std::string>{"back", "far", "roles", "inner1", "inner2"}));
}

TEST_F(DrawingTest, CullsWhatLiesOutsideTheView) {
  Box("in", {0, 0, 0});
  Box("edge", {10.4f, 0, 0});  // half a unit wide: touches the view
  // Its left side is at 12 - 0.5 = 11.5, past the view's edge at 10, while "edge" begins at 9.9.
  Box("out", {12, 0, 0});
  auto* big = Box("big", {30, 0, 0});
  // Half of 45 is 22.5, so the box begins at 30 - 22.5 = 7.5. Judging by the centre alone would
  // lose it.
  big->transform()->SetLocalScale({45, 1, 1});  // reaches back into the view
  auto names = Order();
  // Sorted by name, so the check concerns only which boxes were kept.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big", "edge", "in"}));
}

TEST_F(DrawingTest, UnknownSortingLayerGoesInFrontWithAWarning) {
  int warnings = 0;
  int id = Debug::Subscribe([&](const LogEntry& e) { warnings += e.type == LogType::Warning; });
  auto* ui = Box("ui", {0, 0, 0});
  ui->SetSortingLayerName("Overlay Nobody Defined");
  auto* fx = Box("fx", {0, 0, 0});
  fx->SetSortingLayerName("Effects");
  // The callback refers to the local counter, so it has to be removed before the test returns.
  Debug::Unsubscribe(id);
  EXPECT_EQ(warnings, 1);
  // "ui" was created first but is drawn last, in front of "Effects", the last layer defined.
  EXPECT_EQ(Order(), (std::vector<std::string>{"fx", "ui"}));
  EXPECT_EQ(ui->sortingLayerName(), "Overlay Nobody Defined");
}

TEST_F(DrawingTest, MaterialIsSharedUntilARendererTakesItsOwn) {
  auto shared = std::make_shared<Material>();
  auto* a = Box("a", {0, 0, 0});
  auto* b = Box("b", {0, 0, 0});
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // Written through the shared pointer, so every renderer that uses this material sees it.
  shared->SetFloat("_Progress", 0.5f);
  EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Progress"), 0.5f);

  const MaterialPtr& own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_FLOAT_EQ(own->GetFloat("_Progress"), 0.5f) << "the copy starts with the shared values";
  EXPECT_EQ(a->material(), own) << "later calls give the same copy";
  own->SetFloat("_Progress", 1);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Progress"), 0.5f);

  // A template copy shares the original's material (its own copy included) until it asks.
  GameObject* copy = Instantiate(a->gameObject());
  auto* c = copy->GetComponent<SpriteRenderer>();
  EXPECT_EQ(c->sharedMaterial(), own);
  // Although `own` was made for a, it counts as shared for the copy, so asking for material()
  // clones it once more and leaves a's values alone.
  EXPECT_NE(c->material(), own);
  c->material()->SetFloat("_Progress", 0);
  EXPECT_FLOAT_EQ(own->GetFloat("_Progress"), 1);

  // A material given as the renderer's own is used as it is.
  auto mine = std::make_shared<Material>();
  b->SetMaterial(mine);
  // SetMaterial() hands over ownership in this sense: no further copy is made, unlike after
  // SetSharedMaterial().
  EXPECT_EQ(b->material(), mine);
  // A renderer without any material gets a fresh one on request.
  auto* d = Box("d", {0, 0, 0});
  EXPECT_NE(d->material(), nullptr);
}

TEST_F(DrawingTest, MaterialPropertiesShapeThePicture) {
  auto* r = Box("mask", {0, 0, 0});
  // Four units wide around the centre gives -2 to 2, the full extent that the following checks cut
  // down.
  r->sprite->size = {4, 2};
  DrawList list;
  RenderSystem::BuildDrawList(kView, {}, list);
  EXPECT_EQ(XRange(list), std::make_pair(-2.f, 2.f));

  // A wipe shows the share "_Progress" of the width, from the left.
  r->material()->SetFloat("_Progress", 0.25f);
  RenderSystem::BuildDrawList(kView, {}, list);
  // A quarter of 4 units is 1, counted from the left side at -2.
  EXPECT_EQ(XRange(list), std::make_pair(-2.f, -1.f));
  r->material()->SetFloat("_Progress", 0);
  RenderSystem::BuildDrawList(kView, {}, list);
  EXPECT_TRUE(list.vertices.empty()) << "an open wipe draws nothing";
  // A dissolving shader reads it the other way round.
  r->material()->shaderName = "Sprites/Dissolve";
  RenderSystem::BuildDrawList(kView, {}, list);
  // _Progress is still 0, which hid everything a moment ago and now shows the full shape.
  EXPECT_EQ(XRange(list), std::make_pair(-2.f, 2.f));

  // A circle fade grows the shape from its centre.
  r->material()->shaderName = "Sprites/Default";
  r->material()->SetFloat("_Progress", 1);
  // Half the size around the centre: -2 to 2 becomes -1 to 1. _Progress was set back to 1 first,
  // or the wipe would cut the shape as well.
  r->material()->SetFloat("_CircleFade_Size_1", 0.5f);
  RenderSystem::BuildDrawList(kView, {}, list);
  EXPECT_EQ(XRange(list), std::make_pair(-1.f, 1.f));
  r->material()->SetFloat("_CircleFade_Size_1", 1);

  // Fades multiply alpha, brightness the colour (clamped), "_Color" tints.
  r->material()->SetFloat("_Alpha", 0.5f);
  r->material()->SetFloat("_SpriteFade", 0.5f);
  r->material()->SetFloat("_Power", 2);
  r->color = {0.4f, 0.8f, 0.2f, 1};
  r->material()->SetColor("_Color", {1, 0.5f, 1, 1});
  RenderSystem::BuildDrawList(kView, {}, list);
  ASSERT_FALSE(list.vertices.empty());
  Color c = list.vertices[0].color;
  // Each channel is colour * tint * power: 0.4 * 1 * 2, 0.8 * 0.5 * 2 and 0.2 * 1 * 2. Green shows
  // that clamping must come after the tint: 0.8 * 2 clamped to 1 and then halved would give 0.5.
  // Alpha is 0.5 * 0.5.
  EXPECT_NEAR(c.r, 0.8f, 1e-5f);
  EXPECT_NEAR(c.g, 0.8f, 1e-5f);
  EXPECT_NEAR(c.b, 0.4f, 1e-5f);
  EXPECT_NEAR(c.a, 0.25f, 1e-5f);
}

TEST_F(DrawingTest, FlipsShapesLabelsAndMasks) {
  auto* r = Box("tri", {0, 0, 0});
  r->sprite = Sprite::Polygon("tri", {{0, 0}, {2, 0}, {0, 1}}, Color::White(), "T");
  r->flipX = true;
  DrawList list;
  RenderSystem::BuildDrawList(kView, {}, list);
  // The mirror line is the object's origin and not the middle of the shape, so 0 to 2 becomes -2
  // to 0.
  EXPECT_EQ(XRange(list), std::make_pair(-2.f, 0.f));
  ASSERT_EQ(list.labels.size(), 1u);
  EXPECT_EQ(list.labels[0].text, "T");
  EXPECT_EQ(list.labels[0].indexEnd, list.indices.size()) << "a label is drawn over its own shape";

  // A chain shows only inside its mask; without any mask it does not show.
  r->flipX = false;
  r->sprite = Sprite::Box("chain", {6, 1}, Color::White());
  r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  RenderSystem::BuildDrawList(kView, {}, list);
  // The geometry itself is left out or cut, which is why masking can be checked on the vertices.
  EXPECT_TRUE(list.vertices.empty());
  auto* maskGo = GameObject::Create("mask");
  maskGo->transform()->SetPosition({-2, 0, 0});
  auto* mask = maskGo->AddComponent<SpriteMask>();
  mask->sprite = Sprite::Box("m", {1, 1}, Color::White());
  maskGo->transform()->SetLocalScale({2, 4, 1});  // the chain's length is the mask's x scale
  RenderSystem::BuildDrawList(kView, {}, list);
  auto range = XRange(list);
  // The mask is 1 * 2 wide around x = -2, so of the chain's -3 to 3 only -3 to -1 remains.
  EXPECT_NEAR(range.first, -3, 1e-4f);
  EXPECT_NEAR(range.second, -1, 1e-4f);
}

TEST_F(DrawingTest, ScreenEffectsGradeTheColours) {
  ColorTransform t;
  Color red{1, 0, 0, 0.5f};
  EXPECT_EQ(t.Apply(red), red) << "the normal settings change nothing";

  t.saturation = 0;
  Color grey = t.Apply(red);
  EXPECT_NEAR(grey.r, grey.g, 1e-5f);
  EXPECT_NEAR(grey.g, grey.b, 1e-5f);
  // Grading works on the colour alone and passes alpha through.
  EXPECT_FLOAT_EQ(grey.a, 0.5f);

  // The darkened tone mapper of the slash phase.
  ColorTransform dark;
  dark.tone.neutralBlackIn = 0.1f;
  dark.tone.neutralBlackOut = -0.085f;
  dark.tone.neutralWhiteLevel = 8;
  Color w = dark.Apply(Color::White());
  // Only a band is checked: white must come out clearly darker, but not close to black.
  EXPECT_LT(w.r, 0.7f);
  EXPECT_GT(w.r, 0.3f);

  // The red flash: Y down, U down, V up makes a grey redder.
  ColorTransform flash;
  flash.y = -0.27f * 0.5f;
  flash.u = -0.2f * 0.5f;
  flash.v = 0.36f * 0.5f;
  Color g = flash.Apply(Color::Gray());
  // Grey starts with equal channels, so the whole difference comes from the three offsets.
  EXPECT_GT(g.r, g.g + 0.2f);

  // From the scene: the grading of a profile, summed filters, the densest fog.
  auto* cam = GameObject::Create("cam");
  auto* pp = cam->AddComponent<PostProcessBehaviour>();
  pp->profile = std::make_shared<PostProcessProfile>();
  pp->profile->colorGrading.settings.basic.saturation = 0.25f;
  cam->AddComponent<CameraColorFilter>()->V = 0.2f;
  cam->AddComponent<Fog2D>()->density = 0.36f;
  // Reads the scene at the moment of the call; later changes to the components need a new call, as
  // below.
  ColorTransform s = ColorTransform::FromScene();
  EXPECT_FLOAT_EQ(s.saturation, 0.25f);
  EXPECT_FLOAT_EQ(s.v, 0.2f);
  EXPECT_FLOAT_EQ(s.fogDensity, 0.36f);
  pp->profile->colorGrading.enabled = false;
  cam->GetComponent<Fog2D>()->SetEnabled(false);
  s = ColorTransform::FromScene();
  // A profile whose grading is off counts as the normal saturation of 1, not as the 0.25 it still
  // holds.
  EXPECT_FLOAT_EQ(s.saturation, 1);
  EXPECT_FLOAT_EQ(s.fogDensity, 0);
}

TEST_F(DrawingTest, LinesTrailsAndTiles) {
  auto* line = GameObject::Create("beam")->AddComponent<LineRenderer>();
  // The count makes room for the points, so it has to be set before they are.
  line->SetPositionCount(3);
  line->SetPosition(0, {-1, 0, 0});
  line->SetPosition(1, {0, 0, 0});
  line->SetPosition(2, {3, 0, 0});
  line->startWidth = 0.2f;
  line->endWidth = 0.6f;
  DrawList list;
  RenderSystem::BuildDrawList(kView, {}, list);
  EXPECT_EQ(list.triangleCount(), 4u) << "two quads";
  // The widths spread the line sideways only; nothing sticks out past its first and last point.
  EXPECT_EQ(XRange(list), std::make_pair(-1.f, 3.f));

  auto* eye = GameObject::Create("eye");
  auto* trail = eye->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  // Moves before each step, so every frame can leave a new point, and the trail's 0.5 s covers
  // about 30 of them.
  for (int i = 0; i < 30; ++i) {
    eye->transform()->SetPosition({static_cast<float>(i) * 0.1f, 0, 0});
    Application::Step();
  }
  // Points of the last half second only (one per frame: they are 0.1 apart).
  EXPECT_GE(trail->positionCount(), 29 - 30 + 30 / 2 - 1);
  EXPECT_LE(trail->positionCount(), 32);
  // The last index is the newest point: i = 29 gives x = 2.9.
  EXPECT_NEAR(trail->GetPosition(trail->positionCount() - 1).x, 2.9f, 1e-4f);
  trail->emitting = false;
  // Longer than the trail's 0.5 s, so even the newest point has expired.
  RunFor(0.6f);
  EXPECT_EQ(trail->positionCount(), 0) << "an idle trail fades away";

  auto* map = GameObject::Create("lava");
  auto* tiles = map->AddComponent<Tilemap>();
  map->AddComponent<TilemapRenderer>();
  // A tile without a sprite still draws, as a plain cell in its colour.
  auto tile = Tile::Create(nullptr, Color::Red());
  tiles->SetTile({0, 0, 0}, tile);
  tiles->SetTile({2, -1, 0}, tile);
  tiles->SetColor({2, -1, 0}, Color{1, 1, 1, 0.5f});
  // Cells are found by rounding down: -0.5 lies in row -1, where cutting off the fraction would
  // give row 0.
  EXPECT_EQ(tiles->WorldToCell({2.5f, -0.5f, 0}), (Vec3Int{2, -1, 0}));
  // Covers both cells: columns 0 to 2 are 3 wide, rows -1 and 0 are 2 high, from the corner (0,
  // -1).
  EXPECT_EQ(tiles->LocalBounds(), (Rect{0, -1, 3, 2}));
  // With the line and trail off, only the tiles are left in the list: two cells of two triangles
  // each.
  line->SetEnabled(false);
  trail->SetEnabled(false);
  RenderSystem::BuildDrawList(kView, {}, list);
  EXPECT_EQ(list.triangleCount(), 4u);
  // The last vertex belongs to the cell at (2, -1), whose own colour multiplies the tile's alpha:
  // 1 * 0.5.
  EXPECT_FLOAT_EQ(list.vertices.back().color.a, 0.5f);
}
