/*
 * Parses a document by recursive descent with one cursor, at_, that moves forward alone. ParseXml
 * starts it through Document, which takes the root element between two runs of Misc; Element and
 * Content then call each other to build the tree by value. A broken rule throws ParseFailure from
 * wherever the cursor stands, and ParseXml turns it into a message and an empty result. All and
 * Child walk the finished tree and return pointers into it, so the tree must outlive them and stay
 * unchanged.
 */
#include "support/xml_check.h"

#include <cctype>
#include <cstdlib>

namespace rectify::testing {
namespace {

// Thrown by Fail and caught in ParseXml, so it does not leave this file. The offset is the cursor
// at the time of the failure, which can lie just past the wrong text.
struct ParseFailure {
  std::string what;
  std::size_t at;
};

// Bytes from 0x80 up are accepted undecoded, so a name in UTF-8 passes byte by byte. The unsigned
// parameter matters: isalpha is undefined for negative values.
bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c == ':' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || std::isdigit(c) || c == '-' || c == '.'; }

// UTF-8 of one code point.
std::string Utf8(unsigned long cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Two bytes, for example U+00E9: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give
    // 0xA9.
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// Keeps a reference to the document, which must outlive the parser. Between steps at_ stays at or
// below the size, as compare in Starts needs.
class Parser {
 public:
  explicit Parser(const std::string& doc) : d_(doc) {}

  XmlElement Document() {
    Misc();
    if (!Starts("<")) Fail("no root element");
    XmlElement root = Element();
    Misc();
    if (at_ != d_.size()) Fail("content after the root element");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw ParseFailure{what, at_}; }
  bool Starts(const char* s) const { return d_.compare(at_, std::char_traits<char>::length(s), s) == 0; }
  void Expect(const char* s) {
    if (!Starts(s)) Fail(std::string("expected \"") + s + "\"");
    at_ += std::char_traits<char>::length(s);
  }
  void Spaces() {
    while (at_ < d_.size() && (d_[at_] == ' ' || d_[at_] == '\t' || d_[at_] == '\n' || d_[at_] == '\r')) ++at_;
  }
  void Until(const char* end) {
    const std::size_t found = d_.find(end, at_);
    if (found == std::string::npos) Fail(std::string("no closing \"") + end + "\"");
    at_ = found + std::char_traits<char>::length(end);
  }
  // Comments, processing instructions and blanks around the root.
  void Misc() {
    for (;;) {
      Spaces();
      if (Starts("<?")) {
        Until("?>");
      } else if (Starts("<!--")) {
        Comment();
      } else {
        return;
      }
    }
  }
  void Comment() {
    // Steps over "<!--" first, so that its own dashes are not found. The next "--" must then begin
    // "-->": "<!-- a -- b -->" fails at the inner pair.
    at_ += 4;
    const std::size_t end = d_.find("--", at_);
    if (end == std::string::npos || d_.compare(end, 3, "-->") != 0) Fail("a comment holds \"--\" or is not closed");
    at_ = end + 3;
  }
  std::string Name() {
    if (at_ >= d_.size() || !IsNameStart(static_cast<unsigned char>(d_[at_]))) Fail("expected a name");
    const std::size_t start = at_;
    while (at_ < d_.size() && IsNameChar(static_cast<unsigned char>(d_[at_]))) ++at_;
    return d_.substr(start, at_ - start);
  }
  std::string Reference() {
    const std::size_t end = d_.find(';', at_);
    // The bound keeps a stray '&' from running on to some distant ';'. The longest code point,
    // "&#x10FFFF;", has its ';' 9 bytes on.
    if (end == std::string::npos || end - at_ > 12) Fail("an '&' that starts no reference");
    const std::string ref = d_.substr(at_ + 1, end - at_ - 1);
    at_ = end + 1;
    if (ref == "amp") return "&";
    if (ref == "lt") return "<";
    if (ref == "gt") return ">";
    if (ref == "quot") return "\"";
    if (ref == "apos") return "'";
    if (ref.size() > 1 && ref[0] == '#') {
      const bool hex = ref[1] == 'x';
      char* stop = nullptr;
      const std::string digits = ref.substr(hex ? 2 : 1);
      const unsigned long cp = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
      // A rest after the number, as in "&#65x;", leaves stop short of the end. An overflow gives
      // ULONG_MAX, which the upper limit rejects.
      if (!digits.empty() && *stop == '\0' && cp > 0 && cp <= 0x10FFFF) return Utf8(cp);
    }
    Fail("unknown reference &" + ref + ";");
  }
  std::string AttributeValue() {
    if (at_ >= d_.size() || (d_[at_] != '"' && d_[at_] != '\'')) Fail("an attribute value without quotes");
    const char quote = d_[at_++];
    std::string value;
    while (at_ < d_.size() && d_[at_] != quote) {
      if (d_[at_] == '<') Fail("'<' in an attribute value");
      if (d_[at_] == '&') {
        value += Reference();
      } else {
        value += d_[at_++];
      }
    }
    if (at_ >= d_.size()) Fail("an attribute value is not closed");
    ++at_;
    return value;
  }
  XmlElement Element() {
    Expect("<");
    XmlElement e;
    e.name = Name();
    for (;;) {
      const std::size_t before = at_;
      Spaces();
      if (Starts("/>")) {
        at_ += 2;
        return e;
      }
      if (Starts(">")) {
        ++at_;
        break;
      }
      // An attribute needs a blank before it, but "/>" and ">" do not, so this test comes after
      // theirs.
      if (at_ == before) Fail("attributes must be separated by blanks");
      const std::string name = Name();
      Spaces();
      Expect("=");
      Spaces();
      // The value is parsed before emplace runs; emplace reports false when the name is already
      // there.
      if (!e.attributes.emplace(name, AttributeValue()).second) Fail("attribute " + name + " given twice");
    }
    Content(e);
    Expect("</");
    if (Name() != e.name) Fail("the end tag does not match <" + e.name + ">");
    Spaces();
    Expect(">");
    return e;
  }
  void Content(XmlElement& e) {
    for (;;) {
      if (at_ >= d_.size()) Fail("<" + e.name + "> is not closed");
      if (Starts("</")) return;
      if (Starts("<!--")) {
        Comment();
      } else if (Starts("<![CDATA[")) {
        // 9 is the length of "<![CDATA[", and Until stops past "]]>". For "<![CDATA[ab]]>" at 0,
        // start is 9 and at_ becomes 14, so 14 - 3 - 9 = 2 bytes are taken.
        const std::size_t start = at_ + 9;
        Until("]]>");
        e.text += d_.substr(start, at_ - 3 - start);
      } else if (Starts("<?")) {
        // The bare "<" is tested after the longer openings, which it would otherwise swallow.
        Until("?>");
      } else if (Starts("<")) {
        e.children.push_back(Element());
      } else if (d_[at_] == '&') {
        e.text += Reference();
      } else {
        if (Starts("]]>")) Fail("\"]]>\" in text");
        e.text += d_[at_++];
      }
    }
  }

  const std::string& d_;
  std::size_t at_ = 0;
};

void Collect(const XmlElement& e, const std::string& name, std::vector<const XmlElement*>& out) {
  if (e.name == name) out.push_back(&e);
  for (const XmlElement& c : e.children) Collect(c, name, out);
}

}  // namespace

std::vector<const XmlElement*> XmlElement::All(const std::string& elementName) const {
  std::vector<const XmlElement*> out;
  Collect(*this, elementName, out);
  return out;
}

const XmlElement* XmlElement::Child(const std::string& elementName) const {
  for (const XmlElement& c : children) {
    if (c.name == elementName) return &c;
  }
  return nullptr;
}

std::optional<XmlElement> ParseXml(const std::string& document, std::string& problem) {
  try {
    return Parser(document).Document();
  } catch (const ParseFailure& failure) {
    problem = failure.what + " at byte " + std::to_string(failure.at);
    return std::nullopt;
  }
}

}  // namespace rectify::testing
