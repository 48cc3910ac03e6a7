// ServiceScreens.h — the screens the local services put over the game: the full-screen test
// advertisement with its close control, and the consent form with its two answers. Both
// cover the whole window, so the game beneath gets no clicks while they are up.
#pragma once

class ServiceScreens {
public:
  // Between ImGuiLayer::BeginFrame and EndFrame; the window's size in its own units.
  static void Draw(float windowWidth, float windowHeight);
  // A service's screen is up, covering the game.
  static bool Covering();
};
