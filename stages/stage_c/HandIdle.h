#pragma once
// One of the cat's idle paws on the table, its most exposed hit area. Setting `style` moves it
// below the table, into the air or onto the table; on the table its wall and hit area are on.

#include <cstdint>

#include "engine/core/Core.h"

namespace Engine {
class Collider2D;
class SortingGroup;
class SpriteRenderer;
}  // namespace Engine

namespace Game::StageC {

class Boss;
class CatHit;

class HandIdle : public Engine::Component {
  ENGINE_COMPONENT(HandIdle)

  enum class Style : std::int32_t { UnderTable = 0, OnAir = 1, OnTable = 2 };

  /// The three resting points from the paw's x; the wall and the hit area start off.
  void Awake() override;
  /// A changed `style` starts its move (a running move is not stopped).
  void Update() override;
  /// Raised off the table, then wall and hit area off (the death sequence).
  Engine::Routine HoldOnAir();

  /// Sets both idle paws of `boss` to `style`.
  static void SetStyle(Boss* boss, Style style);

  Style style = Style::OnTable;
  Engine::Handle<Engine::SortingGroup> sorting;
  Engine::Handle<Engine::SpriteRenderer> hand, flash;
  Engine::Handle<Engine::Collider2D> wall;
  Engine::Handle<CatHit> hit;
  float yOnAir = 1;
  float yTable = 0.5f;
  float yUnder = -0.85f;
  Engine::Vec3 pointA, pointB, pointC;  ///< below the table, raised, on the table
  int layerUnder = -3;
  int layerOutside = 1;
  float layerCompare = 0;
  float x = 0;
  Style last = Style::OnTable;

 private:
  /// How a leg sets the draw order as the paw passes the table's edge.
  enum class Sort { None, BelowUnder, BelowOutside, AboveUnder };
  Engine::Routine Leg(Engine::Vec3 a, Engine::Vec3 b, float time, Sort sort);
  Engine::Routine Move(Style to);
  void Parts(bool on);
};

}  // namespace Game::StageC
