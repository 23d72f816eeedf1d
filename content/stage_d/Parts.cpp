// The stage-D boss's transient templates in placeholder shapes: bullets, bats with their clips,
// beams, mines and the death's bubble.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"
#include "content/battle_parts/Art.h"
#include "content/stage_d/StageDParts.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Lines.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/SimpleFramer.h"
#include "stages/stage_d/Bat.h"
#include "stages/stage_d/Beam.h"
#include "stages/stage_d/Bullet.h"
#include "stages/stage_d/FlyAround.h"
#include "stages/stage_d/FlyAway.h"
#include "stages/stage_d/FlyBoss.h"
#include "stages/stage_d/FlyEdge.h"
#include "stages/stage_d/FlyThrough.h"
#include "stages/stage_d/Mine.h"
#include "stages/stage_d/ShakeFly.h"

namespace Content::StageD {

namespace {

using namespace Engine;
using BattleParts::Blip;
using BattleParts::Particles;
using BattleParts::Shape;
namespace D = Game::StageD;

// One full turn in radians, so sin(kTau * i / n) is back at its start after n frames and a loop
// closes without a repeated picture.
constexpr float kTau = 6.2831853f;

/// One frame of a bat: wings as a convex silhouette whose tips rise or fall with `flap` (-1..1)
/// and sweep back with `sweep` (0..1).
SpritePtr BatFrame(const std::string& name, float flap, float sweep, Color color) {
  // Sweep halves the half-span, from 0.6 spread to 0.3 folded, and flap moves the tips by at most
  // 0.32 up or down.
  float span = 0.6f - 0.3f * sweep;
  float tip = 0.32f * flap;
  std::vector<Vec2> points{{-span, tip},        {-span * 0.5f, 0.1f + 0.12f * flap}, {0, 0.14f},
                           {span * 0.5f, 0.1f + 0.12f * flap}, {span, tip},      {0.12f, -0.16f - 0.1f * sweep},
                           {0, -0.22f - 0.15f * sweep},        {-0.12f, -0.16f - 0.1f * sweep}};
  // The hull drops the points that fall inside it. With flap 1 the tips at 0.32 stand above the
  // back at 0.14, so the back's points vanish. With flap -1 the tips at -0.32 hang below the
  // belly, and the belly's points vanish instead.
  return Sprite::Polygon(name, ConvexHull(points), color);
}

// Each call adds another component to the same world object, so the key is what tells the clips
// apart. Templates name their clip by the same string, as BuildBat does with "Fly".
FrameAnimator* Animator(GameObject* world, const std::string& key, std::vector<SpritePtr> frames, float fps, bool loop) {
  auto* a = world->AddComponent<FrameAnimator>();
  a->key = key;
  a->frames = std::move(frames);
  // Despite its name, this holds the seconds each frame lasts: the mine's fuse gets 0.5 for its
  // ten frames and takes five seconds.
  a->fps = fps;
  a->loop = loop;
  return a;
}

/// A framer that plays `frames` once on its own renderer, inactive until it is needed.
Game::SimpleFramer* Framer(Transform* parent, const std::string& name, std::vector<SpritePtr> frames, float fps, bool loop,
                           int order) {
  // The first frame is the resting picture. It has to be read before the list is moved away below,
  // and the list must not be empty.
  SpriteRenderer* r = Shape(parent, name, frames.front(), order);
  r->SetSortingLayerName("Effects");
  auto* f = r->gameObject()->AddComponent<Game::SimpleFramer>();
  f->frames = std::move(frames);
  f->fps = fps;
  f->loop = loop;
  // Both the component and its object are switched off, so whoever plays the framer has to switch
  // on both, as BuildDeathEffect does for its bubble.
  f->SetEnabled(false);
  r->gameObject()->SetActive(false);
  return f;
}

/// Circles from `d0` to `d1` across in `n` steps, their colour stepping from `a` to `b`.
std::vector<SpritePtr> Circles(const std::string& name, int n, float d0, float d1, Color a, Color b) {
  std::vector<SpritePtr> out;
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 makes the last circle land exactly on d1 and b; a single circle takes d0
    // and a instead of dividing by zero. Four steps from 0.34 to 0.44 give about 0.34, 0.373,
    // 0.407 and 0.44.
    float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    out.push_back(Sprite::Circle(name + " " + std::to_string(i), Mathf::Lerp(d0, d1, t), Color::Lerp(a, b, t)));
  }
  return out;
}

}  // namespace

