/*
 * Runs the lose screen as a chain of routines. Show resets everything and starts FallIn, which
 * either offers Continue or goes straight into NoThanks; NoThanks builds the game-over panel, and
 * GameOver settles the prize and leaves the scene. `coButtons` names the button sequence in
 * charge, so a press can stop it and a waiting routine can tell that it was replaced. `pressed`
 * shuts out further presses while one is handled.
 */
#include "battle/ui/LoseCover.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/Control.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "battle/WalkLose.h"
#include "battle/ui/LoseResult.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/FrameRoutine.h"
#include "foundation/GlobalAudio.h"
#include "services/ads/Ads.h"
#include "services/net/BattlePrize.h"
#include "services/state/GameData.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game {

namespace {

using Group = Engine::Handle<Engine::CanvasGroup>;
using Tween = std::shared_ptr<FrameRoutine>;

/// The groups' alpha follows t (`in`) or 1 - t.
Tween Alphas(std::vector<Group> groups, float duration, bool in) {
  // The start is fixed and does not depend on the alpha the groups have: at t = 0.25 they stand at
  // 0.25 fading in and at 0.75 fading out.
  return std::make_shared<FrameRoutine>(duration, [groups, in](float t) {
    for (const Group& g : groups)
      if (g) g->alpha = in ? t : 1 - t;
  });
}

/// The figure's local position (0, lerp(from, to, t)).
Tween Drop(Engine::Handle<Engine::Transform> figure, float from, float to, float duration) {
  return std::make_shared<FrameRoutine>(duration, [figure, from, to](float t) {
    if (figure) figure->SetLocalPosition({0, Engine::Mathf::Lerp(from, to, t), 0});
  });
}

/// The glow's colour: white, its 8-bit alpha from `from` to `to`.
Tween Glow(Engine::Handle<Engine::SpriteRenderer> glow, std::uint8_t from, std::uint8_t to, float duration) {
  // An alpha of 40 is 40 / 255, about 0.16, so the glow stays faint even at its strongest.
  Engine::Color a = Engine::Color32(255, 255, 255, from).ToColor();
  Engine::Color b = Engine::Color32(255, 255, 255, to).ToColor();
  return std::make_shared<FrameRoutine>(duration, [glow, a, b](float t) {
    if (glow) glow->color = Engine::Color::Lerp(a, b, t);
  });
}

std::string Kept(int souls) { return "x " + std::to_string(souls); }

/// The souls text counts "x {0}" from `from` to `to`.
Tween CountUp(Engine::Handle<Engine::Text> text, int from, int to, float duration) {
  return std::make_shared<FrameRoutine>(duration, [text, from, to](float t) {
    // Rounded down to whole souls: from 0 to 7, t = 0.5 gives 3.5 and shows "x 3".
    if (text) text->text = Kept(Engine::Mathf::FloorToInt(Engine::Mathf::Lerp(static_cast<float>(from), static_cast<float>(to), t)));
  });
}

void Shown(const Group& g, bool shown) {
  if (g) g->gameObject()->SetActive(shown);
}

/// A wait that ends when the routine ends, also when it is stopped.
Engine::WaitWhile Until(Engine::RoutineHandle routine) {
  return Engine::WaitWhile{[routine] { return routine.IsRunning(); }};
}

int PropertyProgress() {
  static const int id = Engine::Shader::PropertyToID("_Progress");
  return id;
}

}  // namespace

// ---- showing ----

void LoseCover::Show(bool) {
  if (StageCamera* cam = Control::CAM()) {
    cam->SetEnabled(false);
    cam->transform()->SetLocalPosition({0, 0, -10});
    for (Engine::Camera* c : {cam->cameraFloor.Get(), cam->cameraRoles.Get()})
      if (c) c->orthographicSize = 3;
  }
  for (const Group& g : {groupTitle, groupSouls, btnNoThanks, btnBonus, btnContinue, btnGameOver})
    if (g) g->alpha = 0;
  if (uiGroup) uiGroup->alpha = 1;
  // The title group is not in this list: it stays active and is merely invisible at alpha 0 until
  // a sequence fades it in.
  for (const Group& g : {btnBonus, btnNoThanks, btnContinue, btnGameOver, groupSouls}) Shown(g, false);
  gameObject()->SetActive(true);
  pressed = false;
  showContinue = false;
  if (grow) grow->color = {1, 1, 1, 0};
  // A screen shown again starts over.
  StopAllCoroutines();
  // The handle would otherwise still name a sequence that was just stopped.
  coButtons = {};
  coFall = StartCoroutine(FallIn());
}

