#include "services/state/SessionLog.h"

namespace Game {

namespace {
struct State {
  SessionLog::Opener opener;
  std::shared_ptr<SessionLog::Writer> writer;
  bool open = false;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

std::shared_ptr<SessionLog::Writer> SessionLog::Open() {
  State& s = state();
  if (!s.open) {
    // Set before the opener runs: the set-up logs, and a log line must not set up again.
    s.open = true;
    if (s.opener) s.writer = s.opener();
  }
  return s.writer;
}

bool SessionLog::IsOpen() { return state().open; }

void SessionLog::SetOpener(Opener opener) {
  if (!state().open) state().opener = std::move(opener);
}

}  // namespace Game
