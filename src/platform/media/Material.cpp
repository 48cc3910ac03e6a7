/*
 * Holds a texture and an offset for each property name, with a second copy of the whole table as
 * the declared state. MarkDeclared takes that copy and Reset restores it, which also drops
 * properties added since.
 */
#include "platform/media/Material.h"

Texture* Material::GetTexture(std::string_view property) const {
  auto it = slots_.find(property);
  return it == slots_.end() ? nullptr : it->second.texture;
}

void Material::SetTexture(std::string_view property, Texture* texture) {
  auto it = slots_.find(property);
  if (it == slots_.end()) it = slots_.emplace(std::string(property), Slot{}).first;
  it->second.texture = texture;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  auto it = slots_.find(property);
  return it == slots_.end() ? Vector2{} : it->second.offset;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
  auto it = slots_.find(property);
  // Setting an offset first creates the slot with a null texture.
  if (it == slots_.end()) it = slots_.emplace(std::string(property), Slot{}).first;
  it->second.offset = offset;
}

void Material::Reset() {
  slots_ = declared_;
}

void Material::MarkDeclared() {
  declared_ = slots_;
}