// ---- buttons ----

void LoseCover::OnClickContinue() {
  // Only the Continue that was offered on this screen revives.
  if (pressed || !showContinue) return;
  Engine::Debug::Log("OnClickContinue");
  pressed = true;
  Stage* stage = Control::Stage();
  WalkLose* walk = stage ? stage->GetComponent<WalkLose>() : nullptr;
  if (!walk) {
    Engine::Debug::LogWarning("LoseCover: no lose sequence on the stage to revive with; Continue is ignored");
    // With no lose sequence to take over, nothing else would give the buttons back, so the press
    // is undone here.
    pressed = false;
    return;
  }
  walk->Revive();
  GlobalAudio::Share()->PlaySfx(sfxRevive);
}

void LoseCover::OnClickNoThanks() {
  Engine::Debug::Log("OnClickNoThanks");
  if (pressed) return;
  // Stopping the offer also ends FallIn's wait for it. `coButtons` gets its new value within this
  // same call, so FallIn finds a different handle when it resumes and leaves.
  if (coButtons) StopCoroutine(coButtons);
  coButtons = StartCoroutine(NoThanks());
  pressed = true;
}

void LoseCover::OnClickBonus() {
  if (pressed) return;
  Engine::Debug::Log("OnClickBonus");
  pressed = true;
  // The handle is not put in `coButtons`, which must still name the sequence that GameOver stops
  // first.
  StartCoroutine(GameOver(true));
}

void LoseCover::OnClickGameOver() {
  if (pressed) return;
  Engine::Debug::Log("OnClickGameOver");
  pressed = true;
  StartCoroutine(GameOver(false));
}

// ---- sequences ----

Engine::Routine LoseCover::FallIn() {
  if (Bgm* music = GlobalAudio::Share()->BGM()) music->FadeTo(0);
  if (Engine::AudioSource* music = bgm.Get()) music->Play();
  Tween fall = Drop(hero, 4, 0, 2);
  // Not waited for: the 2 second fall runs alongside the 1 second wait and the 1 second glow, so
  // the tears start about when the hero lands.
  StartCoroutine(fall);
  co_yield Engine::WaitForSeconds{1};

  if (speedLine) speedLine->Play(true);
  Tween glow = Glow(grow, 0, 40, 1);
  co_yield glow;
  if (heroTears) heroTears->Play(true);

  const GameData* data = GameData::Share();
  // A run that has used its Continue, or an offline one, skips the offer. `showContinue` then
  // stays false, and NoThanks has no buttons to fade away.
  if (data->battleContinue > 0 || data->Offline) {
    Engine::Routine rest = NoThanks();
    co_yield std::move(rest);
  } else {
    showContinue = true;
    Engine::RoutineHandle offer = StartCoroutine(BtnContinueFadeIn());
    coButtons = offer;
    Engine::WaitWhile offering = Until(offer);
    co_yield offering;
    // No thanks may have taken over the buttons meanwhile; its sequence stays theirs.
    if (coButtons != offer) co_return;
  }
  coButtons = {};
}

Engine::Routine LoseCover::BtnContinueFadeIn() {
  // Continue appears after 1 second and can be pressed while it fades in; No thanks follows after
  // 1 + 0.8 + 0.7 = 2.5 seconds.
  co_yield Engine::WaitForSeconds{1};
  Shown(btnContinue, true);
  Tween offer = Alphas({btnContinue, groupTitle}, 0.8f, true);
  co_yield offer;
  co_yield Engine::WaitForSeconds{0.7f};
  Shown(btnNoThanks, true);
  Tween refuse = Alphas({btnNoThanks}, 1, true);
  co_yield refuse;
}

