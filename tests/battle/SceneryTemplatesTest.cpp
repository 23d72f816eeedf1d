// Every template of the battle parts, copied as the game copies it: the animations the game waits
// on raise their events, the frame animations have the frames that are waited for, and each
// effect ends and removes itself. The exit door's sequence and the wind streak are checked here
// too, on their templates. Last, the shipped scenes are built whole and no sprite in them prints
// the machine's inside (a clip, a state or a frame number) on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "battle/AngelWing.h"
#include "battle/AttackEffect.h"
#include "battle/AttackEffectGroup.h"
#include "battle/Chain.h"
#include "battle/DodgeStars.h"
#include "battle/Door.h"
#include "battle/FlyCloud.h"
#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"
#include "battle/LandCrack.h"
#include "battle/Soul.h"
#include "battle/Teleport.h"
#include "battle/FrameAnimator.h"
#include "battle/ui/LoseCover.h"
#include "battle/ui/UiPause.h"
#include "battle/ui/UiSkill.h"
#include "content/battle/BattleScene.h"
#include "content/battle/StageTable.h"
#include "content/battle_scenes/BattleScenes.h"
#include "content/battle_parts/SoulPickup.h"
#include "content/boot/BootScene.h"
#include "content/ending/EndingScene.h"
#include "content/loading/LoadingScene.h"
#include "content/menu/MenuScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "foundation/Bgm.h"
#include "engine/render/PostProcess.h"
#include "foundation/Shake.h"
#include "StageFixture.h"
#include "support/BattleSession.h"

using namespace Engine;
namespace Parts = Content::BattleParts;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Templates are tested as running copies, and effects that remove themselves are watched through
// handles. The helpers answer the two questions that keep coming back: how long a copy lives, and
// whether the animators below an object have a controller and a receiver for each event.
class SceneryTemplateTest : public StageTest::StageFixture {
 protected:
  // A template can be inactive and its copy would be too, so the copy is switched on here; that is
  // the moment its life begins.
  static GameObject* Copy(GameObject* original, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original, parent);
    copy->SetActive(true);
    return copy;
  }
  // Runs frames until the handle reads empty; the seconds it took, or -1 after `limit`.
  static float SecondsUntilGone(const Engine::detail::HandleBase& h, float limit) {
    float start = Time::time();
    // The handle reads empty once the object is destroyed, which ends the loop. The limit is
    // counted in game time, so a piece that never goes returns -1 instead of hanging the run, and
    // -1 fails the ranges the callers check.
    while (h.GetObject()) {
      if (Time::time() - start > limit) return -1;
      Application::Step(kFrame);
    }
    return Time::time() - start;
  }
  // Every live animator below `root` (templates inside it are checked once copied).
  static void ExpectSoundAnimators(GameObject* root) {
    for (Animator* a : root->GetComponentsInChildren<Animator>(false)) {
      SCOPED_TRACE(a->name());
      // The lines below read through the controller, so an animator without one ends the helper
      // here.
      ASSERT_TRUE(a->runtimeAnimatorController());
      EXPECT_TRUE(a->runtimeAnimatorController()->Problems().empty());
      EXPECT_TRUE(a->MissingEventReceivers().empty());
    }
  }
};

}  // namespace

TEST_F(SceneryTemplateTest, HeroPartsAnimateWithEveryEventReceived) {
  MakeHub();
  Game::MyHero::Hero* hero = MakeStillHero();
  // One frame, so that the animators have entered their first state before they are asked for it.
  Application::Step(kFrame);
  ExpectSoundAnimators(hero->gameObject());
  EXPECT_EQ(hero->body->animator->GetCurrentAnimatorStateInfo().name, "Idle");
  for (auto* flame : {hero->body->headL.Get(), hero->body->headR.Get()}) {
    ASSERT_TRUE(flame);
    EXPECT_TRUE(flame->alpha);
    EXPECT_TRUE(flame->smokeA && flame->smokeB);
  }
  EXPECT_FALSE(hero->bodyHalf->enabled()) << "the blink waits for a hurt";
  EXPECT_FALSE(hero->outline->gameObject()->activeSelf());
}

