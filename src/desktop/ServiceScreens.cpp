#include "desktop/ServiceScreens.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/ConsentScreen.h"

namespace {
constexpr ImGuiWindowFlags kCover =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;

// The services create their screens as objects of their own at the top of the hierarchy.
template <class T>
T* OnScreen() {
  for (GameObject* root : Runtime::Get().roots())
    if (root->activeInHierarchy())
      if (T* screen = root->GetComponent<T>(); screen && screen->enabled()) return screen;
  return nullptr;
}

bool BeginCover(const char* id, float width, float height, ImVec4 background) {
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({width, height});
  ImGui::SetNextWindowFocus();
  ImGui::PushStyleColor(ImGuiCol_WindowBg, background);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  bool open = ImGui::Begin(id, nullptr, kCover);
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();
  return open;
}

void Centred(const std::string& text, float width) {
  ImGui::SetCursorPosX((width - ImGui::CalcTextSize(text.c_str()).x) / 2);
  ImGui::TextUnformatted(text.c_str());
}

bool CentredButton(const char* label, float x, ImVec2 size) {
  ImGui::SetCursorPosX(x);
  return ImGui::Button(label, size);
}

void DrawAd(AdScreen& ad, float width, float height) {
  if (BeginCover("##advertisement", width, height, {0.05f, 0.05f, 0.08f, 0.96f})) {
    ImGui::SetCursorPosY(height / 2 - 80);
    Centred("Test advertisement", width);
    Centred(ad.format + "  " + ad.adUnitId, width);
    if (ad.format == "rewarded")
      Centred(ad.rewardIn > 0 ? "Reward in " + std::to_string(int(std::ceil(ad.rewardIn))) + " s"
                              : "Reward earned",
              width);
    ImGui::Dummy({0, 24});
    ImGui::BeginDisabled(!ad.closeEnabled);
    if (CentredButton("Close", width / 2 - 80, {160, 44}))
      Runtime::Get().Guard(&ad, "Close", [&] { ad.Close(); });
    ImGui::EndDisabled();
  }
  ImGui::End();
}

void DrawConsent(ConsentScreen& form, float width, float height) {
  if (BeginCover("##consent", width, height, {0, 0, 0, 0.75f})) {
    ImGui::SetCursorPosY(height / 2 - 90);
    Centred("Advertising consent", width);
    ImGui::Dummy({0, 12});
    Centred("This game shows advertisements to stay free.", width);
    Centred("May they be chosen by your interests?", width);
    ImGui::Dummy({0, 24});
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
  if (ConsentScreen* form = OnScreen<ConsentScreen>()) DrawConsent(*form, width, height);
  if (AdScreen* ad = OnScreen<AdScreen>()) DrawAd(*ad, width, height);
}

bool ServiceScreens::Covering() {
  return OnScreen<ConsentScreen>() || OnScreen<AdScreen>();
}
