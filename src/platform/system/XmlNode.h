// XmlNode.h — one element of an XmlDocument, read-only. Valid while its document lives.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
}

class XmlNode {
public:
  std::string name() const;
  // All text inside the element, nested elements included, untrimmed.
  std::string text() const;
  // The inner text of the first direct child element with this name; nullopt if there is none.
  std::optional<std::string> childText(std::string_view childName) const;
  std::optional<std::string> attribute(std::string_view attributeName) const;

private:
  friend class XmlDocument;
  explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node_struct* node_;
};
