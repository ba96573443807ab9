/*
 * Reads the end streams of a solved column out of its tray state: the top stage gives the
 * distillate side, stage 0 the bottoms.
 */
#include "column/column_products.h"

#include "properties/spirit_strength.h"

namespace rectify {

ColumnProducts ColumnProductsOf(const ColumnInputs& c, const TrayStateRecord& s, const ComponentProperties& components) {
  const int n = components.ComponentCount;
  const int top = c.TrayCount + 1;
  ColumnProducts p;
  p.reflux = s.LiquidFlow[top];
  p.distillate = c.DrawFlow[top];
  p.bottoms = s.LiquidFlow[0];
  p.load = s.DephlegmatorLoad;
  for (int i = 1; i <= n; ++i) {
    p.topFraction[i] = s.LiquidFraction[i][top];
    p.bottomFraction[i] = s.LiquidFraction[i][0];
    // Starts at the cube, so the live steam entering there counts towards what a recovery is
    // measured against.
    for (int j = 0; j <= top; ++j) {
      p.entering[i] += c.FeedFlow[j] * c.FeedComposition[i][j] + c.VapourFeed[j] * c.VapourFeedComposition[i][j];
    }
  }
  const SpiritStrength spirit(components, c.Units);
  if (spirit.Applies()) {
    p.topStrength = spirit.PercentByVolume(p.topFraction);
    p.bottomStrength = spirit.PercentByVolume(p.bottomFraction);
  }
  return p;
}

}  // namespace rectify
