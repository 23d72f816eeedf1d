/*
 * Ties a battle scene together through one shared hub: Awake publishes it, and until then the
 * static getters give null and the static helpers drop their work. Each frame a tap is turned into
 * an attack or a move first, then the hit-stop is counted down. battleState gates the taps and the
 * HUD's buttons, while battleTimer and battleUsedTime together keep the time played without the
 * pauses. Delayed work runs as coroutines on the hub, so it needs a live one.
 */
#include "battle/Control.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/Boss.h"
#include "battle/Hero.h"
#include "battle/HeroSkill.h"
#include "battle/Soul.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "battle/ui/StageUI.h"
#include "battle/TimeScale.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "foundation/Bgm.h"
#include "foundation/BossHp.h"
#include "foundation/GlobalAudio.h"
#include "foundation/Global.h"
#include "foundation/MapSfx.h"
#include "foundation/Saturating.h"
#include "services/net/BattleLose.h"
#include "services/state/GameData.h"

namespace Game {

namespace {
// The mask is looked up on the first tap and kept for later ones.
int TapMask() {
  static const int mask = Engine::LayerMask::GetMask({"Logic", "Floor"});
  return mask;
}
}  // namespace

// ---- the hub and what it holds ----

Control* Control::Share() { return _share.Get(); }
StageUI* Control::UI() { return Share() ? Share()->ui.Get() : nullptr; }
MyHero::Hero* Control::Hero() { return Share() ? Share()->hero.Get() : nullptr; }
::Game::Boss* Control::Boss() { return Share() ? Share()->boss.Get() : nullptr; }
::Game::Stage* Control::Stage() { return Share() ? Share()->stage.Get() : nullptr; }
StageCamera* Control::CAM() { return Share() ? Share()->camera.Get() : nullptr; }

void Control::Awake() {
  _share = this;
  // The defeat report says how much of its bar the battle's boss lost.
  APIs::BattleLose::damaged = [] {
    ::Game::Boss* b = Boss();
    const BossHp* bar = b ? b->bossHp.Get() : nullptr;
    if (!bar) return 0;
    // Subtracted in 64 bits so that extreme values cannot overflow, then clamped to what an int
    // holds: max 1000 and current 1200 report 0, not -200.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{bar->max} - bar->current, 0, INT32_MAX));
  };
  soulGet = GameData::Share()->lastSouls;
  // A battle starts at normal speed whatever the last scene left behind.
  TimeScale::Reset();
}

void Control::OnDestroy() {
  // Only the hub that is still the shared one cleans up; one that a newer hub has replaced must
  // not wipe the newer one's registration or time scale.
  if (_share.Get() == this) {
    _share.Reset();
    APIs::BattleLose::damaged = nullptr;
    TimeScale::Reset();
  }
}

// ---- helpers ----

void Control::Lag(float percent, float duration) {
  Control* hub = Share();
  if (!hub) return;  // nobody would count it down
  // Overwrites what is left of a running hit-stop instead of adding to it, so 0.1 after 0.3 ends
  // the stop 0.1 seconds from now.
  hub->lagTime = duration;
  TimeScale::HitStop(percent);
}

Engine::RoutineHandle Control::Run(Engine::Routine routine) {
  Control* hub = Share();
  if (!hub) {
    Engine::Debug::LogWarning("Control.Run outside a battle scene: the routine is dropped.");
    // The empty handle tells the caller that nothing was started.
    return {};
  }
  return hub->StartCoroutine(std::move(routine));
}

Engine::RoutineHandle Control::Run(Engine::WaitPtr wait) {
  Control* hub = Share();
  if (!hub) {
    Engine::Debug::LogWarning("Control.Run outside a battle scene: the wait is dropped.");
    return {};
  }
  return hub->StartCoroutine(std::move(wait));
}

Engine::Routine Control::Fn(float delay, std::function<void()> action) {
  if (delay > 0) co_yield Engine::WaitForSeconds{delay};
  if (action) action();
}

Engine::Routine Control::FnRoutine(float delay, Engine::Routine routine) {
  if (delay > 0) co_yield Engine::WaitForSeconds{delay};
  // Yielding the routine makes this one wait for it, so the returned handle covers both the delay
  // and the routine.
  co_yield std::move(routine);
}

Engine::RoutineHandle Control::Delay(float delay, std::function<void()> action) {
  return Run(Fn(delay, std::move(action)));
}

Engine::RoutineHandle Control::Delay(float delay, Engine::Routine routine) {
  return Run(FnRoutine(delay, std::move(routine)));
}

void Control::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
  Control* hub = Share();
  if (!hub || !clip) return;
  if (MapSfx* s = hub->sfx.Get()) s->PlaySfx(clip);
}

