#include "desktop/DesktopFrontEnd.h"

#include <GL/glew.h>
#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

#include "desktop/KeyMap.h"
#include "desktop/ServiceScreens.h"
#include "platform/input/Input.h"
#include "platform/runtime/Pressable.h"
#include "platform/script/ScriptDriver.h"
#include "platform/system/Application.h"
#include "platform/ui/RectLayout.h"

namespace {
// The game compares the pointer with its layouts: it reads it on the reference screen, from
// the bottom left, whatever the window's size.
Vector2 Pointer(int x, int y, int width, int height) {
  return {float(x) * RectLayout::ScreenSize().x / float(std::max(width, 1)),
          float(height - y) * RectLayout::ScreenSize().y / float(std::max(height, 1))};
}
}  // namespace

std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::Open(bool scripted, GraphicsApi api, int samples,
                                                       std::string* whyNot) {
  auto window = Window::Open("City Drive", api, whyNot);
  if (!window) return nullptr;
  try {
    return std::unique_ptr<DesktopFrontEnd>(
        new DesktopFrontEnd(std::move(window), scripted, samples));
  } catch (const std::runtime_error& e) {
    *whyNot = e.what();
    return nullptr;
  }
}

DesktopFrontEnd::DesktopFrontEnd(std::unique_ptr<Window> window, bool scripted, int samples)
    : window_(std::move(window)),
      scene_(textures_, window_->shaderPrefix(), samples),
      imgui_(*window_),
      widgets_(textures_, imgui_.widgetFont()),
      scripted_(scripted),
      lifecycle_([this] { textures_.DropAll(); }) {
  Runtime::Get().AddSystem(this);
  // Relative names are taken from the working folder, so test runs write into their build.
  ScriptDriver::Register("screenshot", [this](ScriptLine& line) {
    if (line.size() != 2) throw ScriptError("screenshot FILE");
    if (!Screenshot(line.Word(1)))
      throw ScriptError("cannot write the screenshot '" + line.Word(1) + "'");
  });
  // The window takes a size, as a phone of that screen would give it.
  ScriptDriver::Register("window", [this](ScriptLine& line) {
    if (line.size() != 3) throw ScriptError("window WIDTH HEIGHT");
    int width = int(line.Number(1)), height = int(line.Number(2));
    if (width < 320 || height < 200 || width > 8192 || height > 8192)
      throw ScriptError("a window from 320 x 200 to 8192 x 8192, not " + line.Word(1) + " x " +
                        line.Word(2));
    SDL_SetWindowSize(window_->sdl(), width, height);
    PumpEvents();
  });
  // Margins of the window that controls keep clear of, as a phone's notch would ask.
  ScriptDriver::Register("safe-area", [](ScriptLine& line) {
    if (line.size() != 5) throw ScriptError("safe-area LEFT TOP RIGHT BOTTOM");
    SafeInsets m{float(line.Number(1)), float(line.Number(2)), float(line.Number(3)),
                 float(line.Number(4))};
    if (!RectLayout::KeepClear(m))
      throw ScriptError("safe-area margins are 0 or more and leave a quarter of the window");
  });
  // A left click at a window point, as the mouse gives it: whatever is drawn on top there
  // takes it, a service's screen first.
  ScriptDriver::Register("click", [this](ScriptLine& line) {
    if (line.size() != 3) throw ScriptError("click X Y");
    float x = float(line.Number(1)), y = float(line.Number(2));
    int width = 0, height = 0;
    window_->Size(&width, &height);
    Input::SetPointer(Pointer(int(x), int(y), width, height));
    DrawFrame();  // the click finds what this frame shows
    bool covered = ServiceScreens::Covering(x, y);
    PointerButton(x, y, true, covered);
    PointerButton(x, y, false, covered);
  });
}

DesktopFrontEnd::~DesktopFrontEnd() {
  Runtime::Get().RemoveSystem(this);
}

bool DesktopFrontEnd::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  return !closed_;
}

