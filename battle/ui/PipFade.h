#pragma once
// The fade of one HUD pip (a hit-point or mana light). The fade is a canvas group on the pip
// image's object, so fading a pip out and in never touches the image's own colour, which says
// whether the pip is lit (opaque white) or unlit (transparent white).

#include "engine/core/GameObject.h"

namespace Engine {
class CanvasGroup;
class Image;
}  // namespace Engine

namespace Game::UI::PipFade {

/// The canvas group that carries the pip's fade, added to the image's object on first use; null
/// without an image.
Engine::CanvasGroup* Fader(Engine::Image* image);
/// The pip's fade alpha (1 without an image or before any fade).
float Alpha(const Engine::Image* image);
/// Sets the fade alpha at once and stops the fade that `running` names.
void Set(Engine::Component* owner, Engine::RoutineHandle& running, Engine::Image* image, float alpha);
/// Fades to `to` over `duration` seconds of game time as a routine of `owner`, replacing the fade
/// that `running` names. At once when `duration` is 0 or less or `owner` is not active.
void To(Engine::Component* owner, Engine::RoutineHandle& running, Engine::Image* image, float to, float duration);
/// A pip coming back that was left unlit (transparent) is lit and starts invisible, so that the
/// fade-in that follows shows it.
void LightUnlit(Engine::Component* owner, Engine::RoutineHandle& running, Engine::Image* image);

}  // namespace Game::UI::PipFade
