// The stage-E effect and projectile templates in placeholder shapes: afterimages, the sword
// slashes, the black ball with its warm edge and the dark phase's slash.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"
#include "content/battle_parts/Art.h"
#include "content/stage_a/StageA.h"
#include "content/stage_e/StageEParts.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "foundation/AlphaGroup.h"
#include "foundation/Shadow.h"
#include "stages/stage_e/AttackG.h"
#include "stages/stage_e/EffectA.h"
#include "stages/stage_e/EffectE.h"
#include "stages/stage_e/SlashEffect.h"

namespace Content::StageE {

namespace {

using namespace Engine;
using BattleParts::Shape;
namespace E = Game::StageE;

// `order` ranks a picture only among the others on the "Effects" sorting layer: a slash at 30
// covers its glow at 29, and the dark phase's strike at 21 covers its indicator at 20.
SpriteRenderer* EffectShape(Transform* parent, const std::string& name, SpritePtr sprite, int order) {
  SpriteRenderer* r = Shape(parent, name, std::move(sprite), order);
  r->SetSortingLayerName("Effects");
  return r;
}

/// A slash effect's two pictures in front of the knight at `at` (the art faces left): the slash
/// and its glow, which gets the glow material.
void SlashPictures(E::EffectE* effect, SpritePtr slash, SpritePtr glow, Vec2 at) {
  Transform* root = effect->transform();
  effect->sprite = EffectShape(root, "Slash", std::move(slash), 30);
  effect->grow = EffectShape(root, "Glow", std::move(glow), 29);
  effect->grow->SetSharedMaterial(Glow("Slash Glow", 1));
  // Blade builds its polygon around the origin, so one shared position keeps the glow centred
  // behind the slash.
  for (Transform* t : {effect->sprite->transform(), effect->grow->transform()}) t->SetLocalPosition({at.x, at.y, 0});
}

/// One slash's frames: a blade that flares from a faint streak to full length and thins away.
std::vector<SpritePtr> SlashFrames(const std::string& name, const SpritePtr& start, float degrees, float length) {
  // Gives six frames: the shared `start` first, then five made here. With a length of 3.2 those
  // five measure 1.76, 2.72, 3.2, 3.2 and 2.88, while the thickness peaks at 0.45 on the third and
  // drops to 0.15 on the last.
  std::vector<SpritePtr> frames{start};
  const float grow[] = {0.55f, 0.85f, 1, 1, 0.9f};
  const float thick[] = {0.25f, 0.4f, 0.45f, 0.3f, 0.15f};
  for (int i = 0; i < 5; ++i) {
    // Dividing by 4, the last index, makes the colour run the whole way: pure kFlare at i = 0,
    // halfway at i = 2, pure kEmber at i = 4.
    Color c = Color::Lerp(kFlare, kEmber, static_cast<float>(i) / 4);
    frames.push_back(Blade(name + " " + std::to_string(i + 1), length * grow[i], thick[i], degrees, c));
  }
  return frames;
}

// Each call adds another FrameAnimator to the same `root`, so `key` is what tells them apart. The
// same `items` may be handed to several animators, as BuildEffectA does.
FrameAnimator* SlashAnimator(GameObject* root, const char* key, std::vector<SpritePtr> frames,
                             std::initializer_list<FrameAnimate*> items) {
  auto* a = root->AddComponent<FrameAnimator>();
  a->key = key;
  a->loop = false;
  a->fps = 0.05f;
  a->frames = std::move(frames);
  for (FrameAnimate* item : items) a->Add(item);
  return a;
}

}  // namespace

// The object is switched off only after the box has its size and trigger flag. Whoever uses the
// returned box has to activate its object first.
BoxCollider2D* Area(Transform* parent, const std::string& name, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  go->SetActive(false);
  return box;
}

SpritePtr Blade(const std::string& name, float length, float thickness, float degrees, Color color) {
  // A lens: two shallow arcs meeting at the tips, convex as every sprite polygon must be.
  std::vector<Vec2> points;
  // Segments per arc, giving 12 points in all: 7 along the lower arc, tips included, and 5 back
  // along the upper one. Unrotated, a blade of 4 by 0.5 starts at (-2, 0), passes (0, -0.25),
  // reaches (2, 0) and returns through (0, 0.25).
  const int n = 6;
  float rad = degrees * Mathf::Deg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  // Turns each point about the blade's centre, counter-clockwise for positive degrees: at 30
  // degrees (1, 0) becomes about (0.87, 0.5).
  auto add = [&](float x, float y) { points.push_back({x * c - y * s, x * s + y * c}); };
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / n;
    float x = (t - 0.5f) * length;
    add(x, -std::sin(t * Mathf::PI) * thickness / 2);
  }
  // Runs from right to left to keep the outline in one direction, and leaves out i = n and i = 0
  // because the lower arc already added both tips.
  for (int i = n - 1; i >= 1; --i) {
    float t = static_cast<float>(i) / n;
    float x = (t - 0.5f) * length;
    add(x, std::sin(t * Mathf::PI) * thickness / 2);
  }
  return Sprite::Polygon(name, std::move(points), color);
}