void Control::PlayBgm() {
  Control* hub = Share();
  if (hub && hub->bgm) hub->bgm->Play();
}

void Control::LoadScene(const std::string& scene, float delay) {
  std::string path = "All Game/" + scene;
  // The path is captured by value because the caller's string may be gone by the time the delay
  // has passed.
  Delay(delay, [path] { Engine::SceneManager::LoadScene(path); });
}

// ---- per frame ----

void Control::Update() {
  HandleTap();
  CountDownLag();
}

void Control::HandleTap() {
  if (battleState != BattleState::Play || !Engine::Input::GetMouseButtonDown(0)) return;
  Engine::Vec2 screen = Engine::Input::mousePosition();

  // A tap on the HUD is the HUD's.
  static const int uiLayer = Engine::LayerMask::NameToLayer("UI");
  static std::vector<Engine::RaycastResult> uiHits;
  Engine::EventSystem::RaycastAll(screen, uiHits);
  for (const Engine::RaycastResult& r : uiHits)
    if (r.gameObject && r.gameObject->layer() == uiLayer) return;

  Engine::Camera* cam = Engine::Camera::main();
  if (!cam) return;
  Engine::Ray ray = cam->ScreenPointToRay(screen);
  Engine::Vec2 origin{ray.origin.x, ray.origin.y};
  Engine::Vec2 direction{ray.direction.x, ray.direction.y};
  int n = Engine::Physics2D::Raycast(origin, direction, TapMask(), hits.data(), static_cast<int>(hits.size()), 10);

  ::Game::Boss* b = boss.Get();
  // Indices into hits of the first boss or hitable thing (e) and the first ground (d), -1 for
  // none. e is set only when there is a boss, which is why b is used below without another null
  // check.
  int e = -1, d = -1;
  for (int i = 0; i < n; ++i) {
    Engine::Transform* t = hits[static_cast<size_t>(i)].transform.Get();
    if (!t) continue;
    if (e < 0 && b && (t == b->transform() || t->CompareTag("Boss") || t->CompareTag("Hitable"))) e = i;
    if (d < 0 && t->CompareTag("Ground")) d = i;
  }

  MyHero::Hero* h = hero.Get();
  if (!h || (e < 0 && d < 0)) return;
  // An attack goes before a move. A tap on a boss that cannot be attacked now falls through to the
  // ground hit behind it, if the ray met one and the hero is not in the middle of an attack.
  if (e >= 0 && b->CouldAttack()) h->AttackEvent(hits[static_cast<size_t>(e)]);
  else if (!h->isAttack && d >= 0) h->MoveTo(hits[static_cast<size_t>(d)].point);
}

void Control::CountDownLag() {
  if (lagTime <= 0) return;
  // Real time, because the hit-stop slows the game clock and would otherwise stretch its own
  // countdown.
  lagTime -= Engine::Time::unscaledDeltaTime();
  // Reached once per hit-stop: the early return above skips later frames until Lag sets a new
  // time.
  if (lagTime <= 0) TimeScale::EndHitStop();
}

// ---- souls ----

