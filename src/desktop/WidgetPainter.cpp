/*
 * Paints the UI objects on ImGui's background list and records where each went, so that a point
 * can be traced to its control. Paint fits the layout to the window, sorts the roots by canvas
 * order and walks each tree parents first, handing down a Look that disabled and pressed buttons
 * change. placed_ is filled in painting order and ControlAt reads it backwards, so what was
 * painted last is hit first. ControlAt therefore answers for the latest Paint.
 */
#include "desktop/WidgetPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string_view>

#include "desktop/HudPainter.h"
#include "desktop/TextureCache.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Pressable.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Card.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Text.h"
#include "platform/vehicles/GoalPointer.h"
#include "platform/vehicles/MapView.h"

namespace {
constexpr float kInvisible = 0.004f;  // below one step of 8-bit alpha: neither seen nor hit

// The object's own layout, else its parent's rectangle; the screen's safe part at the top.
ScreenRect RectOf(const GameObject* o) {
  if (auto* layout = o->GetComponent<RectLayout>()) return layout->screenRect();
  if (Transform* parent = o->transform()->parent()) return RectOf(parent->gameObject());
  return RectLayout::SafeRect();
}

constexpr float kCardRounding = 14;
constexpr float kRingWidth = 4;

ImU32 Colour(const Color& c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, alpha});
}

// A colour as a control's state shows it.
Color Shaded(Color c, float shade, float grey) {
  // Each channel moves towards the colour's brightness by `grey`, then is darkened by `shade`.
  // Pure red with grey 0.85 and shade 0.6 has a brightness of 0.3 and becomes 0.243, 0.153, 0.153.
  // Alpha is left to the caller.
  float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  auto mix = [&](float v) { return (v + (lum - v) * grey) * shade; };
  return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

ImTextureID Id(unsigned texture) {
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
}

// Lines of a text wrapped to a width, each as a part of the text.
std::vector<std::string_view> WrapLines(const ImFont* font, float size, std::string_view text,
                                        float width) {
  // The lines point into the caller's text, which must outlive them.
  std::vector<std::string_view> lines;
  const char* s = text.data();
  const char* end = s + text.size();
  while (s < end) {
    const char* eol = std::find(s, end, '\n');
    const char* wrap = font->CalcWordWrapPositionA(size / font->FontSize, s, eol, width);
    // Without this step s would not advance, and the loop would never end.
    if (wrap == s && s < eol) ++wrap;  // a word wider than the line still shows
    lines.emplace_back(s, size_t(wrap - s));
    s = wrap;
    while (s < eol && *s == ' ') ++s;
    // Steps over the line break itself. "a\n\nb" gives "a", an empty line and "b", while a break
    // at the very end adds no line.
    if (s == eol && eol < end) ++s;
  }
  return lines;
}
}  // namespace

WidgetPainter::Placed WidgetPainter::Place(const ScreenRect& r) const {
  // Layout rectangles count y up from the bottom, the window down from the top. On a screen 1080
  // high, y 100 and height 200 give a top of 780; at scale 0.5 that is 390 to 490 in the window.
  float top = RectLayout::ScreenSize().y - (r.y + r.height);
  return {r.x * scaleX_, top * scaleY_, (r.x + r.width) * scaleX_, (top + r.height) * scaleY_,
          nullptr};
}

void WidgetPainter::Paint(float windowWidth, float windowHeight) {
  // Comes before the scales and all the rectangles, which are read from RectLayout.
  RectLayout::FitWindow(windowWidth, windowHeight);
  scaleX_ = windowWidth / RectLayout::ScreenSize().x;
  scaleY_ = windowHeight / RectLayout::ScreenSize().y;
  placed_.clear();
  std::vector<GameObject*> roots = Runtime::Get().roots();
  // Stable, so roots of equal order keep the runtime's order and do not swap in front of each
  // other between frames.
  std::stable_sort(roots.begin(), roots.end(), [](const GameObject* a, const GameObject* b) {
    return Canvas::OrderOf(a) < Canvas::OrderOf(b);
  });
  for (GameObject* root : roots) PaintTree(root, {});
}