std::shared_ptr<Material> Glow(const std::string& name, float power) {
  // A new material for each call, so setting "_Power" on one result leaves the others alone.
  auto m = std::make_shared<Material>("Glow");
  m->name = name;
  m->SetFloat("_Power", power);
  return m;
}

GameObject* BuildShadow(Transform* parent) {
  GameObject* root = BattleParts::Template("Shadow", parent);
  // No sprite is assigned here, only the tint, layer, order and material. The renderer comes first
  // because Shadow's `clone` has to point at it.
  auto* sprite = root->AddComponent<SpriteRenderer>();
  sprite->color = {0.45f, 0.5f, 0.75f, 1};
  sprite->SetSortingLayerName("Roles");
  sprite->sortingOrder = 5;
  sprite->SetSharedMaterial(std::make_shared<Material>("Sprites/Default"));
  auto* shadow = root->AddComponent<Game::Shadow>();
  shadow->clone = sprite;
  shadow->life = 0.3f;
  shadow->alpha = 0.35f;
  return root;
}

// The three slashes share one pair of pictures: each has its own animator and hit area, but all
// the animators drive the same two FrameAnimate components. They are therefore meant to play one
// at a time.
GameObject* BuildEffectA(Transform* parent) {
  GameObject* root = BattleParts::Template("EffectA", parent);
  auto* effect = root->AddComponent<E::EffectA>();
  effect->duration = 0.45f;
  effect->scaleMultiple = 1.25f;
  // Rises from 0 to its peak of 1 at 0.2, then falls back to 0 at 1, with flat tangents at every
  // key.
  effect->curve = AnimationCurve{{0, 0, 0, 0}, {0.2f, 1, 0, 0}, {1, 0, 0, 0}};
  effect->growMin = 1;
  effect->growMax = 2;

  // Every slash starts from the same faint streak, so switching slashes never shows a stale one.
  SpritePtr start = Blade("Slash Start", 1.2f, 0.08f, 0, kFlare.WithAlpha(0.35f));
  SlashPictures(effect, start, start, {-1.4f, 0.9f});
  // The glow shows the same frames as the slash, so this scale is what makes it stick out: the 1.2
  // by 0.08 start streak becomes 1.44 by about 0.13.
  effect->grow->transform()->SetLocalScale({1.2f, 1.6f, 1});
  auto* frameSprite = effect->sprite->gameObject()->AddComponent<FrameAnimate>();
  frameSprite->sprite = effect->sprite;
  auto* frameGrow = effect->grow->gameObject()->AddComponent<FrameAnimate>();
  frameGrow->sprite = effect->grow;
  effect->frameSprite = frameSprite;
  effect->frameGrow = frameGrow;
  // At -30 degrees the left end, away from the knight, is raised: half of 3.2 times sin 30 puts it
  // 0.8 above the centre. Slash B mirrors this, and C is level and longer.
  effect->AnimatorA = SlashAnimator(root, "SlashA", SlashFrames("Slash A", start, -30, 3.2f), {frameSprite, frameGrow});
  effect->AnimatorB = SlashAnimator(root, "SlashB", SlashFrames("Slash B", start, 30, 3.2f), {frameSprite, frameGrow});
  effect->AnimatorC = SlashAnimator(root, "SlashC", SlashFrames("Slash C", start, 0, 3.8f), {frameSprite, frameGrow});
  effect->boxA = Area(root->transform(), "Area A", {-1.4f, 0.9f}, {2.6f, 2});
  effect->boxB = Area(root->transform(), "Area B", {-1.4f, 0.9f}, {2.6f, 2});
  // The boxes stay upright whatever the blade's angle. This one spans x from -3.2 to 0 and y from
  // 0 to 1.6, wider and lower than A and B to suit the level slash.
  effect->boxC = Area(root->transform(), "Area C", {-1.6f, 0.8f}, {3.2f, 1.6f});
  effect->alpha = root->AddComponent<AlphaGroup>();
  return root;
}

