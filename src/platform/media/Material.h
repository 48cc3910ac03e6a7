// Material.h — how a surface is drawn: textures and their offsets by property name
// ("_MainTex" is the main texture). Materials are shared assets, so a change shows on
// everything that uses them; a process restart puts them back as declared.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/media/Texture.h"
#include "platform/runtime/Asset.h"

class Material : public Asset {
public:
  static constexpr const char* kKind = "material";
  static constexpr std::string_view kMainTex = "_MainTex";

  Texture* mainTexture() const { return GetTexture(kMainTex); }
  void setMainTexture(Texture* t) { SetTexture(kMainTex, t); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }

  Texture* GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, Texture* texture);
  Vector2 GetTextureOffset(std::string_view property) const;  // (0, 0) if never set
  void SetTextureOffset(std::string_view property, Vector2 offset);

  // The declared state, which a process restart returns to.
  void Reset();
  void MarkDeclared();

private:
  struct Slot {
    Texture* texture = nullptr;
    Vector2 offset;
  };
  std::map<std::string, Slot, std::less<>> slots_, declared_;
};