void DesktopFrontEnd::Handle(const SDL_Event& e) {
  if (e.type == SDL_QUIT) closed_ = true;
  if (scripted_) return;
  imgui_.ProcessEvent(e);
  int width = 0, height = 0;
  window_->Size(&width, &height);
  RectLayout::FitWindow(float(width), float(height));
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // Only a real loss of the foreground, and the return after it, reach the game.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) lifecycle_.Handle(AppEvent::FocusLost);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) lifecycle_.Handle(AppEvent::FocusGained);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      lifecycle_.Handle(AppEvent::WillEnterBackground);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      lifecycle_.Handle(AppEvent::DidEnterForeground);
      break;
    case SDL_APP_LOWMEMORY:
      lifecycle_.Handle(AppEvent::LowMemory);
      break;
    case SDL_APP_TERMINATING:
      lifecycle_.Handle(AppEvent::Terminating);
      closed_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (auto key = KeyMap::FromSdl(e.key.keysym.sym)) Input::SetKey(*key, e.type == SDL_KEYDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Finger(e, width, height);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as themselves
      Input::SetPointer(Pointer(e.motion.x, e.motion.y, width, height));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Input::SetPointer(Pointer(e.button.x, e.button.y, width, height));
      if (e.button.button == SDL_BUTTON_RIGHT) Input::SetKey(KeyCode::Mouse1, down);
      if (e.button.button != SDL_BUTTON_LEFT) break;
      Input::SetKey(KeyCode::Mouse0, down);
      PointerButton(
          float(e.button.x), float(e.button.y), down,
          imgui_.wantsPointer() || ServiceScreens::Covering(float(e.button.x), float(e.button.y)));
      break;
    }
    default:
      break;
  }
}

void DesktopFrontEnd::Finger(const SDL_Event& e, int width, int height) {
  TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                              : TouchPhase::Moved;
  // SDL gives the finger's place as fractions of the window.
  int x = int(e.tfinger.x * float(width)), y = int(e.tfinger.y * float(height));
  Input::SetTouch(int(e.tfinger.fingerId & 0x7fffffff), phase, Pointer(x, y, width, height));
}

void DesktopFrontEnd::FollowTaps() {
  int width = 0, height = 0;
  window_->Size(&width, &height);
  const Vector2 screen = RectLayout::ScreenSize();
  auto tap = [&](Vector2 p, bool down) {
    float x = p.x * float(width) / screen.x, y = float(height) - p.y * float(height) / screen.y;
    PointerButton(x, y, down, ServiceScreens::Covering(x, y));
  };
  for (const Touch& t : Input::touches()) {
    if (t.phase == TouchPhase::Began && !tapping_ && Input::pointerFinger() == t.fingerId) {
      tapping_ = t.fingerId;
      tap(t.position, true);
    } else if (t.phase == TouchPhase::Ended && tapping_ == t.fingerId) {
      tapping_.reset();
      tap(t.position, false);
    } else if (t.phase == TouchPhase::Ended && !tapping_ && Input::GetKeyDown(KeyCode::Mouse0)) {
      // Down and up within one frame: a quick tap.
      tap(t.position, true);
      tap(t.position, false);
    }
  }
}

void DesktopFrontEnd::PointerButton(float x, float y, bool down, bool overlayTakesIt) {
  if (overlayTakesIt) {
    held_ = nullptr;
    widgets_.SetPressed(nullptr);
    if (!down) ServiceScreens::Release(x, y);
    return;
  }
  // A control clicks when the button goes up over the same control it went down on.
  Component* control = widgets_.ControlAt(x, y);
  if (down) {
    held_ = control;
    widgets_.SetPressed(control);
    return;
  }
  widgets_.SetPressed(nullptr);
  if (control && held_.get() == control) {
    held_ = nullptr;
    dynamic_cast<Pressable*>(control)->Press();
  }
}

void DesktopFrontEnd::DrawFrame() {
  int pixelsWide = 0, pixelsHigh = 0, width = 0, height = 0;
  window_->PixelSize(&pixelsWide, &pixelsHigh);
  window_->Size(&width, &height);
  glViewport(0, 0, pixelsWide, pixelsHigh);
  scene_.Draw(pixelsWide, pixelsHigh);
  imgui_.BeginFrame();
  widgets_.Paint(float(width), float(height));
  ServiceScreens::Draw(float(width), float(height));
  imgui_.EndFrame();
}

void DesktopFrontEnd::Render() {
  if (scripted_) PumpEvents();  // keeps the window answering while the script runs
  FollowTaps();
  DrawFrame();
  window_->Present();
  textures_.Collect();
  audio_.Sync();
  KeepScreenOn();
}

void DesktopFrontEnd::KeepScreenOn() {
  bool on = Application::keepScreenOn();
  if (on == screenKeptOn_) return;
  screenKeptOn_ = on;
  on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

bool DesktopFrontEnd::Screenshot(const std::filesystem::path& file) {
  DrawFrame();
  int width = 0, height = 0;
  window_->PixelSize(&width, &height);
  // RGBA is the one layout OpenGL ES promises to read back; the file keeps red, green, blue.
  std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i)
    std::copy_n(&pixels[i * 4], 3, &pixels[i * 3]);
  window_->Present();
  // OpenGL's rows run bottom up; the file's top down.
  const int stride = width * 3;
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(file.c_str(), width, height, 3, pixels.data(), stride) != 0;
}

void DesktopFrontEnd::Clear() {
  audio_.StopAll();
  held_ = nullptr;
  tapping_.reset();
  lifecycle_.Reset();
}
