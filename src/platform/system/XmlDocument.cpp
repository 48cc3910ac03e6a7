/*
 * Parses XML text into a pugixml tree and selects elements from it by XPath. Load replaces the
 * tree, or leaves it empty and sets the error text. SelectNodes hands out nodes that point into
 * the tree, so another Load leaves earlier ones dangling.
 */
#include "platform/system/XmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>

#include "platform/runtime/Log.h"

namespace {
// "line L, column C (offset O)" for a byte offset into the text, all counted from 1 but O.
std::string Where(std::string_view text, ptrdiff_t offset) {
  const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, ptrdiff_t(text.size()));
  const auto line = 1 + std::count(text.begin(), end, '\n');
  const auto lineStart = std::find(std::make_reverse_iterator(end), text.rend(), '\n').base();
  return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1) +
         " (offset " + std::to_string(offset) + ")";
}
}  // namespace

XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
// Moving passes on the pointer, so the tree stays in place and nodes selected earlier remain
// valid.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

bool XmlDocument::Load(std::string_view text) {
  // The default options expand no external entities: a feed cannot reach local files.
  const pugi::xml_parse_result result = document_->load_buffer(text.data(), text.size());
  if (result) {
    error_.clear();
    return true;
  }
  document_->reset();
  error_ = std::string("XML error at ") + Where(text, result.offset) + ": " + result.description();
  return false;
}

std::vector<XmlNode> XmlDocument::SelectNodes(std::string_view path) const {
  pugi::xpath_node_set selected;
  try {
    selected = document_->select_nodes(std::string(path).c_str());
  } catch (const pugi::xpath_exception& e) {
    Debug::LogError("invalid XML path \"" + std::string(path) + "\": " + e.what());
    return {};
  }
  std::vector<XmlNode> nodes;
  // A matched attribute has no element node here and is dropped, as are text nodes.
  for (const pugi::xpath_node& s : selected)
    if (s.node().type() == pugi::node_element) nodes.push_back(XmlNode(s.node().internal_object()));
  return nodes;
}
