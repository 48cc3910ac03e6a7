// Window.h — the game's window with its OpenGL context, through SDL2 and GLEW: desktop OpenGL
// 3.3 core, or OpenGL ES 3.0 as on a phone. Both run the same shaders, each behind the
// version line its context reads.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;

enum class GraphicsApi { DesktopGL, GLES };

class Window {
public:
  static constexpr int kWidth = 1280, kHeight = 720;

  // nullptr with the reason when there is no display or no such OpenGL on it.
  static std::unique_ptr<Window> Open(const std::string& title, GraphicsApi api,
                                      std::string* whyNot);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }
  GraphicsApi api() const { return api_; }
  // What every shader starts with on this context: its version line and, on OpenGL ES, the
  // precision of floats and shadow samplers.
  const char* shaderPrefix() const;
  const char* glslVersion() const;           // the version line alone, for Dear ImGui's backend
  void Size(int* width, int* height) const;  // window units: the pointer's, the UI's
  void PixelSize(int* width, int* height) const;  // the frame's pixels
  void Present();

private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GraphicsApi api_ = GraphicsApi::DesktopGL;
};
