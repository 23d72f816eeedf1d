#pragma once
// The hub of a battle scene: one component on a scene object of every battle scene, reachable by
// everyone through Share(). It holds the scene's references (stage, camera rig, HUD, hero, boss,
// music and sound players), the battle state and timer, and the hit-stop; it turns taps into hero
// commands, serves the HUD's attack, skill and pause buttons, splits soul drops into pickups and
// offers the small helpers every battle component uses. Everything it holds dies with the scene.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/BattleState.h"
#include "battle/RigidEvent.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics2D.h"

class Bgm;
class MapSfx;
class Shake;
class Slap;

namespace Engine {
class AudioClip;
class Fog2D;
class PostProcessBehaviour;
}  // namespace Engine

namespace Game {

class Boss;
class Stage;
class StageCamera;
class StageUI;
namespace MyHero {
class Hero;
}

/// A lazy pick of up to `num` elements of a list in shuffled order; every pass over it
/// (every begin()) shuffles anew. The list must outlive the sequence.
template <class T>
class ShuffleSequence;

class Control : public Engine::Component {
  ENGINE_COMPONENT(Control)

  using BattleState = Game::BattleState;

  Control() = default;
  Control(const Control&) = default;

  // ---- the hub and what it holds ----
  /// The scene's hub; set when the hub is created, never made on demand (null outside a battle).
  static Control* Share();
  static ::Game::StageUI* UI();
  static ::Game::MyHero::Hero* Hero();
  static ::Game::Boss* Boss();
  static ::Game::Stage* Stage();
  static ::Game::StageCamera* CAM();

  // ---- helpers for every battle component ----
  /// Hit-stop: the world runs at `percent` for `duration` real seconds; a later call replaces a
  /// running one. The speed comes back by itself (see TimeScale).
  static void Lag(float percent, float duration);
  /// Starts a routine on the hub; it stops when the battle scene goes.
  static Engine::RoutineHandle Run(Engine::Routine routine);
  static Engine::RoutineHandle Run(Engine::WaitPtr wait);
  /// Runs `action` after `delay` seconds of game time (at once when `delay` is 0 or less).
  static Engine::RoutineHandle Delay(float delay, std::function<void()> action);
  /// Runs `routine` to its end after `delay` seconds of game time.
  static Engine::RoutineHandle Delay(float delay, Engine::Routine routine);
  /// Plays a sound effect through the scene's effect player.
  static void Play(const std::shared_ptr<Engine::AudioClip>& clip);
  /// Starts the scene's music; bound in the scene.
  static void PlayBgm();

  /// Shuffles in place so that no element keeps its place (a single cycle): for n from the last
  /// index down to 1, swap n with an index drawn from [0, n).
  template <class T>
  static void Shuffle(std::span<T> array);
  template <class T>
  static void Shuffle(std::vector<T>& array) { Shuffle(std::span<T>(array)); }
  /// Nothing for a missing array.
  template <class T>
  static void Shuffle(std::vector<T>* array) {
    if (array) Shuffle(*array);
  }
  /// Up to `num` elements of `list` (clamped to 0..size) in shuffled order, picked lazily.
  template <class T>
  static ShuffleSequence<T> GetShuffle(const std::vector<T>& list, int num);

  // ---- state ----
  /// True when the battle is not in Play (the hero's timers stand still).
  bool BattlePause() const { return battleState != BattleState::Play; }
  /// True once the battle is won or lost.
  bool BattleEnd() const { return battleState == BattleState::Win || battleState == BattleState::Lose; }

  /// Loads "All Game/" + `scene` after `delay` seconds of game time.
  void LoadScene(const std::string& scene, float delay);
  /// Splits a drop of souls into one to five pickups at `position` under the stage's effects.
  void GetSouls(int souls, Engine::Vec3 position);

