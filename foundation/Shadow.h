#pragma once
// An afterimage: shows the target's current sprite and fades out over its life, then goes.
//
// The fade is the component's own step, one call a frame, with no routine of its own. An
// afterimage that a maker keeps for use again (`keep`) is put away (its object deactivated) when
// it has faded instead of destroyed; its maker shows it again with Begin.

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Game {

class Shadow : public Engine::Component {
  ENGINE_COMPONENT(Shadow)

  /// Begins the fade unless Begin already has.
  void Start() override;
  /// Advances the fade by the frame's game time, from the frame after it began.
  void Update() override;

  /// Shows the target's current sprite at "_Alpha" `alpha` on the clone's own copy of its
  /// material and starts the fade over again; it advances from the next frame.
  void Begin();
  /// True from Begin until the fade has ended.
  bool fading() const { return fading_; }

  Engine::Handle<Engine::SpriteRenderer> target;
  Engine::Handle<Engine::SpriteRenderer> clone;
  float life = 1;   ///< seconds of game time to fade out
  float alpha = 1;  ///< "_Alpha" at the start of the fade
  bool keep = false;  ///< at the end, deactivated for its maker to use again instead of destroyed

 private:
  void Show(float t);

  Engine::MaterialPtr mat_;  // the clone's own material while fading
  float timer_ = 0;
  int begun_ = -1;  // the frame of Begin
  bool fading_ = false;
};

}  // namespace Game
