/*
 * Builds the ending's objects in code and hands them to a PlayEnd component, which gets pointers
 * to the sky, the ground, both landscapes, the credit lines, the mask, the black cover and the
 * result panel. BuildEndingScene adds the canvas children from back to front, so the order of its
 * steps is also the layering: moving a block changes what covers what. The helpers above it each
 * make one piece and return the component or object that has to be kept. Both runs' landscapes are
 * built every time, and parts that appear later start inactive. Registering the scene only records
 * the builder under its path.
 */
#include "content/ending/EndingScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/MainCamera.h"
#include "content/battle_parts/Conditions.h"
#include "content/battle_ui/UiArt.h"
#include "engine/core/Core.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/AlphaGroup.h"
#include "menus/ending/EndingResult.h"
#include "menus/ending/FlowerInWind.h"
#include "menus/ending/Hero.h"
#include "menus/ending/PlayEnd.h"
#include "menus/ending/SkyCloud.h"

namespace Content {

namespace {

using BattleParts::AtEnd;
using BattleParts::If;
using BattleParts::To;
using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vec2;
using namespace BattleUi;

// The ending's palette: a dawn sky over green hills; the expert run's dusk over red ones.
const Color kSkyTop{0.28f, 0.45f, 0.78f, 1}, kSkyLow{0.93f, 0.72f, 0.55f, 1};
const Color kHillNormal{0.22f, 0.52f, 0.3f, 1}, kHillNormalFar{0.35f, 0.62f, 0.4f, 1};
const Color kHillExpert{0.45f, 0.16f, 0.2f, 1}, kHillExpertFar{0.6f, 0.25f, 0.25f, 1};
const Color kFlower{0.95f, 0.45f, 0.6f, 1}, kFlowerExpert{0.98f, 0.78f, 0.3f, 1};
const Color kInk{0.96f, 0.94f, 0.9f, 1};

Engine::Image* Picture(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Engine::SpritePtr sprite,
                       Color color = Color::White()) {
  // The element takes its size from the sprite, so the sprite must not be null. The size has to be
  // read here, before the next line moves the pointer away.
  GameObject* go = Element(parent, name, anchor, position, sprite->size);
  return ImageOn(go, std::move(sprite), color);
}

// A flower leaning by `bend` (0 upright, 1 fully over): a narrow bloom on a stem, one convex shape.
Engine::SpritePtr FlowerPose(float bend, Color color) {
  // The stem's foot stays at x -6 to 6 while the bloom moves sideways and down. At bend 0 the tip
  // is at (0, 120), at 0.5 it is at (27.5, 107.5), and at 1 it is at (55, 95).
  float lean = bend * 55, drop = bend * 25;
  return Engine::Sprite::Polygon("Flower", {{-6, 0}, {6, 0}, {18 + lean, 90 - drop}, {lean, 120 - drop}, {-14 + lean, 92 - drop}},
                                 color);
}

// `count` flowers spread over the hill; none stands within `clear` of the x `keepClear` (the
// hero's place), so no flower is drawn over the hero's legs.
void Flowers(Transform* parent, Color color, int count, float keepClear = 0, float clear = 0) {
  std::vector<Engine::SpritePtr> poses;
  // Five poses with bends 0, 0.25, 0.5, 0.75 and 1, made once per call and shared by its flowers;
  // a flower is animated by changing its sprite, from upright to fully over.
  for (int i = 0; i < 5; ++i) poses.push_back(FlowerPose(static_cast<float>(i) / 4, color));
  for (int i = 0; i < count; ++i) {
    // Even spacing from -420 to 420: 7 flowers stand 140 apart, 5 stand 210 apart. The max keeps a
    // single flower from dividing by zero; it then stands at -420.
    float x = -420 + 840.f * static_cast<float>(i) / static_cast<float>(std::max(1, count - 1));
    // With keepClear 140 and clear 100, the flower at 140 is left out while those at 0 and 280
    // stay, so a count of 7 gives 6 flowers. With the default clear of 0 the test is never true
    // and none is left out.
    if (std::fabs(x - keepClear) < clear) continue;
    // The remainder staggers the heights without a random number, so the hill looks the same on
    // every build: the first four flowers get y -60, -97, -84 and -71.
    Engine::Image* image = Picture(parent, "Flower", {0.5f, 1}, {x, -60.f - static_cast<float>((i * 37) % 50)}, poses[0]);
    image->color = Color::White();
    auto* flower = image->gameObject()->AddComponent<Game::Ending::FlowerInWind>();
    flower->image = image;
    flower->sprites = poses;
    flower->restMin = 1.5f;
    flower->restMax = 4;
  }
}

// The hero on the hill: body, head and spear, its cape swept back when the wind catches it.
void EndingHero(Transform* parent, Vec2 position) {
  GameObject* hero = Element(parent, "Ending Hero", {0.5f, 1}, position, {160, 240});
  // The cape is made before the body, head and spear so that it lies behind them. The wind clip
  // finds it by the name "Cape", so renaming the object would leave that clip with nothing to
  // turn.
  GameObject* cape = Element(hero->transform(), "Cape", {0.5f, 0.5f}, {-10, 20}, {90, 150});
  ImageOn(cape, Engine::Sprite::Polygon("Cape", {{-45, 75}, {10, 75}, {30, -75}, {-60, -60}}, {0.75f, 0.2f, 0.25f, 1}));
  Picture(hero->transform(), "Body", {0.5f, 0.5f}, {0, 0}, Box("Body", {70, 130}, {0.25f, 0.35f, 0.65f, 1}));
  Picture(hero->transform(), "Head", {0.5f, 0.5f}, {0, 95}, Engine::Sprite::Circle("Head", 64, {0.98f, 0.85f, 0.7f, 1}));
  Picture(hero->transform(), "Spear", {0.5f, 0.5f}, {55, 30}, Box("Spear", {10, 230}, {0.85f, 0.85f, 0.9f, 1}));

  auto idle = Engine::AnimationClip::Create("Idle", 2, true);
  // Breathing: the height goes from 1 to 1.03 and back to 1 over the clip's 2 seconds. The first
  // and last values are equal, so the loop has no jump.
  idle->SetCurve("", Engine::AnimatedProperty::LocalScaleY,
                 Engine::AnimationCurve({{0, 1}, {1, 1.03f}, {2, 1}}));
  auto wind = Engine::AnimationClip::Create("Wind", 1.2f, false);
  // The cape swings to -28 degrees within 0.3 s and takes the other 0.9 s to fall back. It ends at
  // 0 exactly at the clip's length, so the return to Idle does not snap.
  wind->SetCurve("Cape", Engine::AnimatedProperty::LocalRotation, Engine::AnimationCurve({{0, 0}, {0.3f, -28}, {1.2f, 0}}));
  auto controller = Engine::AnimatorController::Create("Ending Hero");
  // The state and trigger names are plain strings, matched again by the two transitions below.
  // HasWind starts the gust, and the end of the Wind clip leads back to Idle without any
  // parameter.
  controller->AddTrigger("HasWind").AddState("Idle", idle).AddState("Wind", wind);
  controller->AddTransition("Idle", To("Wind", {If("HasWind")}));
  controller->AddTransition("Wind", AtEnd("Idle"));
  auto* animator = hero->AddComponent<Engine::Animator>();
  animator->SetController(controller);
  auto* wander = hero->AddComponent<Ending::Hero>();
  wander->animator = animator;
  wander->animateSec = 2;
  wander->windA = 1;
  wander->windB = 3;
  wander->timer = 2;
}

// Hills of one run's landscape, with its flowers (and the hero in the normal run's).
GameObject* Landscape(Transform* ground, const std::string& name, Color near, Color far, Color flower, bool hero) {
  // Everything of one run hangs under this holder, so switching the returned object on or off
  // shows or hides the hills, flowers and hero together.
  GameObject* scene = Stretch(ground, name);
  Picture(scene->transform(), "Far Hill", {0.3f, 1}, {0, -40}, Engine::Sprite::Circle("Hill", 900, far));
  Picture(scene->transform(), "Near Hill", {0.75f, 1}, {0, -10}, Engine::Sprite::Circle("Hill", 1100, near));
  GameObject* land = Element(scene->transform(), "Land", {0.5f, 0.5f}, {0, -100}, {1080, 900});
  ImageOn(land, Box("Land", {1080, 900}, near));
  // One constant places both the gap in the flowers and the hero, so the two cannot drift apart
  // when the hero is moved.
  constexpr float kHeroX = 140;
  if (hero) Flowers(scene->transform(), flower, 7, kHeroX, 100);
  else Flowers(scene->transform(), flower, 5);
  if (hero) EndingHero(scene->transform(), {kHeroX, -40});
  return scene;
}

// The credit lines share one parent and one box, so two active lines would lie on top of each
// other. Each therefore starts inactive and is switched on when its turn comes.
Engine::Text* Line(Transform* parent, const std::string& name, const std::string& text) {
  Engine::Text* line = Label(parent, name, text, 64, {1000, 200});
  line->color = kInk;
  line->gameObject()->SetActive(false);
  return line;
}

// Hides a block twice, by alpha 0 and by being inactive. To show it, the object must be activated
// and its alpha raised; either step alone leaves it unseen.
Engine::CanvasGroup* Group(GameObject* go) {
  auto* group = go->AddComponent<Engine::CanvasGroup>();
  group->alpha = 0;
  go->SetActive(false);
  return group;
}

// The title, souls and buttons each get a hidden group of their own, so they can appear one after
// another. The panel around them is inactive as well and has to be switched on before any group
// can show.
Game::Ending::EndingResult* ResultPanel(Transform* canvas) {
  GameObject* panel = Stretch(canvas, "Result");
  auto* result = panel->AddComponent<Game::Ending::EndingResult>();

  GameObject* title = Element(panel->transform(), "Title", {0.5f, 0.72f}, {0, 0}, {1000, 500});
  GameObject* banner = Element(title->transform(), "Congratulation", {0.5f, 0.5f}, {0, 92}, {900, 190});
  result->congratulation = ImageOn(banner, Box("Banner", {900, 190}, {0.85f, 0.62f, 0.18f, 1}));
  Label(banner->transform(), "Text", "CONGRATULATIONS", 84, {880, 180})->color = {0.15f, 0.08f, 0.02f, 1};
  result->Title = Group(title);

  // The soul and its number side by side, the pair in the middle as on the lose screen: the block
  // is as wide as the soul, a gap and a four-digit count.
  GameObject* souls = Element(panel->transform(), "Souls", {0.5f, 0.5f}, {0, 0}, {480, 180});
  Picture(souls->transform(), "Soul", {0, 0.5f}, {55, 0}, Engine::Sprite::Circle("Soul", 110, {0.55f, 0.85f, 1, 1}));
  // Both parts are placed from the block's left edge. The soul covers 0 to 110, a gap of 30
  // follows, and the 340 wide number, centred at 310, covers 140 to 480, which is the block's full
  // width.
  GameObject* number = Element(souls->transform(), "Counter", {0, 0.5f}, {140 + 170, 0}, {340, 160});
  // The first text comes from EndingResult's own Counter function, so the number has its final
  // format before any counting begins.
  Engine::Text* counter = TextOn(number, Game::Ending::EndingResult::Counter(0), 96, Engine::TextAnchor::MiddleLeft);
  counter->color = kInk;
  result->counter = counter;
  result->souls = Group(souls);

  GameObject* buttons = Element(panel->transform(), "Buttons", {0.5f, 0.3f}, {0, 0}, {1000, 200});
  // The two buttons are centred at -250 and 250 and are 420 wide, so they span -460 to -40 and 40
  // to 460, with 80 between them.
  Engine::Button* exit = ButtonBox(buttons->transform(), "Exit", {0.5f, 0.5f}, {-250, 0}, {420, 160},
                                   {0.3f, 0.35f, 0.5f, 1}, "Exit", 60);
  exit->onClick.AddListener(result, &Game::Ending::EndingResult::OnClick_Exit);
  result->btnExit = exit->GetComponent<Engine::Image>();
  Engine::Button* ads = ButtonBox(buttons->transform(), "Ads", {0.5f, 0.5f}, {250, 0}, {420, 160},
                                  {0.3f, 0.6f, 0.35f, 1}, "Bonus", 60);
  ads->onClick.AddListener(result, &Game::Ending::EndingResult::OnClick_Ads);
  result->btnAds = ads->GetComponent<Engine::Image>();
  // A small play sign beside the word: the bonus is a video.
  Picture(ads->transform(), "Video", {0.5f, 0.5f}, {-150, 0},
          Engine::Sprite::Polygon("Play", {{-18, -22}, {24, 0}, {-18, 22}}, {1, 1, 1, 1}));
  result->buttons = Group(buttons);

  panel->SetActive(false);
  return result;
}

}  // namespace

void BuildEndingScene() {
  MainCamera(Color::Black());

  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Engine::Canvas>();
  Transform* canvas = canvasObject->transform();
  // PlayEnd sits on an object outside the canvas. Its fields are filled one by one as the objects
  // below are made, so a block that is removed leaves its field unset.
  auto* end = GameObject::Create("PlayEnd")->AddComponent<Game::Ending::PlayEnd>();
  end->waitForNextScene = kEndingWaitForNextScene;

  // The sky, with the cloud strip drifting over it.
  GameObject* sky = Stretch(canvas, "Sky");
  ImageOn(sky, Box("Sky", {1080, 1920}, kSkyTop));
  Picture(sky->transform(), "Horizon", {0.5f, 0.5f}, {0, -300}, Box("Glow", {1080, 700}, kSkyLow));
  end->sky = sky->GetComponent<Engine::RectTransform>();
  // The 10 by 10 element is only a holder at the sky's left edge, 70% of the way up; the clouds'
  // visible size comes from the sprite.
  GameObject* clouds = Element(sky->transform(), "Clouds", {0, 0.7f}, {0, 0}, {10, 10});
  Engine::SpritePtr puff = Engine::Sprite::Circle("Cloud", 220, {1, 1, 1, 0.85f});
  // The height must be changed before Picture is called, because Picture copies the sprite's size
  // into the element. The cloud then measures 220 by 95.
  puff->size.y = 95;  // a flat oval
  Engine::Image* cloud = Picture(clouds->transform(), "Cloud", {0.5f, 0.5f}, {0, 0}, puff);
  auto* strip = clouds->AddComponent<Ending::SkyCloud>();
  strip->first = cloud;
  strip->width = 2600;
  strip->scaleMin = 0.7f;
  strip->scaleMax = 1.3f;
  strip->yMin = -60;
  strip->yMax = 80;
  strip->offsetMin = 1.1f;
  strip->offsetMax = 1.8f;
  strip->moveEvery = 0.5f;
  strip->moveStep = -6;

  // The ground with both runs' landscapes; it rises from 300 below.
  GameObject* ground = Element(canvas, "Ground", {0.5f, 0}, {0, -300}, {1080, 900});
  Engine::RectTransform* groundRect = ground->GetComponent<Engine::RectTransform>();
  // With the pivot on the bottom edge, the position set next refers to the ground's foot, which
  // starts 300 below the canvas's foot. With a centred pivot the same number would put the ground
  // 450 lower.
  groundRect->SetPivot({0.5f, 0});
  groundRect->SetAnchoredPosition({0, -300});
  end->ground = groundRect;
  end->sceneNormal = Landscape(ground->transform(), "Scene Normal", kHillNormal, kHillNormalFar, kFlower, true);
  end->sceneExpert = Landscape(ground->transform(), "Scene Expert", kHillExpert, kHillExpertFar, kFlowerExpert, false);
  end->sceneExpert->SetActive(false);  // the screen routine picks the run's own

  // The mask that sweeps up over the picture at the end.
  GameObject* mask = Element(canvas, "Fade Mask", {0.5f, 0.5f}, {0, -1000}, {1080, 2400});
  Engine::RectTransform* maskRect = mask->GetComponent<Engine::RectTransform>();
  // The pivot is the mask's top edge, placed 1000 below the canvas centre. On a 1920 high canvas
  // the lower half is 960, so the mask starts 40 out of sight. Its height of 2400 is more than
  // enough to cover the picture once it has risen.
  maskRect->SetPivot({0.5f, 1});
  maskRect->SetAnchoredPosition({0, -1000});
  ImageOn(mask, Box("Mask", {1080, 2400}, {0.04f, 0.04f, 0.1f, 0.92f}));
  end->fadeMask = maskRect;

  // The credit lines, one at a time.
  GameObject* credits = Element(canvas, "Credits", {0.5f, 0.87f}, {0, 0}, {1000, 200});
  // The fade group is on the outer object and the lines hang under the Mover inside it, so fading
  // and moving the credits work on separate objects.
  auto* subTitles = credits->AddComponent<AlphaGroup>();
  end->subTitles = subTitles;
  GameObject* mover = Stretch(credits->transform(), "Mover");
  end->subMover = mover->transform();
  end->subOrvo = Line(mover->transform(), "Orvo", "A game by Orvo")->gameObject();
  end->subDunek = Line(mover->transform(), "Dunek", "Made with Dunek Tavro")->gameObject();
  end->subSound = Line(mover->transform(), "Sound", "Music and sound by Morvanta")->gameObject();
  end->subGameover = Line(mover->transform(), "Gameover", "Thank you for playing")->gameObject();
  end->subChallenge = Line(mover->transform(), "Challenge", "Now try the expert run!")->gameObject();

  // The black cover, opaque at first; the result panel shows over it.
  GameObject* black = Stretch(canvas, "Black");
  // The sprite is white and the black comes from the image's colour, so the cover can be
  // recoloured or faded through the image alone.
  end->black = ImageOn(black, Box("Black", {1080, 1920}, Color::White()), Color::Black());
  end->result = ResultPanel(canvas);
}

// Only the function's address is handed over; no object is made until the scene is built.
void RegisterEndingScene() { Engine::SceneManager::Register(kEndingScenePath, &BuildEndingScene); }

}  // namespace Content
