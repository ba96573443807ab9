/*
 * Builds an SVG document as one growing string. The constructor writes the opening tag, title and
 * background, each drawing call appends an element, and Finish returns the text with the closing
 * tag. SVG paints in document order, so the order of calls decides what covers what. Attribute
 * values pass through Attr, which escapes them; numbers are first given two decimals by
 * Coordinate.
 */
#include "svg_writer.h"

#include <algorithm>
#include <cstdio>

namespace rectify::files {
namespace {

std::string Attr(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + XmlEscaped(value) + "\"";
}

std::string Attr(std::string_view name, double value) { return Attr(name, Coordinate(value)); }

std::string StrokeAttrs(const Stroke& s) {
  std::string a = Attr("stroke", s.colour) + Attr("stroke-width", s.width) + Attr("fill", s.fill);
  if (!s.dash.empty()) a += Attr("stroke-dasharray", s.dash);
  return a;
}

std::string_view AnchorName(Anchor anchor) {
  switch (anchor) {
    case Anchor::Middle:
      return "middle";
    case Anchor::End:
      return "end";
    case Anchor::Start:
      break;
  }
  return "start";
}

}  // namespace

// One pass over the bytes, so the ampersand of a reference just written is not escaped again.
// UTF-8 sequences go through unchanged, as none of their bytes equals one of the five characters.
std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Coordinate(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  const std::string s = buffer;
  // A tiny negative such as -0.004 is printed as "-0.00"; the sign is dropped here.
  return s == "-0.00" ? "0.00" : s;
}

SvgWriter::SvgWriter(double width, double height, std::string_view title) {
  body_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"" +
          Attr("width", width) + Attr("height", height) + " viewBox=\"0 0 " + Coordinate(width) + " " +
          Coordinate(height) + "\"" + Attr("font-family", "DejaVu Sans, Arial, Helvetica, sans-serif") + ">\n";
  body_ += "<title>" + XmlEscaped(title) + "</title>\n";
  // Drawn first so that the white background lies behind everything added later.
  Rect(0, 0, width, height, {"none", 0, {}, "white"});
}

void SvgWriter::Rect(double x, double y, double width, double height, const Stroke& stroke) {
  body_ += "<rect" + Attr("x", x) + Attr("y", y) + Attr("width", width) + Attr("height", height) +
           StrokeAttrs(stroke) + "/>\n";
}

void SvgWriter::Line(Point from, Point to, const Stroke& stroke) {
  body_ += "<line" + Attr("x1", from.x) + Attr("y1", from.y) + Attr("x2", to.x) + Attr("y2", to.y) +
           StrokeAttrs(stroke) + "/>\n";
}

void SvgWriter::Polyline(const std::vector<Point>& points, const Stroke& stroke, std::string_view cls,
                         std::string_view title) {
  std::string list;
  for (const Point& p : points) {
    if (!list.empty()) list += ' ';
    list += Coordinate(p.x) + "," + Coordinate(p.y);
  }
  body_ += "<polyline" + Attr("class", cls) + Attr("points", list) + StrokeAttrs(stroke) +
           " stroke-linejoin=\"round\"><title>" + XmlEscaped(title) + "</title></polyline>\n";
}

void SvgWriter::Circle(Point centre, double radius, const Stroke& stroke) {
  body_ += "<circle" + Attr("cx", centre.x) + Attr("cy", centre.y) + Attr("r", radius) + StrokeAttrs(stroke) + "/>\n";
}

double FittingBoldSize(std::string_view text, double size, double width) {
  constexpr double kBoldAdvance = 0.65;  // em per character
  std::size_t characters = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
  // once.
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (characters == 0) return size;
  // 100 characters in a width of 960 give 960 / 65 = 14.77, which replaces a size of 15; 80
  // characters would allow 18.46, so 15 stays.
  return std::min(size, width / (kBoldAdvance * static_cast<double>(characters)));
}

void SvgWriter::Text(Point at, std::string_view text, double size, Anchor anchor, std::string_view colour, bool bold) {
  body_ += "<text" + Attr("x", at.x) + Attr("y", at.y) + Attr("font-size", size) + Attr("text-anchor", AnchorName(anchor)) +
           Attr("fill", colour) + (bold ? " font-weight=\"bold\"" : "") + ">" + XmlEscaped(text) + "</text>\n";
}

void SvgWriter::VerticalText(Point at, std::string_view text, double size) {
  // The rotation is about the text's own point; without that centre it would turn about the
  // picture's origin and land elsewhere.
  body_ += "<text" + Attr("x", at.x) + Attr("y", at.y) + Attr("font-size", size) + " text-anchor=\"middle\"" +
           " transform=\"rotate(-90 " + Coordinate(at.x) + " " + Coordinate(at.y) + ")\">" + XmlEscaped(text) +
           "</text>\n";
}

void SvgWriter::BeginGroup(std::string_view cls) {
  body_ += "<g" + Attr("class", cls) + ">\n";
  ++openGroups_;
}

void SvgWriter::EndGroup() {
  // An end without an open group writes nothing, which keeps the tags balanced.
  if (openGroups_ == 0) return;
  body_ += "</g>\n";
  --openGroups_;
}

std::string SvgWriter::Finish() {
  while (openGroups_ > 0) EndGroup();
  // The closing tag goes into the returned copy only, so a second call gives the same document.
  return body_ + "</svg>\n";
}

}  // namespace rectify::files
