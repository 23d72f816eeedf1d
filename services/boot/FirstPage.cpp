/*
 * Takes the player from the connecting text to the menu: logs in, refreshes the config, fades the
 * text out and falls back on the local save when there is no login. `Dots` animates the text
 * alongside until `Boot` stops it.
 */
#include "services/boot/FirstPage.h"

#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "foundation/FrameRoutine.h"
#include "services/files/SaveCache.h"
#include "services/state/GameData.h"

namespace Game {

namespace {
constexpr const char* kConnecting = "Connecting";
constexpr float kFadeSeconds = 0.3f;
}  // namespace

void FirstPage::Start() { StartCoroutine(Boot()); }

Engine::Routine FirstPage::Dots() {
  if (Engine::Text* text = connect.Get()) text->text = kConnecting;
  float t = 0;
  int shown = 0;
  for (;;) {
    co_yield Engine::WaitForEndOfFrame{};
    t += Engine::Time::deltaTime();
    // The count cycles through 0 to 3, one step a second: t = 2.7 shows two dots, t = 4.1 none.
    int dots = static_cast<int>(std::floor(t)) % 4;
    if (dots == shown) continue;
    shown = dots;
    if (Engine::Text* text = connect.Get()) text->text = std::string(kConnecting) + std::string(size_t(dots), '.');
  }
}

Engine::Routine FirstPage::Boot() {
  // `Dots` never ends by itself, so the handle is kept for stopping it.
  Engine::RoutineHandle dots = StartCoroutine(Dots());

  if (LoadUser* login = load.Get()) co_yield login->Login();
  // A server that took the login's request and never answered it is not asked again here: the
  // boot would wait out a second time-out for nothing.
  LoadUser* login = load.Get();
  if (!login || !login->noServer) {
    std::shared_ptr<Wait> refreshed = GameData::Share()->RefreshConfig();
    co_yield refreshed;
  }

  Engine::Handle<Engine::Text> text = connect;
  auto fade = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(kFadeSeconds, [text](float f) {
    if (Engine::Text* t = text.Get()) t->color = Engine::Color::White().WithAlpha(1 - f);
  });
  co_yield fade;
  StopCoroutine(dots);

  GameData* data = GameData::Share();
  data->Offline = !data->HasLogin();
  if (data->Offline && Engine::Files::Exists(SaveCache::Path())) SaveCache::Load(data->player);

  // Fetched afresh, since the component may have gone during the waits above.
  login = load.Get();
  // With no user and no local play allowed, no scene is loaded and this page stays.
  if (data->IsUserExist() || (login && login->allowLocalPlay)) Engine::SceneManager::LoadScene(kMenuScene);
}

}  // namespace Game
