/*
 * Reads the name, text and attributes of one element by wrapping the stored pugixml pointer in a
 * fresh handle on each call and copying the strings out.
 */
#include "platform/system/XmlNode.h"

#include <pugixml.hpp>

namespace {
// Walks the subtree without recursion: a hostile feed can nest elements very deeply.
std::string InnerText(pugi::xml_node root) {
  std::string text;
  pugi::xml_node n = root.first_child();
  while (n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
    // Children come before siblings: for x, an element holding y, then z, the result is xyz.
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n != root && !n.next_sibling()) n = n.parent();
    // Back at the root the walk ends, so text after the element is not taken in.
    n = n == root ? pugi::xml_node() : n.next_sibling();
  }
  return text;
}
}  // namespace

std::string XmlNode::name() const {
  return pugi::xml_node(node_).name();
}

std::string XmlNode::text() const {
  return InnerText(pugi::xml_node(node_));
}

std::optional<std::string> XmlNode::childText(std::string_view childName) const {
  const pugi::xml_node child = pugi::xml_node(node_).child(std::string(childName).c_str());
  // A child that is present but empty gives an empty string instead.
  if (!child) return std::nullopt;
  return InnerText(child);
}

std::optional<std::string> XmlNode::attribute(std::string_view attributeName) const {
  const pugi::xml_attribute a = pugi::xml_node(node_).attribute(std::string(attributeName).c_str());
  if (!a) return std::nullopt;
  return a.value();
}
