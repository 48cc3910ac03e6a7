/*
 * Opens an SDL window with an OpenGL context and readies GLEW for it, then answers for its sizes,
 * shader headers and frame swaps. Open takes its steps in a fixed order: video, attributes,
 * window, context, GLEW. A failure on the way destroys the half-built Window, whose destructor
 * releases what exists.
 */
#include "desktop/Window.h"

#include <GL/glew.h>
#include <SDL.h>

#include "platform/runtime/Log.h"

std::unique_ptr<Window> Window::Open(const std::string& title, GraphicsApi api,
                                     std::string* whyNot) {
  // Fingers reach the game as fingers, not also as a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // No Window exists yet, so a failed start returns without running the destructor and its
  // SDL_Quit.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *whyNot = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window);
  w->api_ = api;
  bool es = api == GraphicsApi::GLES;
  // SDL reads these attributes when it creates the window and context; set afterwards they would
  // have no effect on either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  w->window_ = SDL_CreateWindow(
      title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
  // Catches a failed window as well, since the context then stays null. The message is copied out
  // before w is destroyed, as the clean-up calls SDL again.
  if (!w->context_) {
    *whyNot = SDL_GetError();
    return nullptr;
  }
  // Makes GLEW ask the driver for each entry point instead of trusting the extension list, which
  // core contexts report differently.
  glewExperimental = GL_TRUE;
  if (GLenum e = glewInit(); e != GLEW_OK) {
    *whyNot = std::string("GLEW cannot reach OpenGL through the ") + SDL_GetCurrentVideoDriver() +
              " video driver: " + reinterpret_cast<const char*>(glewGetErrorString(e));
    return nullptr;
  }
  glGetError();  // GLEW leaves an error behind on core contexts
  Debug::Log(std::string("graphics: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
             " on the " + SDL_GetCurrentVideoDriver() + " video driver");
  // Frames are paced by the game's own clock, not by the display.
  SDL_GL_SetSwapInterval(0);
  // SDL keeps the screen awake by default; the game decides (Application::keepScreenOn).
  SDL_EnableScreenSaver();
  return w;
}

const char* Window::shaderPrefix() const {
  // The version line must come first in a shader. OpenGL ES gives fragment shaders no default
  // precision for floats or shadow samplers, hence the extra lines.
  return api_ == GraphicsApi::GLES
             ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
             : "#version 330 core\n";
}

const char* Window::glslVersion() const {
  return api_ == GraphicsApi::GLES ? "#version 300 es" : "#version 330";
}

// The context goes before its window, and SDL last; the null checks serve a Window that Open gave
// up on.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::Size(int* width, int* height) const {
  SDL_GetWindowSize(window_, width, height);
}

void Window::PixelSize(int* width, int* height) const {
  // On a high-density display this exceeds Size: at a scale of 2, a 1280 x 720 window has 2560 x
  // 1440 pixels.
  SDL_GL_GetDrawableSize(window_, width, height);
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
}