TEST_F(SceneryTemplateTest, StrikeAnimationRaisesItsHitAndEndOnEveryPass) {
  MakeHub();
  Game::MyHero::Hero* hero = MakeStillHero();
  Animator* body = hero->body->animator.Get();
  std::vector<std::string> events;
  // The attack clip is found by its index, 1, so a change in the order of the hero's states would
  // make this read another clip.
  for (const auto& e : body->runtimeAnimatorController()->states[1].motion->events) events.push_back(e.functionName);
  EXPECT_NE(std::find(events.begin(), events.end(), "AttackHit"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "AttackEnd"), events.end());
  body->SetBool("Attack", true);
  Application::Step(kFrame);
  EXPECT_EQ(body->GetCurrentAnimatorStateInfo().name, "Attack");
  // Attack is a bool and stays set until it is cleared. Only then can the body be expected back in
  // Idle, here within 0.1 s.
  body->SetBool("Attack", false);
  RunFor(0.1f);
  EXPECT_EQ(body->GetCurrentAnimatorStateInfo().name, "Idle");
  body->SetBool("Dead", true);
  Application::Step(kFrame);
  EXPECT_EQ(body->GetCurrentAnimatorStateInfo().name, "Dead");
}

TEST_F(SceneryTemplateTest, LandingEffectReportsTheHeroBackWithinItsLife) {
  GameObject* store = Parts::Template("Store");
  Parts::BuildHeroEffects(store->transform());
  // The effects are children of the store and are found by name, so a renamed child would break
  // this lookup.
  GameObject* tele = Copy(Extensions::GetChild(store, "Teleport IN"));
  ExpectSoundAnimators(tele);
  auto* teleport = tele->GetComponent<Game::MyHero::Teleport>();
  int landed = 0;
  teleport->onLandSpear.AddListener([&landed] { ++landed; });
  // The wait for disappear is capped at 1 s, so an animation that never raises it fails the check
  // below instead of looping for ever.
  float start = Time::time();
  while (!teleport->disappear && Time::time() - start < 1) Application::Step(kFrame);
  EXPECT_TRUE(teleport->disappear);
  EXPECT_LT(Time::time() - start, 0.6f) << "the hero destroys the effect after 0.6 s";
  // Runs on until finish is set, which also leaves time for a second landing to be counted if
  // there were one.
  RunFor(0.3f);
  EXPECT_TRUE(teleport->finish);
  EXPECT_EQ(landed, 1);
}

TEST_F(SceneryTemplateTest, DodgeStarsAndAngelWingRemoveThemselves) {
  GameObject* store = Parts::Template("Store");
  Parts::BuildHeroEffects(store->transform());
  Handle<GameObject> stars = Copy(Extensions::GetChild(store, "Dodge Stars"));
  Handle<GameObject> wing = Copy(Extensions::GetChild(store, "Angel Wing"));
  float starsLife = SecondsUntilGone(stars, 5);
  EXPECT_GE(starsLife, 1.f);
  EXPECT_LT(starsLife, 2.f);
  // Both copies were made at the same moment, but this wait begins only when the stars are gone.
  // The two are therefore added: if the stars take 1.4 s, the wing has about 0.6 s left, 2 s in
  // all.
  EXPECT_NEAR(SecondsUntilGone(wing, 5) + starsLife, 2.f, 0.1f) << "the wing goes 2 s after it came";
}

TEST_F(SceneryTemplateTest, HitSparksHaveFramesToWaitForAndGo) {
  MakeHub();
  Game::MyHero::Hero* hero = MakeStillHero();
  AttackEffectGroup* group = hero->attackEffect.Get();
  ASSERT_TRUE(group->frameAnimator);
  // With a single frame there would be no change of frame for the spark to wait on.
  EXPECT_GE(group->frameAnimator->frames.size(), 2u);
  EXPECT_TRUE(group->frameAnimator->enabled());
  Handle<AttackEffect> spark = group->Clone({0, 0});
  ASSERT_TRUE(spark);
  EXPECT_EQ(spark->animate->key, group->frameAnimator->key);
  float life = SecondsUntilGone(spark, 3);
  EXPECT_GT(life, 0.f) << "a spark whose frames never move would stay for ever";
  EXPECT_LT(life, 1.f);
}