std::vector<FrameAnimator*> BuildBatAnimators(GameObject* world) {
  std::vector<SpritePtr> fly, red, dash, beam;
  for (int i = 0; i < 8; ++i) {
    // The eight frames run 0, 0.71, 1, 0.71, 0, -0.71, -1, -0.71, one full beat that leads back
    // into frame 0.
    float flap = std::sin(kTau * static_cast<float>(i) / 8);
    fly.push_back(BatFrame("Bat Fly " + std::to_string(i), flap, 0, Palette::kBat));
    // The flap from -1 to 1 is mapped to a blend from 0 to 1, so the bat reaches the full danger
    // colour with its wings up and its own red with them down.
    red.push_back(BatFrame("Bat Red " + std::to_string(i), flap, 0, Color::Lerp({0.85f, 0.2f, 0.1f, 1}, Palette::kDanger, 0.5f + 0.5f * flap)));
  }
  // The dash sweeps the wings back and heats up; it runs well past the frame that ends a dash.
  constexpr int kDashFrames = 18;
  for (int i = 0; i < kDashFrames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(kDashFrames - 1);
    // The wings stay low, between -0.5 and -0.1, and flutter three times over the clip. The sweep
    // is complete from frame 9 on, where t is 9/17 and doubling it passes 1.
    dash.push_back(BatFrame("Bat Dash " + std::to_string(i), -0.3f + 0.2f * std::sin(kTau * t * 3), std::min(1.f, t * 2),
                            Color::Lerp(Palette::kDanger, {1, 0.85f, 0.3f, 1}, t)));
  }
  // The wings are held high, flap 0.7 to 1, and only tremble. The colour repeats every three
  // frames, so it pulses twice in each loop of six.
  for (int i = 0; i < 6; ++i)
    beam.push_back(BatFrame("Bat Beam " + std::to_string(i), 0.85f + 0.15f * std::sin(kTau * static_cast<float>(i) / 6), 0,
                            Color::Lerp(Palette::kBat, {0.65f, 0.45f, 0.85f, 1}, static_cast<float>(i % 3) / 2)));
  // The dash is the one clip that does not loop: 18 frames of 1/30 second last 0.6 seconds.
  return {Animator(world, "Fly", fly, 0.06f, true), Animator(world, "FlyRed", red, 0.05f, true),
          Animator(world, "Dash", dash, 1.f / 30, false), Animator(world, "Beam", beam, 0.08f, true)};
}

FrameAnimator* BuildBulletAnimator(GameObject* world) {
  return Animator(world, "Bullet",
                  Circles("Bullet", 4, 0.34f, 0.44f, Palette::kDanger, {1, 0.85f, 0.25f, 1}), 0.08f, true);
}

GameObject* BuildBullet(Transform* parent) {
  GameObject* root = GameObject::Create("Bullet", parent);
  auto* bullet = root->AddComponent<D::Bullet>();
  auto* circle = root->AddComponent<CircleCollider2D>();
  // The hit circle lies within the range of the drawn frames, whose radii run from 0.17 to 0.22.
  circle->SetRadius(0.18f);
  circle->SetIsTrigger(true);
  bullet->box = circle;
  bullet->speed = 5;
  SpriteRenderer* r = Shape(root->transform(), "Sprite", Sprite::Circle("Bullet", 0.4f, Palette::kDanger), 30);
  r->SetSortingLayerName("Effects");
  auto* item = r->gameObject()->AddComponent<FrameAnimate>();
  // Must stay the same string as the key BuildBulletAnimator gives its animator.
  item->key = "Bullet";
  item->sprite = r;
  bullet->animate = item;
  return root;
}