void Control::GetSouls(int souls, Engine::Vec3 position) {
  int k = 1;
  // The upper bound is exclusive: 37 souls draw from 1 to 6, and a 6 is clamped to 5 pickups.
  // Below 10 souls there is one pickup.
  if (souls >= 10) k = Engine::Mathf::Clamp(Engine::Random::Range(1, souls / 5), 1, 5);
  // Counted before the template check, so the sum is right even when no pickup can be shown.
  soulGet = Saturating::Add(soulGet, souls);  // it starts from the server's count
  Engine::Debug::Log("GetSouls:" + std::to_string(souls) + ", Sum:" + std::to_string(soulGet));

  Engine::GameObject* original = prefabGetSoul.Get();
  if (!original) {
    Engine::Debug::LogWarning("Control: no soul pickup template; the souls are not shown.");
    return;
  }
  ::Game::Stage* s = stage.Get();
  Engine::Transform* parent = s && s->effects ? s->effects.Get() : nullptr;
  for (int i = 0; i < k; ++i) {
    Engine::GameObject* copy = Engine::Instantiate(original, parent);
    copy->transform()->SetPosition(position);
    copy->SetActive(true);
    Soul* soul = copy->GetComponent<Soul>();
    if (!soul) continue;
    // The last pickup takes the remainder so that the shares add up: 37 souls in 5 pickups give 7,
    // 7, 7, 7 and 9.
    soul->count = souls / k + (i == k - 1 ? souls % k : 0);
    soul->Drop(Engine::Random::insideUnitCircle());
  }
}

// ---- HUD buttons ----

void Control::AttackByButton() {
  ::Game::Boss* b = boss.Get();
  MyHero::Hero* h = hero.Get();
  if (battleState != BattleState::Play || !b || !h || !b->CouldAttack()) return;
  Engine::Vec2 p = b->AttackPosition();
  // Aimed at the boss's own box, which holds p; a box that moved away gives nothing to strike.
  Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(p, p);
  if (hit) h->AttackEvent(hit);
}

void Control::SkillByButton() {
  MyHero::Hero* h = hero.Get();
  StageUI* hud = ui.Get();
  if (battleState != BattleState::Play || !h || !h->skill || !hud || !hud->skill) return;
  // The button decides: when Use refuses, neither the skill nor its sound starts.
  if (!hud->skill->Use()) return;
  h->skill->Act();
  h->skill->Count = GameData::Share()->currentSkill;
  Play(h->sfxSkillUse);
}

void Control::OnClick_Pause() {
  Engine::Debug::Log("OnClick_Pause");
  if (!battleStart) return;
  StageUI* hud = ui.Get();
  GlobalAudio* audio = GlobalAudio::Share();
  if (battleState == BattleState::Play) {
    battleState = BattleState::MenuPause;
    lastState = BattleState::Play;
    // Closes the current stretch of play: begun at 20 and paused at 50, it adds 30 seconds.
    battleUsedTime += Engine::Time::time() - battleTimer;
    lastTime = Engine::Time::timeScale();
    TimeScale::Pause(true);
    if (Bgm* music = audio ? audio->BGM() : nullptr) music->FadeTo(0.5f);
    if (hud && hud->blur) Coro::Run(hud->blur->Fade(3));
    if (hud && hud->pause) hud->pause->gameObject()->SetActive(true);
  } else if (battleState == BattleState::MenuPause) {
    // Only an open pause closes: after leaving the battle (Lose) the button must not resume it.
    battleState = lastState;
    // A new stretch begins now, so the time spent in the menu is never added to battleUsedTime.
    battleTimer = Engine::Time::time();
    TimeScale::Pause(false);
    if (Bgm* music = audio ? audio->BGM() : nullptr) music->FadeTo(1);
    if (hud && hud->blur) hud->blur->blur = 0;
    if (hud && hud->pause) hud->pause->gameObject()->SetActive(false);
  }
}

}  // namespace Game
