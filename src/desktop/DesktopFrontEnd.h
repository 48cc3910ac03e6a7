// DesktopFrontEnd.h — the game in a window: draws every frame (the 3D view, then the UI,
// then the services' screens), plays the sounds, feeds the keyboard and the mouse to the
// game and clicks its buttons. Registers the script driver's `screenshot` and `click`.
//
// In scripted runs the script is the only input: the window shows the run but its keys,
// clicks and focus changes do not reach the game.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "desktop/AudioPlayer.h"
#include "desktop/ImGuiLayer.h"
#include "desktop/SceneRenderer.h"
#include "desktop/TextureCache.h"
#include "desktop/WidgetPainter.h"
#include "desktop/Window.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/AppLifecycle.h"

union SDL_Event;

class DesktopFrontEnd : public FrameSystem {
public:
  // nullptr with the reason when no window can open (no display, no such OpenGL).
  // `samples` a pixel for the 3D view's edges (as many as the context offers, up to that).
  static std::unique_ptr<DesktopFrontEnd> Open(bool scripted, GraphicsApi api, int samples,
                                               std::string* whyNot);
  ~DesktopFrontEnd() override;

  // Real play, before each frame: hands the window's events to the game. False once the
  // player has closed the window.
  bool PumpEvents();

  // Draws the current state and saves it as a PNG of the window's pixel size; false when the
  // file cannot be written.
  bool Screenshot(const std::filesystem::path& file);

  void Render() override;
  void Clear() override;

private:
  DesktopFrontEnd(std::unique_ptr<Window> window, bool scripted, int samples);
  void Handle(const SDL_Event& event);
  void DrawFrame();
  // The left mouse button at a window point; `overlayTakesIt` when a service's screen is there.
  void PointerButton(float x, float y, bool down, bool overlayTakesIt);
  void Finger(const SDL_Event& event, int width, int height);
  // The finger that works the pointer taps the controls as the mouse button clicks them.
  void FollowTaps();
  void KeepScreenOn();

  std::unique_ptr<Window> window_;  // first in, last out: everything below needs it
  TextureCache textures_;
  SceneRenderer scene_;
  ImGuiLayer imgui_;
  WidgetPainter widgets_;
  AudioPlayer audio_;
  bool scripted_;
  bool closed_ = false;
  AppLifecycle lifecycle_;
  bool screenKeptOn_ = false;
  ObjectRef<Component> held_;   // the control the mouse button went down on
  std::optional<int> tapping_;  // the finger whose press is on its way to a tap
};
