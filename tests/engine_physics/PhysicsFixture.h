/*
 * Gives a physics test a world with named layers, a step length tied to the frame, and builders
 * that put one collider on one new object. The constructor names the layers, SetUp then fixes the
 * step, and the test body calls Box and Circle and advances time with Frame. Names turns query
 * results into plain strings, so that a test can compare whole lists, order included.
 */
#pragma once
// Shared set-up of the physics tests: one physics step per frame, and small builders.

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/World.h"

namespace test {

class PhysicsTest : public HeadlessTest {
 protected:
  // The layers of these tests' worlds, named as a game would, before a test's members look them up.
  PhysicsTest() {
    // This stands in the constructor because SetUp runs only after a derived fixture's member
    // initialisers, and those may already build layer masks.
    Engine::LayerMask::Define({{8, "Logic"}, {9, "Floor"}, {10, "Walls"}, {11, "Effects"}, {12, "Hero"}, {13, "Boss"}});
  }

  void SetUp() override {
    HeadlessTest::SetUp();
    // Has to equal the time Frame passes to Step, or a frame could hold no step or several.
    Engine::Time::setFixedDeltaTime(1.f / 60.f);
  }

  /// One frame of 1/60 s, which holds exactly one physics step.
  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::Application::Step(1.f / 60.f);
  }

  static Engine::BoxCollider2D* Box(const std::string& name, Engine::Vec2 at, Engine::Vec2 size, const char* layer = "Default",
                                    Engine::Transform* parent = nullptr) {
    auto* go = Engine::GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    // An unknown name gives layer -1, so a new layer has to be added to the constructor's table
    // first.
    go->SetLayer(Engine::LayerMask::NameToLayer(layer));
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(size);
    return box;
  }

  static Engine::CircleCollider2D* Circle(const std::string& name, Engine::Vec2 at, float radius,
                                          const char* layer = "Default") {
    auto* go = Engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->SetLayer(Engine::LayerMask::NameToLayer(layer));
    auto* c = go->AddComponent<Engine::CircleCollider2D>();
    c->SetRadius(radius);
    return c;
  }

  static std::vector<std::string> Names(const Engine::RaycastHit2D* hits, int n) {
    std::vector<std::string> out;
    // A hit kept past the end of its collider reads as empty; the placeholder keeps the other
    // names in their places.
    for (int i = 0; i < n; ++i) out.push_back(hits[i].collider ? hits[i].collider->name() : "<gone>");
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Engine::RaycastHit2D>& hits) {
    return Names(hits.data(), static_cast<int>(hits.size()));
  }
  static std::vector<std::string> Names(const std::vector<Engine::Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->name());
    return out;
  }
};

}  // namespace test
