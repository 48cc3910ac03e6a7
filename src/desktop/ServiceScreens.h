// ServiceScreens.h — the screens the local services put over the game: the banners where a
// real one sits (the standard banner, the rectangle), the full-screen test advertisement with
// its close control, and the consent form with its two answers. The full-screen ones cover
// the whole window, so the game beneath gets no clicks while they are up; a banner takes the
// clicks and taps on it.
#pragma once

class ServiceScreens {
public:
  // Between ImGuiLayer::BeginFrame and EndFrame; the window's size in its own units.
  static void Draw(float windowWidth, float windowHeight);
  // A service's screen is up, covering the game, or a banner at this window point.
  static bool Covering(float x, float y);
  // A click or tap let go at this window point: the banner there, if any, takes it.
  static void Release(float x, float y);
};
