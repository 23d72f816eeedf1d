/*
 * Builds inactive templates for four scenery pieces: the exit door, the chain lock, a wind streak
 * and a landing crack. Each builder makes a root under the given parent, adds the piece's
 * component, then hangs the child objects and stores pointers to them in that component, together
 * with its timings. The pictures, masks and offsets depend on each other's sizes, so a change to
 * one length usually needs matching changes nearby. Sounds, dust and animation that must wait are
 * left disabled or inactive here.
 */
#include "content/battle_parts/Scenery.h"

namespace Content::BattleParts {

DoorParts BuildDoor(Engine::Transform* parent) {
  using namespace Engine;
  DoorParts parts;
  GameObject* root = Template("Door", parent);
  parts.door = root->AddComponent<Door>();
  auto* animator = root->AddComponent<FrameAnimator>();
  animator->key = "Door";
  animator->loop = false;
  animator->fps = 0.1f;
  // The doorway fills with light as it opens.
  animator->frames = Frames("Door", 6, {2, 3}, {0.12f, 0.1f, 0.14f, 1}, {0.95f, 0.9f, 0.6f, 1});
  // Disabled so that the frames do not start running as soon as a copy of the door becomes active.
  animator->SetEnabled(false);
  parts.door->doorAnimator = animator;

  GameObject* shaker = GameObject::Create("Shake", root->transform());
  parts.door->shaker = shaker->AddComponent<Shake>();
  parts.door->shaker->power = 0.05f;
  parts.door->shaker->SetEnabled(false);
  // The picture hangs under the shaker, so whatever moves that object carries the doorway, posts
  // and lintel together, while the mask, dust and word stay still under the root.
  SpriteRenderer* sprite = Shape(shaker->transform(), "Sprite", animator->frames[0], 5);
  parts.door->hidedenY = -3.6f;
  parts.door->visibleY = 1.5f;
  // The door starts at its hidden height; the posts and lintel are children of this sprite and
  // need no hidden position of their own.
  sprite->transform()->SetLocalPosition({0, parts.door->hidedenY, 0});
  sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  parts.door->sprite = sprite;
  // The stone posts and lintel round the doorway rise with it.
  for (float x : {-1.15f, 1.15f}) {
    SpriteRenderer* post = Shape(sprite->transform(), "Post", Sprite::Box("Door Post", {0.3f, 3.2f}, {0.45f, 0.4f, 0.38f, 1}), 6);
    post->transform()->SetLocalPosition({x, 0.1f, 0});
    // Mask interaction is set per renderer and not passed down from the parent; without it the
    // post would show below the ground.
    post->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  }
  SpriteRenderer* lintel = Shape(sprite->transform(), "Lintel", Sprite::Box("Door Lintel", {2.6f, 0.35f}, {0.5f, 0.45f, 0.42f, 1}), 6);
  lintel->transform()->SetLocalPosition({0, 1.6f, 0});
  lintel->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  auto* item = sprite->gameObject()->AddComponent<FrameAnimate>();
  item->key = "Door";
  item->sprite = sprite;
  item->pause = true;
  animator->Add(item);
  parts.door->spriteAnimate = item;

  // Only the part above the ground shows.
  GameObject* ground = GameObject::Create("Ground Mask", root->transform());
  // The mask is 3 high and centred on y 1.5, so it covers y 0 to 3. At `visibleY` the 3-high
  // doorway fills exactly that span; at `hidedenY` it reaches from -5.1 to -2.1 and nothing of it
  // shows.
  ground->transform()->SetLocalPosition({0, 1.5f, 0});
  ground->AddComponent<SpriteMask>()->sprite = Sprite::Box("Ground Mask", {2.4f, 3}, Color::White());

  ParticleSystem* dust = Particles(root->transform(), "Dust", {0.6f, 0.55f, 0.5f, 0.8f}, 10, 20, 0.6f);
  dust->transform()->SetLocalPosition({0, -1.5f, 0});
  // Inactive, so no dust rises until the object is switched on.
  dust->gameObject()->SetActive(false);
  parts.door->particle = dust;

  parts.word = Shape(root->transform(), "Door Word", Sprite::Box("Exit", {2.4f, 0.8f}, {0.12f, 0.3f, 0.15f, 1}, "EXIT"), 6);
  parts.word->transform()->SetLocalPosition({0, 3.8f, 0});  // over the lintel, clear of the doorway
  // A material made for this word alone, so changing its properties does not alter other sprites.
  parts.word->SetSharedMaterial(std::make_shared<Material>("SpriteFade"));
  return parts;
}

Chain* BuildChainLock(Engine::Transform* parent) {
  using namespace Engine;
  GameObject* root = Template("Chain Lock", parent);
  auto* chain = root->AddComponent<Chain>();
  auto* sound = root->AddComponent<AudioSource>();
  sound->SetOutput(AudioGroup::Effects);
  sound->SetClip(Blip("Chain", 330, 0.4f));
  sound->SetLoop(true);

  GameObject* mask = GameObject::Create("Mask", root->transform());
  mask->transform()->SetLocalScale({4, 1, 1});
  auto* spriteMask = mask->AddComponent<SpriteMask>();
  spriteMask->sprite = Sprite::Box("Chain Mask", {1, 0.4f}, Color::White());
  // With the pivot on its right edge the mask extends to the left only: 1 wide and scaled by 4, it
  // covers x -4 to 0. The chain's middle lies at x 0 to 4 while the handle is at 0, so it is
  // hidden; a handle at x -4 brings it wholly inside the mask.
  spriteMask->sprite->pivot = {1, 0.5f};
  chain->mask = spriteMask;

  GameObject* handle = GameObject::Create("Handle", root->transform());
  chain->handle = handle->transform();
  Color iron{0.55f, 0.55f, 0.6f, 1};
  chain->head = Shape(handle->transform(), "Head", Sprite::Box("Chain Head", {0.4f, 0.4f}, iron), 15);
  chain->middle = Shape(handle->transform(), "Middle", Sprite::Box("Chain", {4, 0.2f}, iron), 14);
  // Centred on 2, the 4-long middle runs from the head at 0 to the tail at 4. A different length
  // has to change this offset, the tail's position and the mask's scale too.
  chain->middle->transform()->SetLocalPosition({2, 0, 0});
  chain->tail = Shape(handle->transform(), "Tail", Sprite::Box("Chain Tail", {0.3f, 0.3f}, iron), 14);
  chain->tail->transform()->SetLocalPosition({4, 0, 0});
  for (SpriteRenderer* r : {chain->head.Get(), chain->middle.Get(), chain->tail.Get()})
    r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;

  chain->gateStart = Particles(root->transform(), "Gate Start", {0.8f, 0.8f, 1, 1}, 8, 0, 0.4f, false);
  chain->gateEnd = Particles(root->transform(), "Gate End", {0.8f, 0.8f, 1, 1}, 8, 0, 0.4f, false);
  chain->delay = 0.1f;
  chain->duration = 0.3f;
  // The curve reaches 1.1 at 0.7 and comes back to 1 at the end, so a motion driven by it
  // overshoots by a tenth before it settles. The zero tangents flatten it at each key.
  chain->curve = AnimationCurve{{0, 0, 0, 0}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}};
  return chain;
}