  // ---- HUD buttons (bound in the scene) ----
  void AttackByButton();
  void SkillByButton();
  /// Opens the pause menu in Play, closes it otherwise; only while the battle runs.
  void OnClick_Pause();

  // ---- life cycle ----
  void Awake() override;
  /// Tap handling, then the hit-stop countdown.
  void Update() override;
  void OnDestroy() override;

  // ---- fields ----
  Engine::Handle<Engine::PostProcessBehaviour> ppFloor;  ///< colour grading of the floor camera
  Engine::Handle<Engine::PostProcessBehaviour> ppRoles;  ///< colour grading of the roles camera
  Engine::Handle<Engine::Fog2D> fogs;
  Engine::Handle<Bgm> bgm;
  Engine::Handle<MapSfx> sfx;
  BattleState battleState = BattleState::Play;
  BattleState lastState = BattleState::Play;  ///< the state to return to when the pause closes
  float lastTime = 1;          ///< the global time scale when the pause opened
  bool battleStart = false;    ///< the battle runs (walk-in ended or revived, nobody dead)
  float battleTimer = 0;       ///< game-clock time at which the current stretch of play began
  float battleUsedTime = 0;    ///< seconds of play before the current stretch
  Engine::Handle<::Game::Stage> stage;
  Engine::Handle<::Game::StageCamera> camera;
  Engine::Handle<Slap> cameraSlap;
  Engine::Handle<Shake> cameraShake;
  Engine::Handle<::Game::StageUI> ui;
  Engine::Handle<::Game::MyHero::Hero> hero;
  Engine::Handle<::Game::Boss> boss;
  float lagTime = 0;  ///< real seconds left of the current hit-stop
  Engine::Handle<Engine::GameObject> prefabGetSoul;  ///< template of one soul pickup
  int soulGet = 0;  ///< souls dropped in this scene, from GameData::lastSouls; for the log
  std::array<Engine::RaycastHit2D, 8> hits{};  ///< buffer of the tap ray cast
  Event<> onHeroAttack;  ///< a combo step of the hero struck nothing

 private:
  static Engine::Routine Fn(float delay, std::function<void()> action);
  static Engine::Routine FnRoutine(float delay, Engine::Routine routine);
  void HandleTap();
  void CountDownLag();

  static inline Engine::Handle<Control> _share;
};

// ---- templates ----

template <class T>
void Control::Shuffle(std::span<T> array) {
  for (int n = static_cast<int>(array.size()) - 1; n >= 1; --n) {
    int j = Engine::Random::Range(0, n);
    std::swap(array[static_cast<size_t>(j)], array[static_cast<size_t>(n)]);
  }
}

template <class T>
class ShuffleSequence {
 public:
  ShuffleSequence(const std::vector<T>& list, int num) : list_(&list), num_(num) {}

  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const std::vector<T>* list, std::shared_ptr<std::vector<int>> index, int at)
        : list_(list), index_(std::move(index)), at_(at) {}
    const T& operator*() const { return (*list_)[static_cast<size_t>((*index_)[static_cast<size_t>(at_)])]; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++at_;
      return old;
    }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    const std::vector<T>* list_ = nullptr;
    std::shared_ptr<std::vector<int>> index_;
    int at_ = 0;
  };

  /// Shuffles the indices of the list and starts a pass.
  iterator begin() const {
    auto index = std::make_shared<std::vector<int>>(list_->size());
    for (size_t i = 0; i < index->size(); ++i) (*index)[i] = static_cast<int>(i);
    Control::Shuffle(*index);
    return iterator(list_, std::move(index), 0);
  }
  iterator end() const { return iterator(list_, nullptr, Engine::Mathf::Clamp(num_, 0, static_cast<int>(list_->size()))); }

 private:
  const std::vector<T>* list_;
  int num_;
};

template <class T>
ShuffleSequence<T> Control::GetShuffle(const std::vector<T>& list, int num) {
  return ShuffleSequence<T>(list, num);
}

}  // namespace Game
