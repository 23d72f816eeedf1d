/*
 * Runs two timed coroutines side by side, one for the picture and one for the credit lines, both
 * started by `Begin`. They meet only in `goBlack`: `BlackEnd` sets it, and the credits wait for it
 * before their last fade. `Skip` stops both and puts a fade and its own `BlackEnd` in their place,
 * so the menu is loaded by one path only. The tweens hold handles and test them on each step,
 * rather than keeping raw pointers.
 */
#include "menus/ending/PlayEnd.h"

#include <memory>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "foundation/FrameRoutine.h"
#include "foundation/GlobalAudio.h"
#include "menus/ending/EndingResult.h"
#include "services/state/GameData.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::Ending {

namespace {
constexpr float kFade = 1;  // the credit lines fade in and out in a second
}  // namespace

void PlayEnd::Start() {
  if (GlobalAudio* audio = GlobalAudio::Share()) audio->StopBgm();
  GameData* data = GameData::Share();
  isExpert = data && data->ExpertMode;
  goBlack = false;
  StartCoroutine(Begin());
}

void PlayEnd::Update() {
  if (!skipEnable) return;
  if (Engine::Input::touchCount() > 0 || Engine::Input::GetMouseButtonDown(0)) Skip();
}

void PlayEnd::Skip() {
  // `BlackEnd` sets `goBlack` too, so a tap after the picture has begun to turn black by itself
  // can't start a second ending.
  if (!skipEnable || goBlack) return;
  goBlack = true;
  // Has to precede the two starts below, which it would otherwise stop as well.
  StopAllCoroutines();  // the screen, the credits and their tweens stop where they are
  SubTitleFadeOut(kFade);
  StartCoroutine(BlackEnd());
}

void PlayEnd::SubTitleFadeOut(float fadeTime) {
  Engine::Handle<AlphaGroup> group = subTitles;
  // Starting from the present alpha avoids a jump: a line skipped at 0.4 while fading in goes from
  // 0.4 to 0.
  float from = group ? group->alpha : 0;
  StartCoroutine(std::make_shared<FrameRoutine>(fadeTime, [group, from](float t) {
    if (group) group->Set(Engine::Mathf::Lerp(from, 0, t));
  }));
}

void PlayEnd::NextScene() { Engine::SceneManager::LoadScene(kMenuScene); }

Engine::Routine PlayEnd::Begin() {
  co_yield Engine::WaitForSeconds{WaitToStart};
  StartCoroutine(ScreenRoutine());
  StartCoroutine(CreditRoutine());
}

Engine::Routine PlayEnd::ScreenRoutine() {
  if (sceneNormal) sceneNormal->SetActive(!isExpert);
  if (sceneExpert) sceneExpert->SetActive(isExpert);
  Engine::Handle<Engine::RectTransform> rise = ground;
  if (rise) rise->SetAnchoredPosition({rise->anchoredPosition().x, -300});
  Engine::Handle<Engine::Image> cover = black;
  auto reveal = std::make_shared<FrameRoutine>(0.75f, [cover](float t) {
    if (cover) cover->color = {0, 0, 0, 1 - t};
  });
  co_yield reveal;

  // Only y is driven, so t = 0.5 puts the ground at -150; x is read again on each step and kept.
  auto raise = std::make_shared<FrameRoutine>(10.f, [rise](float t) {
    if (rise) rise->SetAnchoredPosition({rise->anchoredPosition().x, Engine::Mathf::Lerp(-300, 0, t)});
  });
  co_yield raise;
  co_yield Engine::WaitForSeconds{waitForNextScene};

  Engine::Handle<Engine::RectTransform> mask = fadeMask;
  auto sweep = std::make_shared<FrameRoutine>(1.5f, [mask](float t) {
    if (mask) mask->SetAnchoredPosition({mask->anchoredPosition().x, Engine::Mathf::Lerp(-1000, 300, t)});
  });
  co_yield sweep;
  co_yield BlackEnd();
}

Engine::Routine PlayEnd::BlackEnd() {
  goBlack = true;
  Engine::Handle<Engine::Image> cover = black;
  auto dark = std::make_shared<FrameRoutine>(1.f, [cover](float t) {
    if (cover) cover->color = {0, 0, 0, t};
  });
  co_yield dark;
  co_yield Engine::WaitForSeconds{1};
  if (hasResult) {
    if (EndingResult* panel = result.Get()) {
      panel->gameObject()->SetActive(true);
      // Waiting on the panel keeps the menu from loading until its showing is over.
      co_yield panel->Show();
    }
  }
  co_yield Engine::WaitForSeconds{1};
  NextScene();
}

// The credit lines share one group and one mover, so a new line must come after the previous 1 s
// fade-out has ended; the credits wait 1.5 s in between. Otherwise two tweens would write the same
// alpha.
void PlayEnd::ShowLine(Engine::GameObject* line) {
  if (line) line->SetActive(true);
  Engine::Handle<AlphaGroup> group = subTitles;
  if (group) group->Set(0);
  StartCoroutine(std::make_shared<FrameRoutine>(kFade, [group](float t) {
    if (group) group->Set(t);
  }));
  Engine::Handle<Engine::Transform> mover = subMover;
  StartCoroutine(std::make_shared<FrameRoutine>(kFade, [mover](float t) {
    if (mover) mover->SetLocalPosition({0, Engine::Mathf::Lerp(-20, 0, t), 0});
  }));
}

void PlayEnd::Hide(Engine::GameObject* line) {
  if (line) line->SetActive(false);
}

Engine::Routine PlayEnd::CreditRoutine() {
  co_yield Engine::WaitForSeconds{1};
  co_yield Engine::WaitForSeconds{1};

  ShowLine(subOrvo.Get());
  co_yield Engine::WaitForSeconds{6};
  SubTitleFadeOut(kFade);
  co_yield Engine::WaitForSeconds{1};
  co_yield Engine::WaitForSeconds{0.5f};

  Hide(subOrvo.Get());
  ShowLine(subDunek.Get());
  co_yield Engine::WaitForSeconds{6};
  SubTitleFadeOut(kFade);
  co_yield Engine::WaitForSeconds{1};

  // Reached about 16.5 s into the credits: 2 + 6 + 1.5 + 6 + 1.
  skipEnable = true;  // from here on a tap skips to the end
  co_yield Engine::WaitForSeconds{0.5f};

  Hide(subDunek.Get());
  ShowLine(subSound.Get());
  co_yield Engine::WaitForSeconds{6};
  SubTitleFadeOut(kFade);
  co_yield Engine::WaitForSeconds{1};
  co_yield Engine::WaitForSeconds{0.5f};

  Hide(subSound.Get());
  ShowLine(subGameover.Get());
  co_yield Engine::WaitForSeconds{6};

  if (!isExpert) {
    SubTitleFadeOut(kFade);
    co_yield Engine::WaitForSeconds{1};
    co_yield Engine::WaitForSeconds{0.5f};
    Hide(subGameover.Get());
    ShowLine(subChallenge.Get());
  }
  // The last line stays up until the picture goes black. After a skip this routine is already
  // stopped, and `Skip` does the fade.
  co_yield Engine::WaitUntil{[this] { return goBlack; }};
  SubTitleFadeOut(kFade);
}

}  // namespace Game::Ending
