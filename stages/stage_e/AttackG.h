#pragma once
// The enraged boss's darkened slash phase: a rush to the centre, the arena goes dark (the black
// overlay and the floor camera's tone mapper pushed toward black), the boss vanishes, and ten
// slashes strike at random around the centre in four growing groups, each announced by its
// indicator; then the light returns and the boss reappears.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "stages/stage_e/BossAction.h"

namespace Engine {
class SpriteRenderer;
struct ToneMapperSettings;
}  // namespace Engine

namespace Game::StageE {

class SlashEffect;
class SlashWorld;

class AttackG : public BossAction {
  ENGINE_COMPONENT(AttackG)

  /// The common start, the faded body's own material; refused (cancelled) unless enraged.
  void Act() override;
  /// The base end; the boss shown again and the camera freed (whoever ends the action). A boss
  /// killed while the arena was darkening also gets its light back.
  void End() override;
  /// After every end of the action and at the end of the scene: when the hero has died, the
  /// tone mapper back to its normal values.
  void OnDisable() override;

  /// A slash at a random point within 6 of the arena's centre, turned at random, under `world`.
  SlashEffect* Slash();
  /// A slash that strikes at game time `slashTime`.
  void SlashAtTime(float slashTime);
  /// One of audioSlashs.
  void SfxSlash();

  /// The tone mapper's three values at `t` of the way from normal (0) to dark (1).
  static void ToneAt(Engine::ToneMapperSettings& tone, float t);

  float rest = 1;         ///< pose after the phase, times timeMultiple
  float waitToHide = 0.5f;  ///< overlay to vanish, times timeMultiple
  Engine::Handle<Engine::SpriteRenderer> bodyFade;  ///< shown while the body is hidden
  Engine::MaterialPtr matFade;
  Engine::Handle<SlashWorld> world;
  float slashInter = 0.35f;  ///< between the slash groups
  std::vector<int> slashGroup{1, 2, 3, 4};
  Engine::AudioClipPtr audioSneer;
  std::vector<Engine::AudioClipPtr> audioSlashs;

 private:
  Engine::Routine Run();
  /// A tween of the grading from `from` to `to` (0 normal, 1 dark) and the boss's alpha.
  Engine::Routine Shade(float seconds, float from, float to);
  void ShowBody(bool shown);
};

}  // namespace Game::StageE