// The Look is a copy, so a button changes its own subtree and not its siblings. Shade and opacity
// multiply down the tree: a disabled button within another has shade 0.36. A disabled button does
// not show as pressed.
WidgetPainter::Look WidgetPainter::LookOf(GameObject* o, Look look) const {
  auto* button = o->GetComponent<Button>();
  if (!button) return look;
  if (!button->interactable) {
    look.shade *= 0.6f;
    look.grey = 0.85f;
    look.opacity *= 0.75f;
  } else if (pressed_.get() == button) {
    look.shade *= 0.7f;
  }
  return look;
}

void WidgetPainter::PaintTree(GameObject* o, Look look) {
  // Returning here leaves out the children as well.
  if (!o->activeSelf()) return;
  look = LookOf(o, look);
  std::vector<Graphic*> shown;
  bool control = false;
  for (Component* c : o->components()) {
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c); g && g->visibleAlpha() > kInvisible)
      shown.push_back(g);
    control = control || dynamic_cast<Pressable*>(c);
  }
  auto* card = o->GetComponent<Card>();
  auto* map = o->GetComponent<MapView>();
  auto* pointer = o->GetComponent<GoalPointer>();
  auto* spinner = o->GetComponent<Spinner>();
  // A control with a layout but nothing drawn is still there to click.
  if (!shown.empty() || card || map || pointer || spinner ||
      (control && o->GetComponent<RectLayout>())) {
    // A rectangle is recorded even if the card, map, pointer or spinner that called for it is
    // disabled; the enabled checks below decide only what is drawn.
    Placed where = Place(RectOf(o));
    where.object = o;
    for (Graphic* g : shown) PaintGraphic(g, where, look);
    if (card && card->enabled()) PaintCard(*card, where, look);
    HudPainter::Box box{where.left, where.top, where.right, where.bottom};
    float scale = std::min(scaleX_, scaleY_);
    if (map && map->enabled())
      HudPainter::Map(*ImGui::GetBackgroundDrawList(), *map, box, scale, look.opacity);
    if (pointer && pointer->enabled())
      HudPainter::Arrow(*ImGui::GetBackgroundDrawList(), *pointer, box, look.opacity);
    if (spinner && spinner->enabled())
      HudPainter::Spin(*ImGui::GetBackgroundDrawList(), *spinner, box, look.opacity);
    // The chosen button of a group gets its ring after its own graphics, so they do not cover it.
    if (auto* button = o->GetComponent<Button>())
      if (ButtonGroup* group = ButtonGroup::Of(*button); group && group->selected.get() == button)
        ImGui::GetBackgroundDrawList()->AddRect({where.left, where.top},
                                                {where.right, where.bottom},
                                                Colour(group->selectedColor, look.opacity), 0, 0,
                                                kRingWidth * std::min(scaleX_, scaleY_));
    // Recorded before the children are walked, so that they come later in the list and are hit
    // before their parent.
    placed_.push_back(where);
  }
  for (Transform* child : o->transform()->children()) PaintTree(child->gameObject(), look);
}

void WidgetPainter::PaintCard(const Card& card, const Placed& w, Look look) {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  float alpha = look.opacity;
  // The opacity of every CanvasGroup from the card's object up to the root multiplies in: 0.5
  // under 0.8 gives 0.4.
  for (Transform* t = card.transform(); t; t = t->parent())
    for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>())
      alpha *= group->alpha();
  // The card has its own size and takes only its centre from the placed rectangle, which remains
  // the area that is hit. offset.y points up, hence the minus.
  float cx = (w.left + w.right) / 2 + card.offset.x * scaleX_;
  float cy = (w.top + w.bottom) / 2 - card.offset.y * scaleY_;
  float halfW = card.size.x * scaleX_ / 2, halfH = card.size.y * scaleY_ / 2;
  float round = kCardRounding * std::min(scaleX_, scaleY_);
  ImVec2 min{cx - halfW, cy - halfH}, max{cx + halfW, cy + halfH};
  draw->AddRectFilled(
      min, max, Colour(Shaded(card.color, look.shade, look.grey), card.color.a * alpha), round);
  // The title band rounds only its top corners, to follow the card's outline, and the border goes
  // on last, over both.
  if (card.titleHeight > 0)
    draw->AddRectFilled(
        min, {max.x, min.y + card.titleHeight * scaleY_},
        Colour(Shaded(card.titleColor, look.shade, look.grey), card.titleColor.a * alpha), round,
        ImDrawFlags_RoundCornersTop);
  draw->AddRect(min, max,
                Colour(Shaded(card.borderColor, look.shade, look.grey), card.borderColor.a * alpha),
                round, 0, 2 * std::min(scaleX_, scaleY_));
}

