/*
 * Builds the rig as a chain of transforms, root, slap, shake and then cameras, so that each effect
 * moves its own object and their offsets add up. The three cameras split the scene by layer and
 * draw over one another in order of depth. The stage camera on the root gets pointers to them, the
 * filter and the wipe, and the rig is switched on once these are set.
 */
#include "content/battle_parts/CameraRig.h"

namespace Content::BattleParts {

CameraRig BuildCameraRig(Engine::Transform* parent) {
  using namespace Engine;
  CameraRig rig;
  rig.root = Template("Stage Camera", parent);
  rig.root->transform()->SetLocalPosition({0, 0, -10});
  rig.camera = rig.root->AddComponent<Game::StageCamera>();

  GameObject* slapper = GameObject::Create("Slap", rig.root->transform());
  rig.slap = slapper->AddComponent<Slap>();
  GameObject* shaker = GameObject::Create("Shake", slapper->transform());
  rig.shake = shaker->AddComponent<Shake>();
  rig.shake->SetEnabled(false);
  rig.shake->power = 0.3f;

  int floorBit = LayerMask::GetMask({"Floor"});
  int environmentBit = LayerMask::GetMask({"Effects"});
  auto makeCamera = [&](const char* name, float depth, int mask) {
    GameObject* go = GameObject::Create(name, shaker->transform());
    auto* cam = go->AddComponent<Camera>();
    // The size is read from the stage camera, so the three views start equal and their layers line
    // up.
    cam->orthographicSize = rig.camera->currentSize;
    cam->depth = depth;
    cam->cullingMask = mask;
    auto* pp = go->AddComponent<PostProcessBehaviour>();
    // One profile per camera, so a change to one grading leaves the other two alone.
    pp->profile = std::make_shared<PostProcessProfile>();
    return cam;
  };
  Camera* floor = makeCamera("Camera Floor", 0, floorBit);
  floor->backgroundColor = {0.10f, 0.08f, 0.12f, 1};
  floor->gameObject()->SetTag("MainCamera");
  // Takes what the other two leave, except UI: an object on a newly added layer is drawn here
  // unless the masks change.
  Camera* roles = makeCamera("Camera Roles", 1, ~(floorBit | environmentBit | LayerMask::GetMask({"UI"})));
  Camera* environment = makeCamera("Camera Environment", 2, environmentBit);
  rig.camera->cameraFloor = floor;
  rig.camera->cameraRoles = roles;
  rig.camera->cameraEnvironment = environment;
  rig.camera->color_YUV = roles->gameObject()->AddComponent<CameraColorFilter>();
  // Each key is time, value, slope in and slope out. Flat slopes ease between the keys, so halfway
  // from 1 to 0.6, at 0.15, the value is 0.8.
  rig.camera->redCurve = AnimationCurve{{0, 1, 0, 0}, {0.3f, 0.6f, 0, 0}, {1, 0, 0, 0}};

  // The wipe: a box in front of everything that the mask material opens and closes.
  SpriteRenderer* mask = Shape(shaker->transform(), "Screen Mask", Sprite::Box("Screen Mask", {80, 50}, Color::Black()),
                               32000);
  // One unit ahead of the cameras, which look along +z from the rig's -10.
  mask->transform()->SetLocalPosition({0, 0, 1});
  auto material = std::make_shared<Material>("Mask");
  material->name = "Screen Mask";
  material->SetFloat("_Progress", 1);
  mask->SetSharedMaterial(material);
  rig.camera->screenMask = mask;

  rig.root->SetActive(true);
  return rig;
}

}  // namespace Content::BattleParts