FlyCloud* BuildFlyCloud(Engine::Transform* parent, Engine::Vec3 a, Engine::Vec3 b) {
  using namespace Engine;
  GameObject* root = Template("Fly Cloud", parent);
  auto* cloud = root->AddComponent<FlyCloud>();
  cloud->mover = Shape(root->transform(), "Streak", Sprite::Box("Wind", {1.5f, 0.08f}, {1, 1, 1, 0.5f}), 50)->transform();
  cloud->a = a;
  cloud->b = b;
  cloud->loopTime = 0.3f;
  cloud->windSound = root->AddComponent<AudioSource>();
  cloud->windSound->SetOutput(AudioGroup::Effects);
  cloud->windSound->SetClip(Engine::AudioClip::Noise("Wind", 1.5f));
  cloud->windSound->SetLoop(true);
  // The looping wind stays silent until the source is enabled.
  cloud->windSound->SetEnabled(false);
  return cloud;
}

LandCrack* BuildLandCrack(Engine::Transform* parent) {
  using namespace Engine;
  GameObject* root = Template("Land Crack", parent);
  auto* crack = root->AddComponent<LandCrack>();
  GameObject* art = GameObject::Create("Crack", root->transform());
  Shape(art->transform(), "Lines", Sprite::Polygon("Crack", {{-1, -0.1f}, {1, -0.15f}, {0.8f, 0.1f}, {-0.9f, 0.12f}}, {0.1f, 0.08f, 0.08f, 1}), 1);
  // Lines and dust sit under separate alpha groups, so each can fade without the other.
  crack->crackAlpha = art->AddComponent<AlphaGroup>();
  GameObject* dust = GameObject::Create("Dust", root->transform());
  Shape(dust->transform(), "Puff", Sprite::Circle("Crack Dust", 1.6f, {0.6f, 0.55f, 0.5f, 0.5f}), 2);
  crack->dustAlpha = dust->AddComponent<AlphaGroup>();
  // One second of waiting and one of fading add up to the 2 s lifetime given in the header; change
  // them together with it.
  crack->wait = 1;
  crack->fadeout = 1;
  return crack;
}

}  // namespace Content::BattleParts