void WidgetPainter::PaintGraphic(Graphic* g, const Placed& w, Look look) {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  ImU32 colour = Colour(Shaded(g->color, look.shade, look.grey), g->visibleAlpha() * look.opacity);
  ImVec2 min{w.left, w.top}, max{w.right, w.bottom};
  if (auto* text = dynamic_cast<Text*>(g)) {
    // The smaller scale keeps the letters' proportions when the window is stretched one way.
    float size = float(text->fontSize) * std::min(scaleX_, scaleY_);
    auto lines = WrapLines(font_, size, text->text, w.right - w.left);
    // The block of lines is centred on the rectangle: three lines of size 20 between 100 and 200
    // start at 120, 140 and 160. A longer text runs over both edges alike.
    float y = (w.top + w.bottom) / 2 - size * float(lines.size()) / 2;
    for (std::string_view line : lines) {
      float width =
          font_->CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
      draw->AddText(font_, size, {(w.left + w.right - width) / 2, y}, colour, line.data(),
                    line.data() + line.size());
      y += size;
    }
    return;
  }
  // Stays 0 when there is no picture or the cache has no copy to give; a plain rectangle is drawn
  // then.
  unsigned texture = 0;
  ImVec2 uvMin{0, 0}, uvMax{1, 1};
  if (auto* image = dynamic_cast<Image*>(g)) {
    if (image->sprite) texture = textures_.Get(image->sprite->texture);
    // A material's texture slides by its offset: a light sweeping over a button.
    if (const Material* m = image->material.get(); m && m->mainTexture()) {
      // The material's texture takes the place of the sprite's. An offset of 0.25 shows the range
      // 0.25 to 1.25.
      texture = textures_.Get(m->mainTexture());
      Vector2 offset = m->mainTextureOffset();
      uvMin = {offset.x, offset.y};
      uvMax = {1 + offset.x, 1 + offset.y};
    }
    // Filled images fill from the left: health and stat bars.
    if (image->imageType == ImageType::Filled) {
      // Box and texture are cut by the same share, so the picture is cropped and not squeezed: 0.3
      // of a box 200 wide is 60.
      max.x = min.x + (max.x - min.x) * image->fillAmount();
      uvMax.x = image->fillAmount();
    }
  } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
    texture = textures_.Get(raw->texture.get());
  }
  if (texture)
    draw->AddImage(Id(texture), min, max, uvMin, uvMax, colour);
  else
    draw->AddRectFilled(min, max, colour);
}

Component* WidgetPainter::ControlAt(float x, float y) const {
  for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
    // An object destroyed since it was painted reads as null and is passed over, leaving the point
    // to what lies beneath.
    GameObject* hit = it->object.get();
    if (!hit || x < it->left || x > it->right || y < it->top || y > it->bottom) continue;
    // Climbs from the object hit to the nearest enabled Pressable, so a click on a button's label
    // finds the button.
    for (GameObject* o = hit; o;) {
      for (Component* c : o->components())
        if (c->enabled() && dynamic_cast<Pressable*>(c)) return c;
      Transform* parent = o->transform()->parent();
      o = parent ? parent->gameObject() : nullptr;
    }
    // The foremost object takes the point even if neither it nor a parent is a control; nothing
    // beneath it is tried.
    return nullptr;
  }
  return nullptr;
}