Engine::Routine LoseCover::NoThanks() {
  if (showContinue) {
    Engine::Debug::Log("NoThanks");
    Tween away = Alphas({btnNoThanks, btnContinue, groupTitle}, 0.5f, false);
    StartCoroutine(away);
  }
  // At 0.8 seconds the sinking outlasts the 0.5 second fade above, so the buttons are already
  // invisible when they are switched off below.
  Tween sink = Drop(hero, 0, -4, 0.8f);
  co_yield sink;

  if (speedLine) speedLine->Stop(true);
  if (heroTears) heroTears->Stop(true);
  Shown(btnNoThanks, false);
  // `showContinue` stays true, so once `pressed` is cleared it is the hidden button, not the flag,
  // that closes the offer.
  Shown(btnContinue, false);
  Tween hide = Alphas({btnBonus, btnGameOver}, 0.25f, false);
  Tween dim = Glow(grow, 40, 0, 0.25f);
  StartCoroutine(dim);
  co_yield hide;

  // The titles are swapped while their group is at alpha 0, either faded out above or never faded
  // in, so the change is not seen.
  if (title1) title1->gameObject()->SetActive(false);
  if (title2) title2->gameObject()->SetActive(true);
  Engine::RoutineHandle panel = StartCoroutine(BtnGameOverFadeIn());
  coButtons = panel;
  Engine::WaitWhile showing = Until(panel);
  co_yield showing;
  coButtons = {};
  // After a No thanks press, Bonus and Game over react only from here on, although they are
  // visible earlier. When FallIn ran this sequence itself, `pressed` was already false and they
  // react as soon as they appear.
  pressed = false;
}

Engine::Routine LoseCover::BtnGameOverFadeIn() {
  co_yield Engine::WaitForSeconds{1};
  Tween title = Alphas({groupTitle}, 0.8f, true);
  co_yield title;

  Shown(groupSouls, true);
  Tween souls = Alphas({groupSouls}, 0.3f, true);
  StartCoroutine(souls);
  int kept = result ? result->GotIfExit : 0;
  // With nothing to keep there is nothing to raise: the count and the Bonus button are skipped,
  // and only Game over is offered.
  if (kept > 0) {
    Tween count = CountUp(uiSoul, 0, kept, 0.3f);
    co_yield count;
    Shown(btnBonus, true);
    Tween bonus = Alphas({btnBonus}, 0.3f, true);
    co_yield bonus;
  }
  co_yield Engine::WaitForSeconds{0.7f};

  Shown(btnGameOver, true);
  Tween over = Alphas({btnGameOver}, 1, true);
  co_yield over;
}

Engine::Routine LoseCover::GameOver(bool ads) {
  // From here on the screen belongs to this press: the button sequences stop, and so does a
  // FallIn still waiting for its game-over panel (its end would give the buttons back).
  if (coButtons) StopCoroutine(coButtons);
  coButtons = {};
  if (coFall) StopCoroutine(coFall);
  coFall = {};
  // Both results are shared with the callbacks, so a callback that arrives after this routine was
  // stopped still has a valid place to write.
  auto watched = std::make_shared<bool>(false);
  auto souls = std::make_shared<int>(0);

  if (!GameData::Share()->Offline) {
    if (ads) {
      Engine::Routine video = Morvanta::Advertise::Ads::Share()->PlayReward([watched](bool w) { *watched = w; });
      co_yield std::move(video);
    }
    // The prize is posted even when the video was not watched to the end; it then carries false,
    // the same as a Game over press.
    std::shared_ptr<Wait> prize =
        APIs::BattlePrize::Post(*watched, {this, [souls](const APIs::BattlePrize::Response& reply) { *souls = reply.SoulGot; }});
    co_yield prize;
  }

  // With 30 souls kept and a reply of 60, the text counts on from 30 to 60. Offline both values
  // keep their defaults, so the flow goes straight to the wipe.
  if (*watched && *souls > 0) {
    Tween count = CountUp(uiSoul, result ? result->GotIfExit : 0, *souls, 0.3f);
    co_yield count;
    co_yield Engine::WaitForSeconds{1};
  }

  if (Engine::Image* mask = screenMask.Get()) {
    // The wipe writes its progress into a copy, so other users of the mask's material keep theirs.
    Engine::MaterialPtr own = Engine::Material::Copy(mask->material);
    if (!own) own = std::make_shared<Engine::Material>("Mask");
    mask->material = own;
    mask->gameObject()->SetActive(true);
    own->SetFloat(PropertyProgress(), 0);
    Tween wipe = std::make_shared<FrameRoutine>(0.5f, [own](float t) { own->SetFloat(PropertyProgress(), t); });
    co_yield wipe;
  }

  if (Control* hub = Control::Share()) hub->LoadScene("Scene/Menu", 0);
  else Engine::SceneManager::LoadScene("All Game/Scene/Menu");
}

}  // namespace Game