GameObject* BuildEffectE(Transform* parent) {
  GameObject* root = BattleParts::Template("EffectE", parent);
  auto* effect = root->AddComponent<E::EffectE>();
  effect->duration = 0.5f;
  effect->scaleMultiple = 1.4f;
  effect->curve = AnimationCurve{{0, 0, 0, 0}, {0.25f, 1, 0, 0}, {1, 0, 0, 0}};
  effect->growMax = 2;
  // With no animator to change the pictures, the glow needs its own blade, larger by 0.2 at each
  // tip and 0.2 on each side at the middle. Both are turned by 15 degrees so that the rim stays
  // even.
  SlashPictures(effect, Blade("Slash E", 4, 0.5f, 15, kFlare), Blade("Slash E Glow", 4.4f, 0.9f, 15, kEmber.WithAlpha(0.6f)),
                {-1.3f, 0.9f});
  effect->alpha = root->AddComponent<AlphaGroup>();
  return root;
}

GameObject* BuildBlackBall(Transform* parent) {
  // The ball itself comes from stage A, so a change to that builder shows here too; only the name
  // and the rim are added.
  GameObject* root = StageA::BuildBlackBall(parent);
  root->SetName("BlackBall");
  // A hot rim around the black, so the ball reads as dangerous.
  EffectShape(root->transform(), "Edge", Sprite::Circle("Black Ball Edge", 1.2f, kEmber), 19);
  return root;
}

GameObject* BuildGSlash(Transform* parent, Game::StageE::AttackG* attackG) {
  GameObject* root = BattleParts::Template("GSlash", parent);
  // This is the object's layer, set apart from the sorting layer of the same name that EffectShape
  // gives the pictures.
  root->SetLayer(LayerMask::NameToLayer("Effects"));
  auto* effect = root->AddComponent<E::SlashEffect>();
  effect->attackG = attackG;
  // The warning: the slash's line, outlined and faint; the strike: the same line, solid and hot.
  SpriteRenderer* mark = EffectShape(root->transform(), "Indicator", Blade("Slash Mark", 4, 0.2f, 0, kEmber.WithAlpha(0.3f)), 20);
  auto* indicator = mark->gameObject()->AddComponent<FrameAnimate>();
  indicator->sprite = mark;
  indicator->key = "GIndicator";
  // The strike starts as a tiny, fully transparent blade, so the renderer has a valid sprite but
  // shows nothing until its frames replace it.
  SpriteRenderer* strike = EffectShape(root->transform(), "Slash", Blade("Slash Hidden", 0.1f, 0.02f, 0, Color::Clear()), 21);
  auto* slash = strike->gameObject()->AddComponent<FrameAnimate>();
  slash->sprite = strike;
  slash->key = "GSlash";
  // Only the strike is paused at the start; the indicator keeps FrameAnimate's own setting.
  slash->pause = true;
  effect->indicator = indicator;
  effect->slash = slash;
  // Centred on the same origin as the indicator and just as long. It reaches 0.225 to each side of
  // the line, where the mark at its thickest reaches 0.1.
  effect->box = Area(root->transform(), "Area", {0, 0}, {4, 0.45f});
  return root;
}

}  // namespace Content::StageE