TEST_F(SceneryTemplateTest, DoorRisesOpensAndEndsAfterItsWholeSequence) {
  MakeHub();
  Parts::DoorParts parts = Parts::BuildDoor();
  Door* door = Copy(parts.door->gameObject())->GetComponent<Door>();
  FrameAnimator* animator = door->doorAnimator.Get();
  ASSERT_GE(animator->frames.size(), 2u) << "the door's opening is waited for";
  // Between n frames there are n - 1 steps, and fps is used here as the seconds each step takes:
  // five frames at 0.1 would open in 0.4 s.
  float opening = static_cast<float>(animator->frames.size() - 1) * animator->fps;
  EXPECT_FALSE(animator->enabled());
  // Before Appear runs, the door waits at its hidden height.
  EXPECT_EQ(door->sprite->transform()->localPosition().y, door->hidedenY);

  // The handle is kept because it tells when the whole sequence is over; the door itself stays in
  // the scene.
  RoutineHandle appear = door->StartCoroutine(door->Appear());
  float start = Time::time();
  RunFor(0.1f);
  EXPECT_TRUE(door->particle->gameObject()->activeSelf());
  EXPECT_TRUE(door->particle->isPlaying());
  // This brings the time to 2.1 s, inside the 3 s stretch that runs from 0.5 s to 3.5 s.
  RunFor(2);
  EXPECT_TRUE(door->shaker->enabled()) << "shaking while it rises";
  while (appear.IsRunning() && Time::time() - start < 10) Application::Step(kFrame);
  float took = Time::time() - start;
  // The fixed stretches add up to 4.5 s and the opening comes on top. Each of the five may overrun
  // by up to a frame, about 0.08 s together, which the tolerance takes in.
  EXPECT_NEAR(took, 0.5f + 3 + 0.5f + opening + 0.5f, 0.1f);
  EXPECT_EQ(door->sprite->transform()->localPosition(), (Vec3{0, door->visibleY, 0}));
  EXPECT_FALSE(door->shaker->enabled());
  // The shaker must end at zero, or the door would stay slightly out of place after the shaking.
  EXPECT_EQ(door->shaker->transform()->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(door->spriteAnimate->frame, static_cast<int>(animator->frames.size()) - 1);
  // Emission is what has to stop; particles already in the air may still be living out their time.
  EXPECT_FALSE(door->particle->isEmitting());
}

TEST_F(SceneryTemplateTest, ChainLockShootsItsFullLengthAndFallsSilent) {
  GameObject* chainObject = Copy(Parts::BuildChainLock()->gameObject());
  auto* chain = chainObject->GetComponent<Chain>();
  auto* sound = chainObject->GetComponent<AudioSource>();
  EXPECT_TRUE(sound->isPlaying());
  // Runs 0.1 s past the end of the shot, so the handle must be at rest and the sound over.
  RunFor(chain->delay + chain->duration + 0.1f);
  // The mask's x scale is the length of the chain. It shoots to the left, hence the minus.
  EXPECT_EQ(chain->handle->localPosition(), (Vec3{-chain->mask->transform()->localScale().x, 0, 0}));
  EXPECT_FALSE(sound->isPlaying());
}

TEST_F(SceneryTemplateTest, LandCrackGoesTwoSecondsAfterItWasPlaced) {
  Handle<GameObject> crack = Copy(Parts::BuildLandCrack()->gameObject());
  EXPECT_NEAR(SecondsUntilGone(crack, 5), 2.f, 0.1f);
}

TEST_F(SceneryTemplateTest, WindStreakLoopsFromItsStartAndIsHeardOnlyInPlay) {
  MakeHub();
  hub->battleState = Game::BattleState::WalkIn;
  FlyCloud* cloud = Copy(Parts::BuildFlyCloud(nullptr, {-5, 2, 0}, {5, 2, 0})->gameObject())->GetComponent<FlyCloud>();
  // Frames that land exactly on whole multiples of 0.3 s of game time.
  for (int i = 0; i < 3; ++i) Application::Step(0.3f);
  // A crossing takes 0.3 s, so three are complete and the next begins: the streak is back at x =
  // -5 and not waiting at 5.
  EXPECT_NEAR(cloud->mover->localPosition().x, -5, 0.01f);
  // Half a crossing more, and the middle between -5 and 5 is 0.
  Application::Step(0.15f);
  EXPECT_NEAR(cloud->mover->localPosition().x, 0, 0.05f);
  EXPECT_FALSE(cloud->windSound->enabled()) << "silent during the walk-in";
  // Play comes twice with a pause between, so the sound has to return after being silenced and not
  // merely stop once.
  for (auto state : {Game::BattleState::Play, Game::BattleState::MenuPause, Game::BattleState::Play,
                     Game::BattleState::Win, Game::BattleState::Lose}) {
    hub->battleState = state;
    // The sound follows the state when the cloud is next stepped, so a frame must pass between the
    // change and the check.
    Application::Step(kFrame);
    EXPECT_EQ(cloud->windSound->enabled(), state == Game::BattleState::Play) << static_cast<int>(state);
  }
  // No frame is stepped between these calls and their checks, so Stop and Play have to hide and
  // show the mover at once.
  cloud->Stop(true);
  EXPECT_FALSE(cloud->mover->gameObject()->activeSelf());
  cloud->Play(true);
  EXPECT_TRUE(cloud->mover->gameObject()->activeSelf());
}

TEST_F(SceneryTemplateTest, SoulAndCameraRigCarryWhatTheirCodeUses) {
  Game::Soul* soul = Parts::BuildSoul();
  EXPECT_FALSE(soul->gameObject()->activeSelf()) << "a template";
  EXPECT_TRUE(soul->GetComponent<CircleCollider2D>());
  EXPECT_TRUE(soul->soulMover);
  EXPECT_TRUE(soul->particle);

  Parts::CameraRig rig = Parts::BuildCameraRig();
  Game::StageCamera* cam = rig.camera;
  // GetComponent looks at the camera's own object, so each of the three needs its own
  // post-processing; one shared component on the rig would not do.
  for (Camera* c : {cam->cameraFloor.Get(), cam->cameraRoles.Get(), cam->cameraEnvironment.Get()}) {
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->GetComponent<PostProcessBehaviour>());
  }
  EXPECT_TRUE(cam->color_YUV);
  ASSERT_TRUE(cam->screenMask);
  EXPECT_TRUE(cam->screenMask->sharedMaterial()->HasProperty("_Progress"));
  EXPECT_TRUE(rig.slap && rig.shake);
}

