#pragma once
// A strict reader of the XML subset that documents such as SVG use, for the
// tests: one root element, elements with attributes in quotes, text, the five
// predefined entities and character references, comments and processing
// instructions (the XML declaration). No DTD. Anything else, an end tag that
// does not match, an attribute given twice, a '<' or '&' out of place, is a
// well-formedness error.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rectify::testing {

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;  // with references resolved
  std::vector<XmlElement> children;
  std::string text;  // the character data directly inside, references resolved

  // Every element of that name in the tree below (this one included), in
  // document order.
  std::vector<const XmlElement*> All(const std::string& elementName) const;
  // The first child of that name, or nullptr.
  const XmlElement* Child(const std::string& elementName) const;
};

// The root element, or nothing with the reason and byte offset in problem.
std::optional<XmlElement> ParseXml(const std::string& document, std::string& problem);

}  // namespace rectify::testing
