#include "desktop/WidgetPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string_view>

#include "desktop/TextureCache.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Pressable.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kInvisible = 0.004f;  // below one step of 8-bit alpha: neither seen nor hit

// The object's own layout, else its parent's rectangle; the whole screen at the top.
ScreenRect RectOf(const GameObject* o) {
  if (auto* layout = o->GetComponent<RectLayout>()) return layout->screenRect();
  if (Transform* parent = o->transform()->parent()) return RectOf(parent->gameObject());
  return {0, 0, RectLayout::kScreenSize.x, RectLayout::kScreenSize.y};
}

ImU32 Colour(const Color& c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, alpha});
}

ImTextureID Id(unsigned texture) {
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
}

// Lines of a text wrapped to a width, each as a part of the text.
std::vector<std::string_view> WrapLines(const ImFont* font, float size, std::string_view text,
                                        float width) {
  std::vector<std::string_view> lines;
  const char* s = text.data();
  const char* end = s + text.size();
  while (s < end) {
    const char* eol = std::find(s, end, '\n');
    const char* wrap = font->CalcWordWrapPositionA(size / font->FontSize, s, eol, width);
    if (wrap == s && s < eol) ++wrap;  // a word wider than the line still shows
    lines.emplace_back(s, size_t(wrap - s));
    s = wrap;
    while (s < eol && *s == ' ') ++s;
    if (s == eol && eol < end) ++s;
  }
  return lines;
}
}  // namespace

WidgetPainter::Placed WidgetPainter::Place(const ScreenRect& r) const {
  float top = RectLayout::kScreenSize.y - (r.y + r.height);
  return {r.x * scaleX_, top * scaleY_, (r.x + r.width) * scaleX_, (top + r.height) * scaleY_,
          nullptr};
}

void WidgetPainter::Paint(float windowWidth, float windowHeight) {
  scaleX_ = windowWidth / RectLayout::kScreenSize.x;
  scaleY_ = windowHeight / RectLayout::kScreenSize.y;
  placed_.clear();
  for (GameObject* root : Runtime::Get().roots()) PaintTree(root);
}

void WidgetPainter::PaintTree(GameObject* o) {
  if (!o->activeSelf()) return;
  std::vector<Graphic*> shown;
  bool control = false;
  for (Component* c : o->components()) {
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c); g && g->visibleAlpha() > kInvisible)
      shown.push_back(g);
    control = control || dynamic_cast<Pressable*>(c);
  }
  // A control with a layout but nothing drawn is still there to click.
  if (!shown.empty() || (control && o->GetComponent<RectLayout>())) {
    Placed where = Place(RectOf(o));
    where.object = o;
    for (Graphic* g : shown) PaintGraphic(g, where);
    placed_.push_back(where);
  }
  for (Transform* child : o->transform()->children()) PaintTree(child->gameObject());
}

void WidgetPainter::PaintGraphic(Graphic* g, const Placed& w) {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  ImU32 colour = Colour(g->color, g->visibleAlpha());
  ImVec2 min{w.left, w.top}, max{w.right, w.bottom};
  if (auto* text = dynamic_cast<Text*>(g)) {
    float size = float(text->fontSize) * std::min(scaleX_, scaleY_);
    auto lines = WrapLines(font_, size, text->text, w.right - w.left);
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
  unsigned texture = 0;
  ImVec2 uvMax{1, 1};
  if (auto* image = dynamic_cast<Image*>(g)) {
    if (image->sprite) texture = textures_.Get(image->sprite->texture);
    // Filled images fill from the left: health and stat bars.
    if (image->imageType == ImageType::Filled) {
      max.x = min.x + (max.x - min.x) * image->fillAmount();
      uvMax.x = image->fillAmount();
    }
  } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
    texture = textures_.Get(raw->texture.get());
  }
  if (texture)
    draw->AddImage(Id(texture), min, max, {0, 0}, uvMax, colour);
  else
    draw->AddRectFilled(min, max, colour);
}

Component* WidgetPainter::ControlAt(float x, float y) const {
  for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
    GameObject* hit = it->object.get();
    if (!hit || x < it->left || x > it->right || y < it->top || y > it->bottom) continue;
    for (GameObject* o = hit; o;) {
      for (Component* c : o->components())
        if (c->enabled() && dynamic_cast<Pressable*>(c)) return c;
      Transform* parent = o->transform()->parent();
      o = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
  }
  return nullptr;
}
