#include "services/net/ApiQueue.h"

namespace Morvanta::APIs {

void ApiQueue::Update() {
  Engine::Transform* host = transform();
  // A request that ends while being activated may post another one: re-read the count.
  for (int i = 0; i < host->childCount(); ++i) host->GetChild(i)->gameObject()->SetActive(i < limit);
}

}  // namespace Morvanta::APIs