namespace {

std::string Upper(std::string s) {
  // The character is taken as unsigned because toupper is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Works on whole scenes in a running session instead of single templates. Scenes are loaded or
// built and then swept for what they hold. Both sets only grow, so Collect can be called after
// each scene and the labels are judged once at the end. Names are stored in capitals so that
// comparing them with labels ignores case.
class ShippedArtTest : public test::BattleSession {
 protected:
  void SetUp() override {
    StartSession("shipped-art-test", 5);
    Engine::Debug::SetEcho(false);
    data->nextStage = Game::BattleStage::A;
  }

  void Add(const SpritePtr& sprite) {
    // Renderers and animation keys may have no sprite. The set also drops repeats, so a picture
    // shared by several objects is judged once.
    if (sprite) sprites.insert(sprite);
  }
  // Every sprite the objects alive now can show, and the names of every clip and state they play.
  void Collect() {
    // The true takes in inactive objects as well; templates are inactive, and their art would
    // otherwise be missed.
    for (auto* r : GameObject::FindObjectsOfType<SpriteRenderer>(true)) Add(r->sprite);
    for (auto* i : GameObject::FindObjectsOfType<Image>(true)) Add(i->sprite);
    for (auto* f : GameObject::FindObjectsOfType<FrameAnimator>(true))
      for (const SpritePtr& s : f->frames) Add(s);
    // An object shows one picture at a time, so those waiting to be switched in are read from the
    // fields of the components that hold them.
    for (auto* u : GameObject::FindObjectsOfType<Game::UiSkill>(true))
      for (const SpritePtr& s : u->sprites) Add(s);
    for (auto* p : GameObject::FindObjectsOfType<Game::UI::UiPause>(true))
      for (const SpritePtr& s : {p->bgmOn, p->bgmOff, p->sfxOn, p->sfxOff}) Add(s);
    for (auto* a : GameObject::FindObjectsOfType<Animator>(true)) {
      if (!a->runtimeAnimatorController()) continue;
      for (const AnimatorState& state : a->runtimeAnimatorController()->states) {
        names.insert(Upper(state.name));
        // A state without a clip has already given its own name; there is just nothing more to
        // read from it.
        if (!state.motion) continue;
        names.insert(Upper(state.motion->name));
        // Sprites that an animation puts in at its keys need not be on any renderer at this
        // moment.
        for (const auto& track : state.motion->sprites)
          for (const auto& key : track.keys) Add(key.sprite);
      }
    }
  }

  std::set<SpritePtr> sprites;  // held, so those of a scene that is gone can still be read
  std::set<std::string> names;
};

}  // namespace

TEST_F(ShippedArtTest, NoSpriteOfTheShippedScenesPrintsAClipStateOrFrame) {
  // The battle scene holds the template of the next stage only: it is loaded for each stage.
  Content::RegisterBattleScenes();
  for (const Content::StageRow& row : Content::StageTable()) {
    // Has to be set before the load, since the scene is built for the stage it finds here.
    data->nextStage = row.stage;
    Engine::SceneManager::LoadScene(Content::BattleScenePath(row.stage));
    for (int i = 0; i < 30; ++i) Application::Step(kFrame);  // the stage and its templates are in
    // Collected inside the loop, before the next load replaces this stage's objects.
    Collect();
  }
  Engine::SceneManager::ClearRegistry();
  // These scenes are built directly and not loaded by path, so one Collect after the last takes
  // them together.
  Content::BuildMenuScene();
  Content::BuildLoadingScene();
  Content::BuildBootScene();
  Collect();
  // With next to nothing collected the loop below would pass without testing anything.
  ASSERT_GT(sprites.size(), 50u);
  ASSERT_TRUE(names.count("IDLE")) << "the hero's clips are among them";
  for (const SpritePtr& s : sprites) {
    // A sprite without a label prints nothing. It must also be skipped because all_of is true for
    // an empty range, which would make it count as a frame number.
    if (s->label.empty()) continue;
    SCOPED_TRACE(s->name + ": \"" + s->label + "\"");
    // Only a label made of digits alone counts: "12" fails, while "12A" passes.
    EXPECT_FALSE(std::all_of(s->label.begin(), s->label.end(), [](unsigned char c) { return std::isdigit(c); }))
        << "a frame number";
    // A label "Idle" becomes "IDLE" and would be found among the names collected from the
    // animators.
    EXPECT_FALSE(names.count(Upper(s->label))) << "a clip or state name";
  }
}

TEST_F(ShippedArtTest, EverySoundOfTheShippedScenesPlaysIntoTheGroupOfItsKind) {
  // Music is what a music player plays and the lose screen's own music; every other sound is an
  // effect. A source left in no group would sound whatever the switches say.
  int checked = 0;
  auto check = [&](const std::string& scene) {
    // The music sources are gathered first and the rest are judged against them. The set is made
    // anew on each call, because it holds plain pointers into the scene being checked.
    std::set<const AudioSource*> music;
    for (auto* b : GameObject::FindObjectsOfType<Bgm>(true))
      if (b->Source()) music.insert(b->Source());
    for (auto* l : GameObject::FindObjectsOfType<Game::LoseCover>(true))
      if (l->bgm) music.insert(l->bgm.Get());
    for (auto* source : GameObject::FindObjectsOfType<AudioSource>(true)) {
      SCOPED_TRACE(scene + ": \"" + source->name() + "\"");
      // One comparison catches both mistakes, music among the effects and an effect among the
      // music.
      EXPECT_EQ(source->output(), music.count(source) ? AudioGroup::Music : AudioGroup::Effects);
      ++checked;
    }
  };
  Content::RegisterBattleScenes();
  for (const Content::StageRow& row : Content::StageTable()) {
    data->nextStage = row.stage;
    Engine::SceneManager::LoadScene(Content::BattleScenePath(row.stage));
    for (int i = 0; i < 30; ++i) Application::Step(kFrame);  // the stage and its templates are in
    check(Content::BattleScenePath(row.stage));
  }
  Engine::SceneManager::ClearRegistry();
  Content::BuildMenuScene();
  Content::BuildLoadingScene();
  Content::BuildBootScene();
  Content::BuildEndingScene();
  check("the menu, loading, boot and ending scenes");
  // The count runs over all the scenes and shows that the sweep really found sources; without any,
  // each check above would pass unused.
  EXPECT_GT(checked, 30);
}
