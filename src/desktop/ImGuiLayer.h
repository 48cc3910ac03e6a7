// ImGuiLayer.h — Dear ImGui on the window: its context, the SDL2 and OpenGL 3 backends and
// the fonts (DejaVu Sans through fontconfig, else ImGui's own).
#pragma once

struct ImFont;
class Window;
union SDL_Event;

class ImGuiLayer {
public:
  explicit ImGuiLayer(const Window& window);  // throws std::runtime_error
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;
  ~ImGuiLayer();

  void ProcessEvent(const SDL_Event& event);
  // The pointer is over one of ImGui's own windows (a service's screen), not the game.
  bool wantsPointer() const;
  ImFont* widgetFont() const { return widgetFont_; }  // drawn scaled to each text's size

  void BeginFrame();
  void EndFrame();  // draws everything ImGui was given into the frame

private:
  ImFont* widgetFont_ = nullptr;
};
