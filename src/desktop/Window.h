// Window.h — the game's window with its OpenGL 3.3 core context, through SDL2 and GLEW.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;

class Window {
public:
  static constexpr int kWidth = 1280, kHeight = 720;

  // nullptr with the reason when there is no display or no OpenGL 3.3 on it.
  static std::unique_ptr<Window> Open(const std::string& title, std::string* whyNot);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }
  void Size(int* width, int* height) const;       // window units: the pointer's, the UI's
  void PixelSize(int* width, int* height) const;  // the frame's pixels
  void Present();

private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};
