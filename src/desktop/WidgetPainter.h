// WidgetPainter.h — draws the game's UI widgets (texts, images, raw images) over the 3D view
// where their layouts put them, in hierarchy order, and remembers where each one went so a
// click can find the control under the pointer.
//
// Layouts are made for a 1280 x 720 reference screen; a window of another size stretches
// the rectangles and scales the texts with the narrower direction.
#pragma once
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/ui/RectLayout.h"

class Component;
class GameObject;
class Graphic;
class TextureCache;
struct ImFont;

class WidgetPainter {
public:
  WidgetPainter(TextureCache& textures, const ImFont* font) : textures_(textures), font_(font) {}

  // Between ImGuiLayer::BeginFrame and EndFrame; the window's size in its own units.
  void Paint(float windowWidth, float windowHeight);

  // The control (a Pressable component) that the topmost visible widget at a window point
  // (from the top left) belongs to: on its object or the nearest above it. nullptr when the
  // widget belongs to none, or nothing is there.
  Component* ControlAt(float x, float y) const;

private:
  struct Placed {
    float left, top, right, bottom;  // window units, from the top left
    ObjectRef<GameObject> object;
  };

  void PaintTree(GameObject* o);
  void PaintGraphic(Graphic* g, const Placed& where);
  Placed Place(const ScreenRect& r) const;

  TextureCache& textures_;
  const ImFont* font_;
  float scaleX_ = 1, scaleY_ = 1;
  std::vector<Placed> placed_;  // back to front
};
