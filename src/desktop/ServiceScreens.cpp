/*
 * Draws the local advertisements and the consent form with ImGui, looking up what is up on each
 * call and keeping nothing between frames. Draw paints the banners on the background list, then
 * puts the consent form and the advertisement over them as focused windows of the full size.
 * Covering and Release ask the same two searches about a point: OnScreen for the full-screen
 * covers, BannerAt for the banners. BannerAt and DrawBanner both take their box from Where, so a
 * tap is tested against the rectangle that was painted.
 */
#include "desktop/ServiceScreens.h"

#include <imgui.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/ConsentScreen.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalBannerView.h"
#include "platform/ui/RectLayout.h"

namespace {
constexpr ImGuiWindowFlags kCover =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;

// The services create their screens as objects of their own at the top of the hierarchy.
template <class T>
T* OnScreen() {
  // Only the roots are searched, so a screen on a child object is not found. Inactive roots and
  // disabled screens are passed over, and the first match wins.
  for (GameObject* root : Runtime::Get().roots())
    if (root->activeInHierarchy())
      if (T* screen = root->GetComponent<T>(); screen && screen->enabled()) return screen;
  return nullptr;
}

// The caller must call ImGui::End whatever this returns.
bool BeginCover(const char* id, float width, float height, ImVec4 background) {
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({width, height});
  // Asked for on each frame, which brings the cover in front of other ImGui windows. With both
  // covers up, the advertisement is begun last and ends in front.
  ImGui::SetNextWindowFocus();
  ImGui::PushStyleColor(ImGuiCol_WindowBg, background);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  bool open = ImGui::Begin(id, nullptr, kCover);
  // Begin has already read the colour, border and rounding, so they come off here and do not leak
  // into the contents.
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();
  return open;
}

void Centred(const std::string& text, float width) {
  // A text 200 wide in a window 800 wide starts at 300. It is drawn unformatted, so a percent sign
  // in an ad unit's id shows as it is.
  ImGui::SetCursorPosX((width - ImGui::CalcTextSize(text.c_str()).x) / 2);
  ImGui::TextUnformatted(text.c_str());
}

// x is the button's left edge, which the caller works out: width / 2 - 80 for a button 160 wide.
bool CentredButton(const char* label, float x, ImVec2 size) {
  ImGui::SetCursorPosX(x);
  return ImGui::Button(label, size);
}

void DrawAd(AdScreen& ad, float width, float height) {
  if (BeginCover("##advertisement", width, height, {0.05f, 0.05f, 0.08f, 0.96f})) {
    ImGui::SetCursorPosY(height / 2 - 80);
    Centred("Test advertisement", width);
    Centred(ad.format + "  " + ad.adUnitId, width);
    // The seconds are rounded up, so 0.3 left still reads "1 s" and the text changes only once
    // nothing is left to wait for.
    if (ad.format == "rewarded")
      Centred(ad.rewardIn > 0 ? "Reward in " + std::to_string(int(std::ceil(ad.rewardIn))) + " s"
                              : "Reward earned",
              width);
    ImGui::Dummy({0, 24});
    // Between these calls the button is greyed and cannot be pressed until closeEnabled is set.
    ImGui::BeginDisabled(!ad.closeEnabled);
    if (CentredButton("Close", width / 2 - 80, {160, 44}))
      Runtime::Get().Guard(&ad, "Close", [&] { ad.Close(); });
    ImGui::EndDisabled();
  }
  // Outside the if, because ImGui wants an End for each Begin, even one that returned false.
  ImGui::End();
}

// Banner sizes are in the ad network's units; one is a pixel of the reference screen.
struct BannerBox {
  ImVec2 min, max;
};

// In the window's units from the top left, inside the screen's safe part.
BannerBox Where(const LocalBannerView& banner, float width, float height) {
  // One scale, from the widths, serves both axes: a window 960 wide over a reference screen 1920
  // wide gives 0.5, and a banner 320 units wide comes out at 160.
  float scale = width / RectLayout::ScreenSize().x;
  ScreenRect safe = RectLayout::SafeRect();
  float x0 = safe.x * scale, x1 = (safe.x + safe.width) * scale;
  // The safe part is measured up from the bottom and the window down from the top, so its upper
  // edge becomes y0. With height 600, scale 0.5, safe.y 40 and safe.height 1120, y0 is 20 and y1
  // is 580.
  float y0 = height - (safe.y + safe.height) * scale, y1 = height - safe.y * scale;
  float w = float(banner.size().width) * scale, h = float(banner.size().height) * scale;
  // Centred both ways to begin with; each case moves only the sides it names, so Top keeps the
  // centred left and Center keeps both.
  float left = (x0 + x1 - w) / 2, top = (y0 + y1 - h) / 2;
  switch (banner.position()) {
    case AdPosition::Top:
      top = y0;
      break;
    case AdPosition::Bottom:
      top = y1 - h;
      break;
    case AdPosition::TopLeft:
      left = x0, top = y0;
      break;
    case AdPosition::TopRight:
      left = x1 - w, top = y0;
      break;
    case AdPosition::BottomLeft:
      left = x0, top = y1 - h;
      break;
    case AdPosition::BottomRight:
      left = x1 - w, top = y1 - h;
      break;
    case AdPosition::Center:
      break;
  }
  return {{left, top}, {left + w, top + h}};
}

// The box is worked out from ImGui's display size, which must agree with the size given to Draw
// for the point to meet the painted banner. The box's edges count as inside.
const LocalBannerView* BannerAt(float x, float y) {
  ImVec2 window = ImGui::GetIO().DisplaySize;
  for (const LocalBannerView* banner : LocalAdNetwork::Get().banners()) {
    if (!banner->onScreen()) continue;
    BannerBox box = Where(*banner, window.x, window.y);
    if (x >= box.min.x && x <= box.max.x && y >= box.min.y && y <= box.max.y) return banner;
  }
  return nullptr;
}

void DrawBanner(const LocalBannerView& banner, float width, float height) {
  BannerBox box = Where(banner, width, height);
  // The background list lies behind all ImGui windows, so a cover hides the banners.
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  bool tapped = LocalAdNetwork::Get().ShowsTap(banner);
  draw->AddRectFilled(box.min, box.max,
                      tapped ? IM_COL32(196, 202, 214, 250) : IM_COL32(236, 238, 242, 245));
  draw->AddRect(box.min, box.max, IM_COL32(120, 126, 140, 255), 0, 0, 2);
  // A tap says what it did: a test advertisement has no advertiser's page to open.
  std::vector<const char*> lines{"test advertisement"};
  if (tapped) lines.push_back("tapped: no page to open");
  float lineHeight = ImGui::GetTextLineHeight();
  // The lines are centred as one block: two lines of 13 in a box 50 high start 12 below its top.
  float y = (box.min.y + box.max.y - lineHeight * float(lines.size())) / 2;
  for (const char* line : lines) {
    float x = (box.min.x + box.max.x - ImGui::CalcTextSize(line).x) / 2;
    draw->AddText({x, y}, IM_COL32(40, 44, 56, 255), line);
    y += lineHeight;
  }
  draw->AddText({box.min.x + 4, box.min.y + 2}, IM_COL32(120, 126, 140, 255), "Ad");
}

void DrawConsent(ConsentScreen& form, float width, float height) {
  if (BeginCover("##consent", width, height, {0, 0, 0, 0.75f})) {
    ImGui::SetCursorPosY(height / 2 - 90);
    Centred("Advertising consent", width);
    ImGui::Dummy({0, 12});
    Centred("This game shows advertisements to stay free.", width);
    Centred("May they be chosen by your interests?", width);
    ImGui::Dummy({0, 24});
    // Two buttons of 180 with a gap of 20 make 380, so the pair starts 190 left of the middle.
    if (CentredButton("Consent", width / 2 - 190, {180, 44}))
      Runtime::Get().Guard(&form, "Accept", [&] { form.Accept(); });
    ImGui::SameLine(0, 20);
    if (ImGui::Button("Do not consent", {180, 44}))
      Runtime::Get().Guard(&form, "Decline", [&] { form.Decline(); });
  }
  ImGui::End();
}
}  // namespace

void ServiceScreens::Draw(float width, float height) {
  for (const LocalBannerView* banner : LocalAdNetwork::Get().banners())
    if (banner->onScreen()) DrawBanner(*banner, width, height);
  if (ConsentScreen* form = OnScreen<ConsentScreen>()) DrawConsent(*form, width, height);
  if (AdScreen* ad = OnScreen<AdScreen>()) DrawAd(*ad, width, height);
}

bool ServiceScreens::Covering(float x, float y) {
  // A full-screen cover takes every point, so x and y matter only when neither is up.
  if (OnScreen<ConsentScreen>() || OnScreen<AdScreen>()) return true;
  return BannerAt(x, y) != nullptr;
}

void ServiceScreens::Release(float x, float y) {
  // A banner under a cover must not take the tap meant for the cover's own buttons.
  if (OnScreen<ConsentScreen>() || OnScreen<AdScreen>()) return;
  if (const LocalBannerView* banner = BannerAt(x, y)) LocalAdNetwork::Get().TapBanner(*banner);
}
