#include "engine/core/Copy.h"

namespace Engine::detail {

void RegisterCopiedHandle(HandleBase* handle) { activeCopy->handles.insert(handle); }
void UnregisterCopiedHandle(HandleBase* handle) { activeCopy->handles.erase(handle); }

}  // namespace Engine::detail
