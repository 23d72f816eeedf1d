/*
 * Runs the player character through flags that gate one another: isTeleport, isHit, isHidden and
 * emptyMp decide which taps, hits and mana steps count. A tap enters through AttackEvent with its
 * ray hit and leads to TeleportTo or RushTo. The strike animation then calls AttackHit, which
 * tests and damages the boss, and AttackEnd, which either starts another strike or resets the
 * combo. Boss attacks pass through the Hit overloads: first the contact test, then dodge or loss
 * of a point, then the reaction. Start has to bind the HUD pips and the boss first, because mana,
 * death and targeting are read from them.
 */
#include "battle/Hero.h"

#include <cmath>
#include <sstream>
#include <string>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/HeadFlame.h"
#include "battle/HeroBody.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "battle/ui/StageUI.h"
#include "battle/Teleport.h"
#include "battle/AttackEffectGroup.h"
#include "battle/BodyHalf.h"
#include "battle/DodgeStars.h"
#include "battle/FadeElement.h"
#include "battle/KnockBack.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/AlphaGroup.h"
#include "foundation/Extensions.h"
#include "foundation/MapSfx.h"
#include "foundation/PrefabStore.h"
#include "battle/RoleRoutine.h"
#include "services/state/GameData.h"

namespace Game::MyHero {

namespace {

int LogicMask() {
  static const int mask = Engine::LayerMask::GetMask({"Logic"});
  return mask;
}

bool IsTarget(const Engine::Transform* t, const Engine::Transform* bossTransform) {
  if (!t) return false;
  // Without a boss, bossTransform is null and cannot equal t, which is not null here, so the tags
  // alone decide.
  return t == bossTransform || t->CompareTag("Boss") || t->CompareTag("Hitable");
}

// Seconds between two mana steps: the run's fast-mana perk scales them.
float ManaStep() {
  const GameData* data = GameData::Share();
  return data->mpRestore * data->mpRestoreExtra;
}

std::string Number(float v) {
  // The stream writes 1.5 as "1.5", where std::to_string would give "1.500000" in the log.
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

// ---- start and facing ----

void Hero::Start() {
  Role::Start();
  if (PrefabStore* s = store.Get()) s->init();
  if (StageUI* ui = Control::UI()) {
    heroHp = ui->heroHp.Get();
    heroMp = ui->heroMp.Get();
  }
  boss = Control::Boss();
  FaceToBoss();
  if (FadeElement* ring = angelRing.Get()) ring->gameObject()->SetActive(GameData::Share()->reviveSkill);

  Control* hub = Control::Share();
  if (hub && !hub->battleStart) {
    // The walk-in reveals the hero and enables it when the battle starts.
    SetEnabled(false);
    if (AlphaGroup* a = alpha.Get()) a->Set(0);
    SetFlamesAlpha(0);
  }
  if (Stage* stage = Control::Stage(); stage && attackEffect && stage->worlds)
    attackEffect->transform()->SetParent(stage->worlds.Get());
}

void Hero::SetFace(FaceTo to, bool mirrored) {
  face = to;
  if (Engine::Animator* a = BodyAnimator()) a->SetInteger("Face", static_cast<int>(to));
  // Mirroring is a scale of -1 on x, so one side pose serves both directions.
  if (Engine::Transform* m = mover.Get()) m->SetLocalScale({mirrored ? -1.f : 1.f, 1, 1});
}

void Hero::FaceDown() { SetFace(FaceTo::Front, false); }
void Hero::FaceUp() { SetFace(FaceTo::Back, false); }
// The side pose is drawn facing left; looking right is the mirrored pose, selected by FaceLeft.
void Hero::FaceLeft() { SetFace(FaceTo::Left, true); }
void Hero::FaceRight() { SetFace(FaceTo::Right, false); }

void Hero::FaceToBoss() {
  if (Boss* b = boss.Get()) FaceToPoint(b->Position());
}

void Hero::FaceToPoint(Engine::Vec2 point) {
  Engine::Vec2 d = point - Position();
  // A point nearer than 0.1 gives no useful direction, so the present facing is kept.
  if (d.Magnitude() < 0.1f) return;
  Engine::Vec2 n = d.Normalized();
  // The larger component wins and a tie counts as vertical: a point up and to the side at exactly
  // 45 degrees makes the hero face up.
  if (std::fabs(n.y) < std::fabs(n.x)) {
    if (n.x > 0) FaceLeft();
    else FaceRight();
  } else {
    if (n.y > 0) FaceUp();
    else FaceDown();
  }
}

// ---- per frame: timers and mana ----

void Hero::Update() {
  Role::Update();
  Control* hub = Control::Share();
  // Outside Play the timers stand still, so invulnerability and the dodge windows do not run out
  // then.
  if (!hub || hub->battleState != BattleState::Play) return;
  float dt = Engine::Time::deltaTime();
  if (incredible > 0) incredible -= dt;
  if (dodgeDisable > 0) dodgeDisable -= dt;
  if (dodgeBonusTime > 0) dodgeBonusTime -= dt;
  if (reviveWait > 0) reviveWait -= dt;
  // Mana stops recovering during a teleport or a stun, while the timers above keep running.
  if (isTeleport || isHit) return;

  UI::HeroMp* mp = heroMp.Get();
  if (!mp) return;
  // An emptied bar comes back whole after one wait, which TeleportTo sets to mpRest. A bar that is
  // merely not full gains one point per ManaStep.
  if (emptyMp) {
    idleMp -= dt;
    if (idleMp <= 0) {
      mp->Restore(mp->max);  // a full bar, whatever its size
      emptyMp = false;
      idleMp = ManaStep();
      SetBool("Mp0", false);
    }
  } else if (mp->current < mp->max) {
    idleMp -= dt;
    if (idleMp <= 0) {
      mp->Restore(1);
      idleMp = ManaStep();
    }
  }
}

// ---- teleport ----

bool Hero::IsDead() const {
  const UI::HeroHp* hp = heroHp.Get();
  return hp && hp->current <= 0;
}

void Hero::MoveTo(Engine::Vec2 point) {
  if (isTeleport || isHit || emptyMp) return;
  // The point is paid at take-off, but a bar that reaches 0 is noticed only at the end of
  // TeleportTo, so the last point still buys a complete teleport.
  if (UI::HeroMp* mp = heroMp.Get()) mp->Use(1);
  isTeleport = true;
  StartCoroutine(TeleportTo(point));
}

Engine::Routine Hero::TeleportTo(Engine::Vec2 point) {
  GameData* data = GameData::Share();
  PlaySound(audioDash);
  // Remembers whether the ring was showing at take-off; only then is it faded back in on landing,
  // and only if reviveSkill still holds.
  bool ring = angelRing && angelRing->gameObject()->activeSelf();
  if (ring && data->reviveSkill) angelRing->FadeOut();
  FadeFlames(false, bulletTime * 0.25f);
  // From here until the landing, Hit(Role*) treats a contact as a dodge.
  isHidden = true;
  dodgeBonusTime = data->dodgeTime;
  SetBool("TeleOut", true);
  SetBool("TeleIn", false);
  co_yield Engine::WaitForSeconds{0.7f};

  if (AlphaGroup* a = alpha.Get()) a->Set(0);
  SetBool("TeleIn", true);
  Engine::Handle<MyHero::Teleport> landing = SpawnLanding(point);
  PlaySound(audioLand);
  // The landing effect says when the hero may reappear. If it is gone before it said so, the
  // teleport ends anyway: the hero must not stay hidden (and immune) for ever.
  Engine::WaitUntil landed{[landing] { return !landing || landing->disappear; }};
  co_yield std::move(landed);

  SetBool("Teleport", false);
  // The hero itself stays at the take-off point until now, so attacks during the hidden time are
  // tested against its old place.
  SetPosition(point);
  FaceToBoss();
  if (AlphaGroup* a = alpha.Get()) a->FadeIn(bulletTime * 0.15f);
  FadeFlames(true, bulletTime * 0.15f);
  if (ring && GameData::Share()->reviveSkill && angelRing) angelRing->FadeIn();
  isTeleport = false;
  isHidden = false;
  idleMp = ManaStep();
  if (UI::HeroMp* mp = heroMp.Get(); mp && mp->current <= 0) {
    emptyMp = true;
    // Replaces the ManaStep set just above, because an empty bar waits once for the full refill.
    idleMp = GameData::Share()->mpRest;
    SetBool("Mp0", true);
  }
}

Engine::Handle<Teleport> Hero::SpawnLanding(Engine::Vec2 point) {
  Engine::GameObject* effect = CloneFromStore("Teleport IN", point);
  // With an empty handle the waits in TeleportTo and WalkIn end at once, so a lacking template
  // does not block the hero.
  if (!effect) return {};
  // A bulletTime of 0.5 plays the effect at speed 2.
  if (Engine::Animator* a = effect->GetComponentInChildren<Engine::Animator>()) a->speed = 1 / bulletTime;
  Engine::Destroy(effect, 0.6f);
  return effect->GetComponentInChildren<MyHero::Teleport>();
}

Engine::Routine Hero::WalkIn() {
  // Uses the landing half of a teleport at the place where the hero already stands, so neither the
  // position nor the mana changes.
  Engine::Handle<MyHero::Teleport> landing = SpawnLanding(Position());
  Engine::WaitUntil landed{[landing] { return !landing || landing->disappear; }};
  co_yield std::move(landed);
  FaceToBoss();
  if (AlphaGroup* a = alpha.Get()) a->FadeIn(0.15f);
  FadeFlames(true, 0.15f);
}

// ---- strike ----

void Hero::AttackEvent(const Engine::RaycastHit2D& hit) {
  if (emptyMp) return;
  Boss* b = boss.Get();
  bool could = b && b->CouldAttack();
  // A tap means a teleport only when no combo is under way and the boss cannot be attacked.
  // Otherwise it is stored, so that AttackEnd can still act on it.
  if (attackStep == 0 && !could) {
    MoveTo(hit.point);
    return;
  }
  attackTap = true;
  attackPoint = hit.point;
  UI::HeroMp* mp = heroMp.Get();
  // A strike needs at least one point of mana but spends none.
  if (!isTeleport && !isHit && mp && mp->current > 0 && could) AttackEvent();
}

void Hero::AttackEvent() {
  if (isHit || isHidden || isTeleport) return;
  Boss* b = boss.Get();
  // The ray is cast again from the hero's present position, since the stored tap may be older. The
  // rush then aims at the point where this ray meets the target, not at the tapped point.
  Engine::RaycastHit2D h = Raycast(Position(), attackPoint);
  if (!IsTarget(h.transform.Get(), b ? b->transform() : nullptr)) return;
  // Two rushes at once would both move the body, so the old one is stopped first.
  if (coAttack) StopCoroutine(coAttack);
  coAttack = StartCoroutine(RushTo(h.point));
  SetBool("Attack", true);
  isAttack = true;
  if (b && b->zoomWhenHit) {
    StageCamera::Mode(StageCamera::ZoomMode::HeroShot);
    if (StageCamera* cam = Control::CAM()) {
      Engine::Vec3 p = transform()->position();
      cam->cameraLook = {p.x, p.y, cam->transform()->position().z};
      // The camera closes in with each step: step 0 gives 0.75, three quarters of the way from
      // sizeIn to sizeNormal, and step 3 gives 0, which is sizeIn itself.
      cam->cameraSize = Engine::Mathf::Lerp(cam->sizeIn, cam->sizeNormal, 1 - 0.25f * static_cast<float>(attackStep + 1));
    }
  }
}

Engine::Routine Hero::RushTo(Engine::Vec2 point) {
  FaceToPoint(point);
  float reach = face == FaceTo::Left || face == FaceTo::Right ? lengthSide : face == FaceTo::Back ? lengthBack : lengthFront;
  Engine::Vec2 from = Position();
  // Already within reach: the strike plays on the spot, without dust or movement.
  if (Engine::Vec2::Distance(from, point) <= reach) {
    coAttack = {};
    co_return;
  }
  Engine::Vec2 u = (from - point).Normalized();
  if (Engine::ParticleSystem* dust = dustParts.Get()) {
    dust->transform()->SetRotation(Engine::Vec2::Angle(Engine::Vec2::Right(), u));
    dust->Play();
  }
  // u points from the target back to the hero, so the rush stops short of it: from x = 0 to a
  // point at x = 5 with reach 1, it ends at x = 4.
  Engine::Vec2 to = point + u * reach;
  Engine::Handle<Hero> self(this);
  Engine::Handle<Engine::Rigidbody2D> body(GetComponent<Engine::Rigidbody2D>());
  Engine::AnimationCurve curve = attackCurve;
  Engine::WaitPtr rush = std::make_shared<RoleRoutine>(this, bulletTime * 0.2f, [self, body, curve, from, to](float t) {
    // The clamp keeps a curve that overshoots 1 from carrying the hero past the end point, which
    // LerpUnclamped would allow.
    Engine::Vec2 p = Engine::Vec2::LerpUnclamped(from, to, Engine::Mathf::Clamp01(curve.Evaluate(t)));
    if (Engine::Rigidbody2D* rb = body.Get()) rb->MovePosition(p);
    else if (Hero* h = self.Get()) h->SetPosition(p);
  });
  co_yield std::move(rush);
  SetPosition(to);
  coAttack = {};
}

void Hero::AttackEnd() {
  // Cleared first so that it serves as the answer below: AttackEvent sets it again only if it
  // really starts a strike, and all its early returns leave it false.
  isAttack = false;
  if (attackTap && attackStep <= 3) AttackEvent();
  if (isAttack) return;  // the next step of the combo started
  SetBool("Attack", false);
  StageCamera::Mode(StageCamera::ZoomMode::Normal);
  AttackSuspend();
}

void Hero::AttackSuspend() {
  if (coAttack) StopCoroutine(coAttack);
  coAttack = {};
  isAttack = false;
  attackTap = false;
  attackStep = 0;
}

Engine::Collider2D* Hero::StrikeCollider() const {
  const auto& set = face == FaceTo::Left || face == FaceTo::Right ? attackSide : face == FaceTo::Back ? attackBack : attackFront;
  // A combo step without a collider yields null; AttackHit then tests nothing but still moves on
  // to the next step.
  if (attackStep < 0 || attackStep >= static_cast<int>(set.size())) return nullptr;
  return set[static_cast<size_t>(attackStep)].Get();
}

void Hero::AttackHit() {
  if (Engine::Collider2D* c = StrikeCollider()) {
    // The strike collider is on only for the test below and is switched off again on both paths.
    c->SetEnabled(true);
    Boss* b = boss.Get();
    if (b && b->Hit(this, c)) {
      Engine::Vec2 d = (b->Position() - Position()).Normalized();
      Control::Lag(0.2f, 0.1f);
      StageCamera::Slap(d, 0.12f, 0.15f);
      PlaySound(attackStep > 2 ? audioAttackLast : audioAttack);
      if (HitBoss()) {
        HitEffect(c->transform());
        if (attackStep > 2) b->KnockBack(d, 0.05f, 0);
      }
    } else {
      // When the boss was not struck, listeners of onHeroAttack can test this collider against
      // their own targets. It is cleared right after the call, so it must not be read later.
      attackCollider = c;
      if (Control* hub = Control::Share()) hub->onHeroAttack.Invoke();
      attackCollider.Reset();
    }
    c->SetEnabled(false);
  }
  // Advanced last, so damage, sound and knock-back above belong to the step just struck. The order
  // is 0, 1, 2, 3, then 0 again.
  attackStep = attackStep + 1 > 3 ? 0 : attackStep + 1;
}

bool Hero::HitBoss() {
  if (attackStep > 3) attackStep = 0;
  GameData* data = GameData::Share();
  bool last = attackStep == 3;
  float r = Engine::Random::Range(last ? 1.0f : 0.8f, last ? 1.4f : 1.2f);
  int base = data->heroSetting.AtkAt(data->player.atk);
  // With base 10, powerUp 1.5 and a roll of 1.1 this is 16.5, floored to 16. The last step rolls
  // from a higher range.
  int damage = static_cast<int>(std::floor(powerUp * (r * static_cast<float>(base))));
  Engine::Debug::Log("Attack, Step:" + std::to_string(attackStep) + ", lv:" + std::to_string(data->player.atk) +
                     ", base:" + std::to_string(base) + ", Power:" + Number(powerUp) +
                     ", Damage:" + std::to_string(damage));
  if (damage > 0)
    if (Boss* b = boss.Get()) b->Damage(damage);
  // A low roll can come to nothing: base 1 at 0.8 floors to 0, and AttackHit then shows no sparks
  // and gives no knock-back.
  return damage > 0;
}

void Hero::HitEffect(Engine::Transform* at) {
  if (AttackEffectGroup* e = attackEffect.Get(); e && at) e->Clone(at->position());
}

Engine::RaycastHit2D Hero::Raycast(Engine::Vec2 a, Engine::Vec2 b) const {
  // All hits along the ray are examined, so an untagged collider on the layer is passed over and
  // does not block the target behind it.
  for (const Engine::RaycastHit2D& h : Engine::Physics2D::RaycastAll(a, (b - a).Normalized(), 50, LogicMask())) {
    const Engine::Collider2D* c = h.collider.Get();
    if (c && (c->CompareTag("Boss") || c->CompareTag("Hitable"))) return h;
  }
  return {};
}

// ---- being hit ----

bool Hero::Hit(Role* attacker, Engine::Collider2D* collider) {
  Control* hub = Control::Share();
  // Invulnerability is tested before the dodge, so while it lasts a contact brings neither stars
  // nor souls.
  if ((hub && hub->BattleEnd()) || !collider || incredible > 0) return false;
  Engine::BoxCollider2D* b = box.Get();
  if (!b || !b->Distance(collider).isOverlapped) return false;
  return Hit(attacker);
}

bool Hero::Hit(Role* attacker, const Engine::Ray2D& ray, float length) {
  if (incredible > 0 || !Role::Hit(attacker, ray, length)) return false;
  return Hit(attacker);
}

bool Hero::Hit(Role*) {
  GameData* data = GameData::Share();
  if (isHidden) {
    // The dodge: stars at most once per their duration, bonus souls once per teleport.
    if (dodgeDisable <= 0) {
      if (Engine::GameObject* stars = CloneFromStore("Dodge Stars", Position())) {
        DodgeStars* d = stars->GetComponentInChildren<DodgeStars>();
        dodgeDisable = d ? d->duartion : 1;
      }
    }
    if (data->HasDodgeBonus && dodgeBonusTime > 0) {
      int n = Engine::Random::Range(data->dodgeMin, data->dodgeMax);
      // The roll is cut to what the limit leaves: with a limit of 100, 97 already paid and a roll
      // of 5, 3 souls are given. The outer max keeps the amount from going negative when the limit
      // is already passed.
      int souls = std::max(0, std::min(data->dodgeLimit - data->bonusSouls, n));
      if (Control* hub = Control::Share()) hub->GetSouls(souls, transform()->position());
      data->bonusSouls += souls;
      dodgeBonusTime = 0;
    }
    return false;
  }
  // The point must go before Hit() runs, because Hit() asks IsDead() whether this blow was fatal.
  if (UI::HeroHp* hp = heroHp.Get()) hp->Lost(1);
  Hit();
  incredible = data->incredible * data->incredibleExtra;
  if (BodyHalf* blink = bodyHalf.Get()) blink->SetEnabled(true);
  // A hurt breaks off the combo: the rush stops and the stored tap is dropped.
  AttackSuspend();
  SetBool("Attack", false);
  return true;
}

void Hero::Hit() {
  GameData* data = GameData::Share();
  bool fatal = IsDead();
  PlaySound(fatal ? audioHitDie : audioHit);
  if (fatal && data->reviveSkill) {
    Engine::Vec3 at = body ? body->transform()->position() : transform()->position();
    CloneFromStore("Angel Wing", at + Engine::Vec3{-0.02f, -0.2f, 0});
    if (FadeElement* ring = angelRing.Get()) ring->gameObject()->SetActive(false);
    if (Engine::Animator* a = BodyAnimator()) a->SetInteger("Face", 0);
    // The blow that used up the extra life may also push; KnockBack ignores pushes while this
    // runs.
    reviveWait = 1;
    if (UI::HeroHp* hp = heroHp.Get()) hp->Heal(3);
    data->reviveSkill = false;
    Control::Play(sfxReviveSkill);
  } else if (!goldBody) {
    SetBool("Hit", true);
    isHit = true;
    if (StageCamera* cam = Control::CAM()) cam->Red(0.6f);
    Engine::Handle<Hero> self(this);
    // Death waits for the end of the stun. IsDead() is asked again then, so the hit points at that
    // moment decide, not those at the time of the blow.
    Control::Delay(hitResume, [self] {
      Hero* h = self.Get();
      if (!h) return;
      if (h->IsDead()) h->Dead();
      h->SetBool("Hit", false);
      h->isHit = false;
    });
  } else if (fatal) {
    // With goldBody there is no stun to wait for, so a fatal blow kills at once; one that is not
    // fatal causes no further reaction here.
    Dead();
  }
}

void Hero::KnockBack(Engine::Vec2 direction, float force, float angleOffset) {
  if (reviveWait > 0) return;
  StageCamera::Shake(0.35f, 0.3f, 0, 360);
  // Without a direction the blow only shakes the camera.
  if (direction == Engine::Vec2::Zero()) return;
  ::KnockBack* k = Extensions::GetOrAdd<::KnockBack>(gameObject());
  k->direction = Extensions::Rotate(direction, angleOffset);
  k->force = force;
  k->Knock();
}

void Hero::Dead() {
  if (isDead) return;
  // A stun that ends after the battle was won, lost or left changes nothing.
  Control* hub = Control::Share();
  if (hub && hub->BattleEnd()) return;
  Role::Dead();
  SetBool("Dead", true);
  if (Stage* stage = Control::Stage()) stage->Lose();
}

TimeLag* Hero::GetLag() { return MakeLag(BodyAnimator()); }

TimeLag* Hero::Lag(float duration, float percent) {
  TimeLag* l = GetLag();
  l->duration = duration;
  l->percent = percent;
  if (Engine::Animator* a = BodyAnimator()) a->speed = percent;
  return l;
}

// ---- helpers ----

Engine::Animator* Hero::BodyAnimator() const {
  HeroBody* b = body.Get();
  return b ? b->animator.Get() : nullptr;
}

void Hero::SetBool(const char* key, bool v) {
  if (Engine::Animator* a = BodyAnimator()) a->SetBool(key, v);
}

void Hero::PlaySound(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (!clip) return;
  if (MapSfx* s = sfx.Get()) s->PlaySfx(clip);
  else Control::Play(clip);
}

void Hero::SetFlamesAlpha(float a) {
  if (HeroBody* b = body.Get()) {
    for (HeadFlame* f : {b->headL.Get(), b->headR.Get()})
      if (f && f->alpha) f->alpha->Set(a);
  }
}

void Hero::FadeFlames(bool in, float duration) {
  if (HeroBody* b = body.Get()) {
    for (HeadFlame* f : {b->headL.Get(), b->headR.Get()}) {
      if (!f || !f->alpha) continue;
      if (in) f->alpha->FadeIn(duration);
      else f->alpha->FadeOut(duration);
    }
  }
}

Engine::GameObject* Hero::CloneFromStore(const std::string& key, Engine::Vec3 at) {
  PrefabStore* s = store.Get();
  Engine::GameObject* original = s ? s->Item(key) : nullptr;
  if (!original) {
    Engine::Debug::LogWarning("Hero: no template \"" + key + "\" in the hero's store.");
    return nullptr;
  }
  Stage* stage = Control::Stage();
  // Without a stage or its effects node the copy is made with no parent.
  Engine::Transform* parent = stage && stage->effects ? stage->effects.Get() : nullptr;
  Engine::GameObject* copy = Engine::Instantiate(original, parent);
  // The z of the given place is dropped, so effects lie in the plane z = 0. Placing comes before
  // activation, so a template kept inactive wakes at its final position.
  copy->transform()->SetPosition({at.x, at.y, 0});
  copy->SetActive(true);
  return copy;
}

}  // namespace Game::MyHero
