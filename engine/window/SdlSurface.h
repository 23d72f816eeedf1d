#pragma once
// The window's drawing surface on its SDL renderer, and what it keeps while the window is open:
// one font for every text size, the rendered texts and measured sizes (the text cache), and the
// renderer's copies of the game's textures and render targets. A text or texture not drawn
// lately is given back; so is everything at a change of scene and when the window closes.
//
// Only the window uses it (Window.cpp); nothing here runs headless.

#include <SDL.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/window/WindowDraw.h"

namespace Engine {

/// What the surface takes from the window when it opens.
struct SdlSurfaceOptions {
  /// The game's screen, in pixels.
  int logicalWidth = 1080;
  int logicalHeight = 1920;
  /// The font of every text.
  std::string fontPath;
  /// Whether the window's renderer is SDL's own, on the CPU: it keeps a text's whole box, and
  /// draws opaque triangles apart from translucent ones.
  bool softwareRenderer = false;
};

class SdlSurface {
 public:
  /// Starts the surface for a window that just opened its renderer, and opens the font (a font
  /// that cannot be opened is said once; texts are then not drawn).
  static void Open(const SdlSurfaceOptions& options);
  /// Gives back every text, texture and the font, before the renderer goes.
  static void Close();

  /// Counts a new frame: what it draws is kept as drawn in it.
  static void BeginFrame();
  /// Draws one frame of `drawer` for a screen of `screen` pixels with `renderer`.
  static void Draw(FrameDrawer& drawer, SDL_Renderer* renderer, Vec2 screen);
  /// Every 240th frame, gives back the copies of textures that nothing drew for that long.
  static void DropUnusedTextures();
  /// Every 60th frame, gives back the textures of the texts not drawn for 120 frames and the
  /// sizes not measured for as long.
  static void DropStaleTexts();
  /// Gives back every rendered text, measured size and texture copy (at a change of scene).
  static void DropAll();
};

}  // namespace Engine
