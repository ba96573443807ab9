#pragma once
// A small writer of self-contained SVG: lines, polylines, circles, text and
// groups, with every attribute value and text escaped for XML. No script, no
// external style sheet, no font files: any browser shows the result as it is.

#include <string>
#include <string_view>
#include <vector>

namespace rectify::files {

struct Point {
  double x = 0, y = 0;
};

// How a shape is drawn: stroke colour and width, an optional dash pattern
// ("6 4") and fill ("none" for lines).
struct Stroke {
  std::string_view colour = "black";
  double width = 1;
  std::string_view dash;
  std::string_view fill = "none";
};

inline Stroke Solid(std::string_view colour, double width) { return {colour, width, {}, "none"}; }
inline Stroke Dashed(std::string_view colour, double width, std::string_view dash) {
  return {colour, width, dash, "none"};
}

enum class Anchor { Start, Middle, End };

// The font size, at most size, at which a line of bold text fits into
// width: its characters (code points) taken at 0.65 em each, a little more
// than the mean advance of the sans-serif faces the picture names, so that
// a long title (four components with their names) is made smaller rather
// than cut at the picture's edges.
double FittingBoldSize(std::string_view text, double size, double width);

class SvgWriter {
 public:
  SvgWriter(double width, double height, std::string_view title);

  void Rect(double x, double y, double width, double height, const Stroke& stroke);
  void Line(Point from, Point to, const Stroke& stroke);
  // One polyline; its title (a tooltip in browsers) names what it shows.
  void Polyline(const std::vector<Point>& points, const Stroke& stroke, std::string_view cls,
                std::string_view title);
  void Circle(Point centre, double radius, const Stroke& stroke);
  void Text(Point at, std::string_view text, double size, Anchor anchor = Anchor::Start,
            std::string_view colour = "black", bool bold = false);
  // Text turned a quarter anticlockwise about its anchor (an axis title).
  void VerticalText(Point at, std::string_view text, double size);
  void BeginGroup(std::string_view cls);
  void EndGroup();

  // The finished document.
  std::string Finish();

 private:
  std::string body_;
  int openGroups_ = 0;
};

// The text with &, <, >, " and ' written as XML references.
std::string XmlEscaped(std::string_view text);

// A coordinate with two decimals, "-0.00" written as "0.00".
std::string Coordinate(double v);

}  // namespace rectify::files
