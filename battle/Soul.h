#pragma once
// A soul pickup: hops out from where it was dropped, flies after the hero, and when it touches
// the hero (or 1.7 s into its flight) adds its count to the HUD's souls counter and goes. Lives
// under the stage's effects, so a revive removes pickups still on their way, uncounted.

#include "engine/core/Core.h"

namespace Engine {
class CircleCollider2D;
class ParticleSystem;
}

namespace Game {

class Soul : public Engine::Component {
  ENGINE_COMPONENT(Soul)

  /// Starts the hop toward the local offset `dir` and the flight (the hub sets `count` first).
  void Drop(Engine::Vec2 dir);

  /// Seconds of game time from the start of the flight to the credit without a touch.
  static constexpr float kFlightLimit = 1.7f;

  Engine::Handle<Engine::ParticleSystem> particle;  ///< the trail, started as the hop ends
  Engine::Handle<Engine::Transform> soulMover;      ///< lifted during the hop
  Engine::AnimationCurve jumper{{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}};  ///< hop height over t
  float heigth = 1;     ///< height scale of the hop
  float dropThrow = 1;  ///< seconds of the hop
  float rotateSpeed = 4;  ///< turn of the flight, radians per second; grows by 1 each second
  float flySpeed = 6;     ///< units per second; grows by 1 each second
  Engine::Vec2 flyDir;
  int count = 1;  ///< souls this pickup is worth

 private:
  Engine::Routine Fly();
  bool TouchesHero() const;
  void Credit();

  // The hop, polled once a frame as a wait of the pickup's own: from the drop point to `to`,
  // lifting the mover along `jumper`. Kept in the pickup rather than on the heap, since a battle
  // can have a great many pickups hopping at once.
  class Hop final : public Engine::CustomYieldInstruction {
   public:
    Hop() = default;
    Hop(const Hop&) {}  // a copy's hop is set at its own drop
    Hop& operator=(const Hop&) = delete;
    /// Places the pickup at the start, for `soul`'s `dropThrow` seconds from `from` to `to`.
    void Begin(Soul* soul, Engine::Vec3 from, Engine::Vec3 to);
    bool KeepWaiting() override;

   private:
    void At(float t);
    Soul* soul_ = nullptr;
    Engine::Vec3 from_{}, to_{};
    float duration_ = 0;
    float timer_ = 0;
  };

  Engine::Handle<Engine::CircleCollider2D> circle;  // its own, found once at the drop
  Hop hop_;
};

}  // namespace Game
