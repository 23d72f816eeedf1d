/*
 * Holds the one set of calls shared by the process, created empty on first use.
 */
#include "services/state/ServerCalls.h"

namespace Game {

ServerCalls& ServerCalls::Current() {
  static ServerCalls calls;
  return calls;
}

}  // namespace Game