GameObject* BuildBeam(Transform* parent) {
  GameObject* root = GameObject::Create("Beam", parent);
  auto* beam = root->AddComponent<D::Beam>();
  beam->audioBeam = Blip("Beam", 520, 0.6f);
  // The warning: the beam's own line, faint, along -x where the beam will burn.
  auto* line = GameObject::Create("Aim Line", root->transform())->AddComponent<LineRenderer>();
  // Local positions let the line move and turn with the beam's root, so aiming the root aims the
  // warning too.
  line->useWorldSpace = false;
  line->SetPositions({{0, 0, 0}, {-30, 0, 0}});
  line->startWidth = line->endWidth = 0.06f;
  line->startColor = Palette::kDanger.WithAlpha(0.45f);
  line->endColor = Palette::kDanger.WithAlpha(0.1f);
  line->SetSortingLayerName("Effects");
  beam->line = line;

  GameObject* body = GameObject::Create("Beam Body", root->transform());
  // The ray starts squashed to a sliver: 4 high times 0.02 is 0.08, close to the warning line's
  // 0.06. Scaling y back toward 1 opens it to full width.
  body->transform()->SetLocalScale({1, 0.02f, 1});
  beam->beam = body->transform();
  auto raySprite = Sprite::Box("Beam Ray", {30, 4}, {1, 0.75f, 0.3f, 1});
  // With the pivot in the middle of the right edge, the ray reaches from the root to -30 on x,
  // exactly over the aim line. Its length and the line's end must change together.
  raySprite->pivot = {1, 0.5f};
  auto material = std::make_shared<Material>("Beam");
  material->SetFloat("_Power", 1);
  SpriteRenderer* ray = Shape(body->transform(), "Ray", raySprite, 31);
  ray->SetSortingLayerName("Effects");
  // Ray and head share one material, so a change to that material's "_Power" shows on both.
  ray->SetSharedMaterial(material);
  beam->ray = ray;
  SpriteRenderer* head = Shape(body->transform(), "Ray Head", Sprite::Circle("Beam Head", 5, {1, 0.9f, 0.5f, 1}), 32);
  head->SetSortingLayerName("Effects");
  head->SetSharedMaterial(material);
  beam->rayHead = head;
  // Only the burning part starts hidden; the aim line and the roar stay active in the template.
  body->SetActive(false);

  SpriteRenderer* roar = Shape(root->transform(), "Roar", Sprite::Circle("Roar", 0.3f, Palette::kDanger), 33);
  roar->SetSortingLayerName("Effects");
  beam->roar = roar;
  beam->framesRoar = Circles("Roar", 4, 0.3f, 0.9f, {1, 0.9f, 0.5f, 0.9f}, Palette::kDanger.WithAlpha(0.2f));
  return root;
}

GameObject* BuildBat(Transform* parent, GameObject* beam) {
  GameObject* root = GameObject::Create("Bat", parent);
  auto* bat = root->AddComponent<D::Bat>();
  auto* box = root->AddComponent<BoxCollider2D>();
  box->SetSize({0.9f, 0.45f});
  box->SetIsTrigger(true);
  bat->box = box;
  // The beam template has to exist before the bat's, which is why the store builds it first and
  // passes it in.
  bat->prefabBeam = beam;
  bat->flySpeed = 15;

  SpriteRenderer* r = Shape(root->transform(), "Sprite", BatFrame("Bat", 0, 0, Palette::kBat), 20);
  r->SetSortingLayerName("Roles");
  auto* item = r->gameObject()->AddComponent<FrameAnimate>();
  item->key = "Fly";
  item->sprite = r;
  bat->animate = item;
  for (float x : {-0.06f, 0.06f}) {
    // The eyes hang under the sprite, not the root, so they follow whatever moves the picture.
    SpriteRenderer* eye = Shape(r->transform(), "Eye", Sprite::Circle("Bat Eye", 0.06f, Palette::kEye), 21);
    eye->SetSortingLayerName("Roles");
    eye->transform()->SetLocalPosition({x, 0.02f, 0});
  }
  // The shake sits on the sprite's object, while the hit box and the flights sit on the root.
  auto* shake = r->gameObject()->AddComponent<D::ShakeFly>();
  shake->bat = bat;
  shake->radius = 0.25f;
  bat->shake = shake;

  auto* through = root->AddComponent<D::FlyThrough>();
  through->box = box;
  through->audioDash = Blip("Bat Dash", 620, 0.15f);
  bat->flyThrough = through;
  bat->flyEdge = root->AddComponent<D::FlyEdge>();
  bat->flyAround = root->AddComponent<D::FlyAround>();
  bat->flyBoss = root->AddComponent<D::FlyBoss>();
  bat->flyAway = root->AddComponent<D::FlyAway>();
  // The five flights have different types, so each is cast to the shared base to be set up alike.
  // All start disabled, so a fresh bat follows none of them until one is enabled. A new flight has
  // to join this list to get its bat.
  for (D::FlyBat* f : {static_cast<D::FlyBat*>(through), static_cast<D::FlyBat*>(bat->flyEdge.Get()),
                       static_cast<D::FlyBat*>(bat->flyAround.Get()), static_cast<D::FlyBat*>(bat->flyBoss.Get()),
                       static_cast<D::FlyBat*>(bat->flyAway.Get())}) {
    f->bat = bat;
    f->SetEnabled(false);
  }
  return root;
}

