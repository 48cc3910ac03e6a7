// XmlDocument.h — a parsed XML document with path selection, for downloaded feeds.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/XmlNode.h"

namespace pugi {
class xml_document;
}

class XmlDocument {
public:
  XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  ~XmlDocument();

  // Replaces the content. False if the text is not well-formed; error() then says what and
  // where, and the document is empty.
  bool Load(std::string_view text);
  const std::string& error() const { return error_; }

  // Elements reached by an XPath from the document, in document order: "games/game" is every
  // "game" directly inside the root "games". An invalid path selects nothing and logs an error.
  std::vector<XmlNode> SelectNodes(std::string_view path) const;

private:
  std::unique_ptr<pugi::xml_document> document_;
  std::string error_;
};
