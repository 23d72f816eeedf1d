/*
 * Draws a separate random mass for each rigid body it finds, then disables itself, since the work
 * is done once.
 */
#include "foundation/RandomMass.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"

void RandomMass::Start() {
  std::vector<Engine::Rigidbody2D*> bodies;
  if (includeChildren) {
    bodies = GetComponentsInChildren<Engine::Rigidbody2D>(includeInactive);
  } else if (auto* own = GetComponent<Engine::Rigidbody2D>()) {
    bodies.push_back(own);
  }
  for (Engine::Rigidbody2D* body : bodies) body->SetMass(Engine::Random::Range(massA, massB));
  SetEnabled(false);
}