GameObject* BuildMine(Transform* parent) {
  GameObject* root = GameObject::Create("Mine", parent);
  auto* mine = root->AddComponent<D::Mine>();
  auto* circle = root->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.7f);
  circle->SetIsTrigger(true);
  mine->box = circle;
  // The fuse's frame count times its frame time must match this: 10 times 0.5 is 5.
  mine->timeBomb = 5;
  mine->audioBoom = BattleParts::Blip("Mine Boom", 80, 0.4f);

  GameObject* drop = GameObject::Create("Drop", root->transform());
  // The mine's picture starts one unit above the root, while the hit circle, fuse, blast and smoke
  // are centred on the root, where it comes down.
  drop->transform()->SetLocalPosition({0, 1, 0});
  mine->drop = drop->transform();
  SpriteRenderer* body = Shape(drop->transform(), "Sprite", Sprite::Circle("Mine", 0.55f, {0.85f, 0.3f, 0.08f, 1}), 25);
  body->SetSortingLayerName("Effects");
  SpriteRenderer* core = Shape(body->transform(), "Core", Sprite::Circle("Mine Core", 0.25f, {1, 0.8f, 0.3f, 1}), 26);
  core->SetSortingLayerName("Effects");
  mine->sprite = body;
  // The fuse: a faint ring that closes in on the mine over its five seconds.
  mine->minePlay = Framer(root->transform(), "Fuse", Circles("Mine Fuse", 10, 2.4f, 0.7f, Palette::kDanger.WithAlpha(0.18f), Palette::kDanger.WithAlpha(0.55f)),
                          0.5f, false, 24);
  // The blast lasts 6 times 0.05, or 0.3 seconds, and is drawn over the smoke, which takes 0.48
  // seconds and fades to nothing.
  mine->explosion = Framer(root->transform(), "Explosion", Circles("Mine Blast", 6, 0.6f, 2, {1, 0.95f, 0.6f, 1}, {1, 0.3f, 0.05f, 0.4f}),
                           0.05f, false, 28);
  mine->smoke = Framer(root->transform(), "Smoke", Circles("Mine Smoke", 6, 1, 2.4f, {0.4f, 0.4f, 0.45f, 0.6f}, {0.3f, 0.3f, 0.35f, 0}),
                       0.08f, false, 27);
  return root;
}

GameObject* BuildDeathEffect(Transform* parent, ParticleSystem** bats) {
  GameObject* root = BattleParts::Template("Death Bubble", parent);
  Game::SimpleFramer* bubble = Framer(root->transform(), "Bubble", Circles("Death Bubble", 8, 1, 5, {0.55f, 0.4f, 0.7f, 0.8f}, {0.3f, 0.2f, 0.45f, 0}),
                                      0.06f, false, 40);
  // Undoes the resting state Framer leaves, so the bubble needs no separate start once its
  // template's copy is active. It then swells from 1 to 5 across in 0.48 seconds while fading out.
  bubble->gameObject()->SetActive(true);
  bubble->SetEnabled(true);
  // The bats stay on the boss: its death clip lets them out before the bubble bursts.
  ParticleSystem* p = Particles(parent, "Death Bats", Palette::kBat, 40, 0, 2.5f, false);
  // Together with the inactive start below, this makes activation the trigger: the "Dead 1" clip
  // turns the object on at 0.31 seconds and the bats begin to pour out.
  p->main.playOnAwake = true;
  // In world space, bats already released keep their own course if the boss moves.
  p->main.simulationSpace = ParticleSystemSimulationSpace::World;
  p->main.startSpeed = 4;
  p->main.startSize = 0.25f;
  p->shape.radius = 0.8f;
  p->noise.enabled = true;
  p->noise.strength = 12;
  p->gameObject()->SetActive(false);
  // The out parameter is optional; a caller that does not need the particles may pass null.
  if (bats) *bats = p;
  return root;
}

}  // namespace Content::StageD
