/*
 * Draws the minimap, the goal arrow and the spinner as plain shapes in an ImGui draw list. Each
 * fits its figure to the shorter side of its box, around the box's centre, and passes its colours
 * through Colour so that the caller's opacity fades the whole widget. Nothing is kept between
 * calls.
 */
#include "desktop/HudPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Spinner.h"
#include "platform/vehicles/GoalPointer.h"
#include "platform/vehicles/MapView.h"

namespace {
const ImVec4 kGround{0.1f, 0.14f, 0.12f, 0.85f};
const ImVec4 kRoad{0.55f, 0.57f, 0.62f, 1};
const ImVec4 kEdge{0.8f, 0.85f, 0.95f, 0.9f};
const ImVec4 kPlayer{0.25f, 0.85f, 1, 1};

ImU32 Colour(ImVec4 c, float opacity) {
  c.w *= opacity;
  return ImGui::ColorConvertFloat4ToU32(c);
}

ImU32 Colour(const Color& c, float opacity) {
  return Colour(ImVec4{c.r, c.g, c.b, c.a}, opacity);
}

// A triangle pointing along `angle` (radians clockwise from up) about a centre.
void Pointer(ImDrawList& draw, ImVec2 c, float radius, float angle, ImU32 colour) {
  // Window y grows downwards, so the cosine is subtracted: angle 0 points up and pi/2 points
  // right.
  auto at = [&](float a, float r) {
    return ImVec2{c.x + std::sin(angle + a) * r, c.y - std::cos(angle + a) * r};
  };
  // The back corners lie 2.45 radians (about 140 degrees) either side of the tip. At angle 0 and
  // radius 10 the tip is 10 above the centre, the others about 6.4 sideways and 7.7 below.
  draw.AddTriangleFilled(at(0, radius), at(2.45f, radius), at(-2.45f, radius), colour);
}
}  // namespace

void HudPainter::Map(ImDrawList& draw, const MapView& view, Box b, float scale, float opacity) {
  ImVec2 centre{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  float half = std::min(b.right - b.left, b.bottom - b.top) / 2;
  ImVec2 min{centre.x - half, centre.y - half}, max{centre.x + half, centre.y + half};
  draw.AddRectFilled(min, max, Colour(kGround, opacity), 10 * scale);
  // Until the view is centred only the ground and the frame are drawn.
  if (view.centred()) {
    // View coordinates run from -1 to 1 across the square with y up, so (0, 1) lands in the middle
    // of the top edge.
    auto at = [&](Vector2 p) { return ImVec2{centre.x + p.x * half, centre.y - p.y * half}; };
    // Roads and blips may reach past the square; the clip cuts them at its edge and must be popped
    // before the frame is drawn.
    draw.PushClipRect(min, max, true);
    // Roads stay at least 2 window units wide, however small the map.
    float width = std::max(2.0f, view.roadWidth() * half);
    for (const auto& line : view.RoadLines())
      for (size_t i = 1; i < line.size(); ++i)
        draw.AddLine(at(line[i - 1]), at(line[i]), Colour(kRoad, opacity), width);
    for (const MapBlip& blip : view.Blips())
      draw.AddCircleFilled(at(blip.at), blip.size * scale / 2, Colour(blip.color, opacity));
    draw.PopClipRect();
    Pointer(draw, centre, 9 * scale, 0, Colour(kPlayer, opacity));
  }
  // Drawn last, so the frame covers the cut ends of the roads.
  draw.AddRect(min, max, Colour(kEdge, opacity), 10 * scale, 0, 2 * scale);
}

void HudPainter::Arrow(ImDrawList& draw, const GoalPointer& pointer, Box b, float opacity) {
  if (!pointer.hasGoal) return;
  ImVec2 centre{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  float radius = std::min(b.right - b.left, b.bottom - b.top) / 2;
  Pointer(draw, centre, radius, pointer.angle * Mathf::Deg2Rad, Colour(pointer.color, opacity));
}

void HudPainter::Spin(ImDrawList& draw, const Spinner& spinner, Box b, float opacity) {
  constexpr int kDots = 10;
  ImVec2 centre{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  float radius = std::min(b.right - b.left, b.bottom - b.top) / 2;
  for (int i = 0; i < kDots; ++i) {
    // The leading dot is the brightest; the ones behind it fade.
    float a = (spinner.angle - float(i) * 360.0f / kDots) * Mathf::Deg2Rad;
    // Dots sit at 0.8 of the radius and are at most 0.18 of it in size, so they reach 0.98 and
    // stay inside the box.
    ImVec2 at{centre.x + std::sin(a) * radius * 0.8f, centre.y - std::cos(a) * radius * 0.8f};
    float fade = 1 - float(i) / kDots;
    draw.AddCircleFilled(at, radius * (0.1f + 0.08f * fade), Colour(spinner.color, opacity * fade));
  }
}
