// The entry point of the window module (see GameWindow.h).
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "desktop/DesktopFrontEnd.h"
#include "desktop/GameWindow.h"

namespace {
class DesktopWindow : public GameWindow {
public:
  explicit DesktopWindow(std::unique_ptr<DesktopFrontEnd> frontEnd)
      : frontEnd_(std::move(frontEnd)) {}
  bool PumpEvents() override { return frontEnd_->PumpEvents(); }
  std::filesystem::path UserDataDir() const override {
    // SDL would take an empty XDG_DATA_HOME for the root folder; the game's own default
    // reads it as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) return {};
    char* path = SDL_GetPrefPath("", "citydrive");
    if (!path) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
  }

private:
  std::unique_ptr<DesktopFrontEnd> frontEnd_;
};
}  // namespace

extern "C" GameWindow* OpenGameWindow(const WindowOptions& options, std::string* whyNot) {
  auto frontEnd = DesktopFrontEnd::Open(options.scripted,
                                        options.gles ? GraphicsApi::GLES : GraphicsApi::DesktopGL,
                                        options.samples, whyNot);
  return frontEnd ? new DesktopWindow(std::move(frontEnd)) : nullptr;
}
