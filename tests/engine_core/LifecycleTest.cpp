#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "support/World.h"

using namespace Engine;

namespace {

std::vector<std::string> journal;

class Recorder : public Component {
  ENGINE_COMPONENT(Recorder)
  std::string id = "r";
  void Awake() override { journal.push_back(id + ".Awake"); }
  void OnEnable() override { journal.push_back(id + ".OnEnable"); }
  void Start() override { journal.push_back(id + ".Start"); }
  void Update() override { journal.push_back(id + ".Update"); }
  void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(id + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

class Quiet : public Component {
  ENGINE_COMPONENT(Quiet)
};

// Every step of a frame, in one journal.
class Stepper : public Component {
  ENGINE_COMPONENT(Stepper)
  void FixedUpdate() override { journal.push_back("Fixed"); }
  void Update() override { journal.push_back("Update"); }
  void LateUpdate() override { journal.push_back("Late"); }
  Routine Frames() {
    for (;;) {
      co_yield nullptr;
      journal.push_back("routine");
      co_yield WaitForEndOfFrame{};
      journal.push_back("endOfFrame");
    }
  }
};

class Linker : public Component {
  ENGINE_COMPONENT(Linker)
  Handle<GameObject> inside;
  Handle<GameObject> outside;
  Handle<Linker> self;
};

// Journals under its object's name in lower case, whenever it was added.
class Watcher : public Component {
  ENGINE_COMPONENT(Watcher)
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* step) {
    std::string id = name();
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    journal.push_back(id + "." + step);
  }
};

// Changes the world from inside its Update, as game code does: its first Update adds, destroys,
// deactivates and switches off and on; its second loads a scene.
class Changer : public Component {
  ENGINE_COMPONENT(Changer)
  void Update() override {
    journal.push_back("change.Update");
    if (++updates == 1) {
      GameObject::Create("Added")->AddComponent<Watcher>();
      Destroy(GameObject::Find("Victim"));
      GameObject::Find("Sleeper")->SetActive(false);
      GameObject* toggled = GameObject::Find("Toggled");
      toggled->SetActive(false);
      toggled->SetActive(true);
    } else if (updates == 2) {
      SceneManager::LoadScene("Test/Scene/Next");
    }
  }
  int updates = 0;
};

class LifecycleTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    journal.clear();
  }
};

}  // namespace

