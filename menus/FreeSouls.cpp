/*
 * Compares the target second with the server clock on every update and shows either the countdown
 * or the pressable button with its gift mark.
 */
#include "menus/FreeSouls.h"

#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/net/ServerTime.h"

namespace Game {

std::string FreeSouls::Countdown(std::int64_t secs) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(secs / 60),
                static_cast<long long>(secs % 60));
  return buffer;
}

void FreeSouls::Start() {
  if (!button || !timer) SetEnabled(false);
}

void FreeSouls::Update() {
  Engine::Button* b = button.Get();
  Engine::Text* text = timer.Get();
  if (!b || !text) return;
  const std::int64_t secs = time - ServerTime::Now();
  // A target already past is due too, so Countdown gets only values of 1 or more from here.
  const bool due = secs < 1;
  b->interactable = due;
  text->gameObject()->SetActive(!due);
  if (Engine::GameObject* mark = gift.Get()) mark->SetActive(due);
  if (!due) text->text = Countdown(secs);
}

void FreeSouls::Set(std::int64_t next) {
  time = next;
  Update();
}

}  // namespace Game
