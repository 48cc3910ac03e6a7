/*
 * Owns the ImGui context and its SDL and OpenGL back ends for one window. Events go in through
 * ProcessEvent; each frame's drawing belongs between BeginFrame and EndFrame, which sends it to
 * the current GL framebuffer. One font is loaded at two sizes, for windows and for widgets.
 */
#include "desktop/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <stdexcept>

#include "desktop/FontLocator.h"
#include "desktop/Window.h"
#include "platform/runtime/Log.h"

namespace {
constexpr float kWindowFontPixels = 20;  // the services' screens
constexpr float kWidgetFontPixels = 48;  // sharp at the sizes game texts use
}  // namespace

ImGuiLayer::ImGuiLayer(const Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is kept between runs
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.glContext()) ||
      !ImGui_ImplOpenGL3_Init(window.glslVersion())) {
    ImGui::DestroyContext();
    throw std::runtime_error("Dear ImGui cannot start on this window");
  }
  auto font = FontLocator::Find("DejaVu Sans");
  if (!font.empty()) {
    // ImGui uses the first font added unless told otherwise, so the window size goes in before the
    // widget size.
    io.Fonts->AddFontFromFileTTF(font.c_str(), kWindowFontPixels);
    widgetFont_ = io.Fonts->AddFontFromFileTTF(font.c_str(), kWidgetFontPixels);
  }
  // Clear drops whatever was added above, leaving the built-in font as the only one, for windows
  // and widgets alike.
  if (!widgetFont_) {
    Debug::LogError("no TrueType font found through fontconfig: texts use ImGui's own font");
    io.Fonts->Clear();
    widgetFont_ = io.Fonts->AddFontDefault();
  }
}

ImGuiLayer::~ImGuiLayer() {
  // Back ends shut down in the reverse of their starting order, and before the context they still
  // use.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
}

bool ImGuiLayer::wantsPointer() const {
  // ImGui updates this flag in NewFrame, so between frames it tells of the last frame begun.
  return ImGui::GetIO().WantCaptureMouse;
}

void ImGuiLayer::BeginFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // A screenshot draws the same frame again at once; ImGui wants time to pass.
  ImGuiIO& io = ImGui::GetIO();
  io.DeltaTime = std::max(io.DeltaTime, 1e-4f);
  ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
  ImGui::Render();
  // Render only closes the frame and builds its draw lists; this call issues the GL commands.
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