TEST_F(LifecycleTest, OrderOverFramesAndDeferredDestroy) {
  auto* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  journal.clear();
  Application::Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  journal.clear();
  Destroy(go);
  EXPECT_TRUE(Handle<GameObject>(go)) << "destruction waits for the end of the frame";
  Application::Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ChangesMadeDuringUpdateTakeEffectWhereTheFrameOrderSays) {
  SceneManager::Register("Test/Scene/Next", [] { GameObject::Create("Next")->AddComponent<Watcher>(); });
  GameObject::Create("Changer")->AddComponent<Changer>();
  for (const char* name : {"Victim", "Sleeper", "Toggled"}) GameObject::Create(name)->AddComponent<Watcher>();
  Application::Step();  // everything starts; the changer's first Update changes the world
  std::vector<std::string> frame = journal;
  auto at = std::find(frame.begin(), frame.end(), "change.Update");
  ASSERT_NE(at, frame.end());
  // Walked after the changer in this frame: the new object has been woken but takes no steps
  // until it starts in the next frame; the victim still takes its steps and goes at the end of
  // the frame; the sleeper stops at once; the one switched off and on misses the rest of the
  // Update walk and is back for LateUpdate.
  EXPECT_EQ(std::vector<std::string>(at, frame.end()),
            (std::vector<std::string>{"change.Update", "added.Awake", "added.OnEnable", "sleeper.OnDisable",
                                      "toggled.OnDisable", "toggled.OnEnable", "victim.Update", "victim.LateUpdate",
                                      "toggled.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("Victim"), nullptr);

  journal.clear();
  Application::Step();  // the second Update asks for the next scene
  // The scene changes at the end of the frame: the old scene's objects go (the sleeper, already
  // disabled, only hears OnDestroy), then the new one is built. The two that rejoined the walks
  // last frame now come after the changer.
  EXPECT_EQ(journal, (std::vector<std::string>{"added.Start", "change.Update", "added.Update", "toggled.Update",
                                               "added.LateUpdate", "toggled.LateUpdate", "sleeper.OnDestroy",
                                               "toggled.OnDisable", "toggled.OnDestroy", "added.OnDisable",
                                               "added.OnDestroy", "next.Awake", "next.OnEnable"}));
  EXPECT_NE(GameObject::Find("Next"), nullptr);
  EXPECT_EQ(GameObject::Find("Changer"), nullptr);
}

TEST_F(LifecycleTest, AFrameRunsPhysicsStepsThenUpdateRoutinesLateUpdateAndTheEndOfFrame) {
  auto* stepper = GameObject::Create("S")->AddComponent<Stepper>();
  stepper->StartCoroutine(stepper->Frames());
  Application::Step(0);  // its start frame
  journal.clear();
  Application::Step(3 * Time::fixedDeltaTime());
  EXPECT_EQ(journal, (std::vector<std::string>{"Fixed", "Fixed", "Fixed", "Update", "routine", "Late", "endOfFrame"}));

  // A disabled component gets no steps; its routines go on.
  journal.clear();
  stepper->SetEnabled(false);
  Application::Step(2 * Time::fixedDeltaTime());
  EXPECT_EQ(journal, (std::vector<std::string>{"routine", "endOfFrame"}));
  journal.clear();
  stepper->SetEnabled(true);
  Application::Step(Time::fixedDeltaTime());
  EXPECT_EQ(journal, (std::vector<std::string>{"Fixed", "Update", "routine", "Late", "endOfFrame"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  auto* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  Application::Step();
  EXPECT_TRUE(journal.empty());
  go->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  journal.clear();
  go->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C", parent->transform());
  child->AddComponent<Recorder>()->id = "c";
  journal.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
  Application::Step();
  EXPECT_EQ(journal.size(), 1u) << "an inactive hierarchy gets no Start or Update";
}

TEST_F(LifecycleTest, HandlesReadEmptyOnceDestroyed) {
  auto* go = GameObject::Create("A");
  auto* q = go->AddComponent<Quiet>();
  Handle<GameObject> hg = go;
  Handle<Quiet> hq = q;
  DestroyImmediate(q);
  EXPECT_FALSE(hq);
  EXPECT_TRUE(hg);
  DestroyImmediate(go);
  EXPECT_FALSE(hg);
  // A new object may reuse the slot, but not the generation.
  auto* other = GameObject::Create("B");
  EXPECT_FALSE(hg);
  EXPECT_NE(hg.Get(), other);
}

TEST_F(LifecycleTest, FindsByNamePathAndType) {
  auto* root = GameObject::Create("Root");
  auto* a = GameObject::Create("a", root->transform());
  auto* b = GameObject::Create("b", a->transform());
  b->AddComponent<Quiet>();
  EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
  EXPECT_EQ(root->transform()->Find("a/x"), nullptr);
  EXPECT_EQ(root->transform()->Find(""), root->transform());
  EXPECT_NE(root->GetComponentInChildren<Quiet>(), nullptr);
  b->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Quiet>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Quiet>(true), nullptr);
  EXPECT_EQ(GameObject::Find("b"), nullptr) << "Find sees active objects only";
  EXPECT_EQ(GameObject::Find("a"), a);
  EXPECT_EQ(b->GetComponentInParent<Quiet>(true), b->GetComponent<Quiet>());
  auto* top = root->AddComponent<Quiet>();
  EXPECT_EQ(a->GetComponentInParent<Quiet>(), top) << "found on an ancestor";
  EXPECT_EQ(b->GetComponentInParent<Quiet>(true), b->GetComponent<Quiet>()) << "the nearest first";
  EXPECT_STREQ(Quiet::StaticTypeName, "Quiet");
}

TEST_F(LifecycleTest, WalksOverAllObjectsPassOverTheDestroyedInCreationOrder) {
  // Objects destroyed in the middle of many, then more made and destroyed after the frame closed
  // up the gaps: every walk sees the living ones, in the order they were made.
  std::vector<GameObject*> made;
  for (const char* name : {"r1", "r2", "r3", "r4"}) made.push_back(GameObject::Create(name));
  GameObject::Create("child", made[1]->transform());
  made[2]->AddComponent<Quiet>();
  made[3]->AddComponent<Quiet>();
  auto names = [] {
    std::vector<std::string> out;
    for (GameObject* go : GameObject::AllObjects()) out.push_back(go->name());
    return out;
  };
  auto roots = [&] {
    std::vector<std::string> out;
    for (GameObject* go : made[3]->scene()->GetRootGameObjects()) out.push_back(go->name());
    return out;
  };
  DestroyImmediate(made[0]);
  DestroyImmediate(made[1]);
  DestroyImmediate(made[2]);
  EXPECT_EQ(names(), (std::vector<std::string>{"r4"}));
  EXPECT_EQ(GameObject::FindObjectOfType<Quiet>(), made[3]->GetComponent<Quiet>());
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  EXPECT_EQ(made[3]->transform()->GetSiblingIndex(), 0);

  Application::Step();
  auto* r5 = GameObject::Create("r5");
  auto* r6 = GameObject::Create("r6");
  r6->AddComponent<Quiet>();
  EXPECT_EQ(names(), (std::vector<std::string>{"r4", "r5", "r6"}));
  DestroyImmediate(r5);
  EXPECT_EQ(names(), (std::vector<std::string>{"r4", "r6"}));
  EXPECT_EQ(roots(), (std::vector<std::string>{"r4", "r6"}));
  EXPECT_EQ(r6->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(GameObject::FindObjectsOfType<Quiet>().size(), 2u);
  Destroy(made[3]);
  Application::Step();
  EXPECT_EQ(names(), (std::vector<std::string>{"r6"}));
  EXPECT_EQ(GameObject::Find("r6"), r6);
}

TEST_F(LifecycleTest, InstantiateRetargetsInsideReferencesOnly) {
  auto* outsider = GameObject::Create("Outsider");
  auto* tpl = GameObject::Create("Template");
  auto* part = GameObject::Create("Part", tpl->transform());
  auto* link = tpl->AddComponent<Linker>();
  link->inside = part;
  link->outside = outsider;
  link->self = link;
  tpl->transform()->SetLocalPosition({2, 3, 0});

  auto* copy = Instantiate(tpl);
  auto* copyLink = copy->GetComponent<Linker>();
  ASSERT_NE(copyLink, nullptr);
  EXPECT_NE(copy, tpl);
  EXPECT_EQ(copyLink->inside.Get(), copy->transform()->Find("Part")->gameObject());
  EXPECT_EQ(copyLink->outside.Get(), outsider);
  EXPECT_EQ(copyLink->self.Get(), copyLink);
  EXPECT_EQ(link->inside.Get(), part) << "the original is untouched";
  EXPECT_EQ(copy->transform()->position(), (Vec3{2, 3, 0}));
}

TEST_F(LifecycleTest, InstantiateOfInactiveTemplateStaysAsleep) {
  auto* tpl = GameObject::Create("Template");
  tpl->AddComponent<Recorder>()->id = "t";
  tpl->SetActive(false);
  journal.clear();
  auto* copy = Instantiate(tpl);
  EXPECT_TRUE(journal.empty());
  copy->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
  auto* typed = Instantiate(tpl->GetComponent<Recorder>(), copy->transform());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->transform()->parent(), copy->transform());
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneChanges) {
  SceneManager::Register("Test/Scene/One", [] { GameObject::Create("InOne"); });
  SceneManager::Register("Test/Scene/Two", [] { GameObject::Create("InTwo"); });
  auto* keep = GameObject::Create("Keep");
  DontDestroyOnLoad(keep);
  Handle<GameObject> kept = keep;
  std::vector<std::string> changes;
  int id = SceneManager::SubscribeActiveSceneChanged([&](Scene*, Scene* next) {
    changes.push_back(next->name());
    EXPECT_EQ(GameObject::Find("InTwo"), nullptr) << "the event fires before the new scene is built";
  });
  SceneManager::LoadScene("Scene/One");
  EXPECT_EQ(GameObject::Find("InOne"), nullptr) << "a load takes effect at the end of the frame";
  Application::Step();
  EXPECT_NE(GameObject::Find("InOne"), nullptr);
  auto op = SceneManager::LoadSceneAsync("Test/Scene/Two");
  int frames = 0;
  while (!op->isDone && frames < 20) {
    Application::Step();
    ++frames;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_GT(frames, 1);
  EXPECT_EQ(GameObject::Find("InOne"), nullptr);
  EXPECT_NE(GameObject::Find("InTwo"), nullptr);
  EXPECT_TRUE(kept);
  EXPECT_EQ(changes, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->path(), "Test/Scene/Two");
  SceneManager::UnsubscribeActiveSceneChanged(id);
}

TEST_F(LifecycleTest, TransformsComposeAndKeepWorldOnReparent) {
  auto* p = GameObject::Create("P");
  p->transform()->SetLocalPosition({1, 0, 0});
  p->transform()->SetLocalRotation(90);
  p->transform()->SetLocalScale({2, 2, 1});
  auto* c = GameObject::Create("C", p->transform());
  c->transform()->SetLocalPosition({1, 0, 0});
  Vec3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  c->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(c->transform()->position().y, 2, 1e-5);
  EXPECT_NEAR(c->transform()->localScale().x, 2, 1e-5);
  c->transform()->SetParent(p->transform(), true);
  EXPECT_NEAR(c->transform()->localPosition().x, 1, 1e-5);
  EXPECT_NEAR(c->transform()->localPosition().y, 0, 1e-5);
}

namespace {
// Needs more alignment than the heap gives: a copy of it is made on its own.
class Wide : public Component {
  ENGINE_COMPONENT(Wide)
  alignas(64) float lane[16] = {};
};

// Cannot be copied: a copy of its object goes without it.
class Unique : public Component {
  ENGINE_COMPONENT(Unique)
  Unique() = default;
  Unique(const Unique&) = delete;
};

// Destroys its own object from its Update and keeps a routine going meanwhile.
class SelfDestroyer : public Component {
  ENGINE_COMPONENT(SelfDestroyer)
  void Start() override { StartCoroutine(Tick()); }
  void Update() override {
    journal.push_back(name() + ".Update");
    if (++updates == 2) Destroy(gameObject());
  }
  void OnDestroy() override { journal.push_back(name() + ".OnDestroy"); }
  Routine Tick() {
    for (;;) {
      co_yield nullptr;
      journal.push_back(name() + ".tick");
    }
  }
  int updates = 0;
};
}  // namespace

// A copy's object, transform and components lie in one block: each of its components still
// goes on its own (destroyed, with handles reading empty, the rest untouched), the copy takes
// more components than it was made with, and it goes during a walk as any object does.
TEST_F(LifecycleTest, ACopysPartsComeAndGoAsAnyObjectsDo) {
  auto* tpl = GameObject::Create("Template");
  tpl->AddComponent<Recorder>()->id = "t";
  tpl->AddComponent<Wide>()->lane[3] = 7;
  tpl->AddComponent<Unique>();
  tpl->AddComponent<Quiet>();
  GameObject::Create("Part", tpl->transform())->AddComponent<Recorder>()->id = "p";
  tpl->SetActive(false);
  journal.clear();

  auto* copy = Instantiate(tpl);
  copy->SetName("Copy");
  ASSERT_EQ(copy->components().size(), 4u) << "transform, recorder, wide, quiet: not the one that cannot be copied";
  auto* wide = copy->GetComponent<Wide>();
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide->lane) % 64, 0u);
  EXPECT_EQ(wide->lane[3], 7);
  EXPECT_EQ(copy->GetComponent<Unique>(), nullptr);

  Handle<Recorder> recorder = copy->GetComponent<Recorder>();
  Handle<Quiet> quiet = copy->GetComponent<Quiet>();
  Handle<Wide> wideHandle = wide;
  copy->SetActive(true);
  DestroyImmediate(recorder.Get());
  EXPECT_FALSE(recorder);
  EXPECT_TRUE(quiet);
  EXPECT_TRUE(wideHandle);
  EXPECT_EQ(copy->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(copy->transform()->Find("Part")->gameObject()->GetComponent<Recorder>(), nullptr);

  // More than the block had room for.
  for (int i = 0; i < 4; ++i) copy->AddComponent<Quiet>();
  copy->AddComponent<SelfDestroyer>();
  EXPECT_EQ(copy->GetComponents<Quiet>().size(), 5u);
  EXPECT_EQ(copy->GetComponent<Quiet>(), quiet.Get()) << "the first stays where it was made";

  Handle<GameObject> copyHandle = copy;
  Handle<Transform> part = copy->transform()->Find("Part");
  journal.clear();
  Application::Step();
  EXPECT_TRUE(copyHandle);
  Application::Step();  // destroyed from its own Update, gone at the frame's end
  EXPECT_FALSE(copyHandle);
  EXPECT_FALSE(quiet);
  EXPECT_FALSE(wideHandle);
  EXPECT_FALSE(part);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.Start", "p.Update", "Copy.Update", "p.LateUpdate",          //
                                               "p.Update", "Copy.Update", "Copy.tick", "p.LateUpdate",        //
                                               "p.OnDisable", "p.OnDestroy", "Copy.OnDestroy"}));
  EXPECT_NE(tpl->GetComponent<Recorder>(), nullptr) << "the original is untouched";
}
