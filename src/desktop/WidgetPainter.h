// WidgetPainter.h — draws the game's UI widgets (texts, images, raw images, cards) over the 3D
// view where their layouts put them, canvas by canvas in sorting order and in hierarchy order
// within each, and remembers where each one went so a click can find the control under the
// pointer. Buttons show their state: dimmed and grey when not interactable, darker while
// held, ringed when chosen in their group.
//
// Layouts are made for a 1280 x 720 reference screen; a window of another size scales them
// evenly and widens the screen along its longer side (RectLayout::FitWindow).
#pragma once
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/ui/RectLayout.h"

class Card;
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

  // The control the pointer holds down now, drawn pressed; nullptr for none.
  void SetPressed(Component* control) { pressed_ = control; }

private:
  struct Placed {
    float left, top, right, bottom;  // window units, from the top left
    ObjectRef<GameObject> object;
  };

  // How a control's state changes the colours of it and everything under it.
  struct Look {
    float shade = 1;    // multiplies red, green and blue
    float grey = 0;     // 0 own colours .. 1 grey
    float opacity = 1;  // multiplies alpha
  };

  void PaintTree(GameObject* o, Look look);
  void PaintGraphic(Graphic* g, const Placed& where, Look look);
  void PaintCard(const Card& card, const Placed& where, Look look);
  Look LookOf(GameObject* o, Look inherited) const;
  Placed Place(const ScreenRect& r) const;

  TextureCache& textures_;
  const ImFont* font_;
  float scaleX_ = 1, scaleY_ = 1;
  std::vector<Placed> placed_;  // back to front
  ObjectRef<Component> pressed_;
};
