// The entry point of the window module (see GameWindow.h).
#include <memory>

#include "desktop/DesktopFrontEnd.h"
#include "desktop/GameWindow.h"

namespace {
class DesktopWindow : public GameWindow {
public:
  explicit DesktopWindow(std::unique_ptr<DesktopFrontEnd> frontEnd)
      : frontEnd_(std::move(frontEnd)) {}
  bool PumpEvents() override { return frontEnd_->PumpEvents(); }

private:
  std::unique_ptr<DesktopFrontEnd> frontEnd_;
};
}  // namespace

extern "C" GameWindow* OpenGameWindow(bool scripted, bool gles, std::string* whyNot) {
  auto frontEnd =
      DesktopFrontEnd::Open(scripted, gles ? GraphicsApi::GLES : GraphicsApi::DesktopGL, whyNot);
  return frontEnd ? new DesktopWindow(std::move(frontEnd)) : nullptr;
}
