#include "properties/interpolation.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "dialogue/case_data.h"
#include "platform/stop.h"
#include "properties/texts.h"

namespace rectify {

namespace {

using case_units::kKelvinAtZeroCelsius;
using case_units::kPascalPerMmHg;

std::string DetailNumber(const char* format, long double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

// "[stage j: ]<quantity>[ of <component>] needed at <argument>, table ends at <end>".
std::string RangeDetail(std::string_view componentName, std::string_view propertyName, long double argument) {
  namespace texts = properties_texts;
  const bool steam = propertyName == "enthalp_c" || propertyName == "enthalp_s";
  std::string detail;
  if (EvaluatedStage::Current() != kNoStage) {
    detail += Pick(texts::kDetailStage);
    detail += std::to_string(EvaluatedStage::Current()) + ": ";
  }
  std::string_view quantity = propertyName;
  for (const auto& q : texts::kQuantityNames) {
    if (q.property == propertyName) quantity = Pick(q.name);
  }
  detail += quantity;
  if (!steam) {
    detail += Pick(texts::kDetailOf);
    detail += componentName;
  }
  const std::string_view unit = Pick(steam ? texts::kDetailSteamPressure : texts::kDetailCelsius);
  const bool below = argument < Lookup.TableX[Lookup.TableFirst];
  detail += Pick(texts::kDetailNeededAt);
  detail += DetailNumber("%.1Lf", argument);
  detail += unit;
  detail += Pick(below ? texts::kDetailTableStarts : texts::kDetailTableEnds);
  detail += DetailNumber("%.6Lg", below ? Lookup.TableX[Lookup.TableFirst] : Lookup.TableX[Lookup.TableLast]);
  detail += unit;
  return detail;
}

bool HasVapourPressureTable(std::string_view name) {
  return name == Database.DbComponentNameEn[1].view() || name == Database.DbComponentNameEn[2].view() ||
         name == Database.DbComponentNameRu[1].view() || name == Database.DbComponentNameRu[2].view();
}

// The argument range of a component's table, looked up into buffers of its
// own so that the shared ones keep what they hold.
TemperatureSpan TableSpan(std::string_view componentName, std::string_view propertyName) {
  LookupBuffers own;
  long double a = 0, b = 0, c = 0, m = 0;
  LookupProperty(componentName, propertyName, own.TableX, own.TableY, own.TableFirst, own.TableLast, own.RecordBuffer,
                 a, b, c, m);
  return {own.TableX[own.TableFirst], own.TableX[own.TableLast]};
}

}  // namespace

long double InterpolateProperty(std::string_view componentName, std::string_view propertyName,
                                long double argument) {
  long double a = 0, b = 0, c = 0, m = 0;  // written only by "all"
  LookupProperty(componentName, propertyName, Lookup.TableX, Lookup.TableY, Lookup.TableFirst, Lookup.TableLast,
                 Lookup.RecordBuffer, a, b, c, m);
  if (!(argument >= Lookup.TableX[Lookup.TableFirst] && argument <= Lookup.TableX[Lookup.TableLast])) {
    FailEvaluation(Pick(properties_texts::kOutOfTable), RangeDetail(componentName, propertyName, argument));
  }
  return Interpolate(CaseData.Language, Lookup.TableFirst, Lookup.TableLast, Lookup.TableX, Lookup.TableY, argument);
}

long double Interpolate(std::uint8_t language, std::uint16_t first, std::uint16_t last, const LookupTable& x,
                        const LookupTable& y, long double argument) {
  // Both ends belong to the range. Written so that a NaN argument counts as
  // outside the table too, instead of silently yielding y[first].
  if (!(argument >= x[first] && argument <= x[last])) FailEvaluation(Pick(properties_texts::kOutOfTable, language));
  // Linear search from the start of the table: the first k with x[k] >= argument.
  int k = first;
  while (x[k] < argument) ++k;
  if (k == first) return y[first];
  const long double a = x[k - 1];
  const long double b = x[k];
  const long double s = (argument - a) / (b - a);
  return (1.0L - s) * y[k - 1] + s * y[k];
}

void GroupSums(const ComponentRecord& record, long double& r, long double& q) {
  // r = sum nu_j R_j, q = sum nu_j Q_j, in group order.
  r = 0.0L;
  q = 0.0L;
  const int count = record.GroupCount <= kMaxGroups ? record.GroupCount : kMaxGroups;
  for (int j = 1; j <= count; ++j) {
    const long double nu = record.GroupMultiplicity[j];
    r = r + nu * record.GroupR[j];
    q = q + nu * record.GroupQ[j];
  }
}

long double MolarVolume(int i, long double t) {
  const long double density = InterpolateProperty(CaseData.ComponentName[i], "density", t);
  return CaseData.MolarMass[i] / density;  // m3/kmol from kg/kmol and kg/m3
}

TemperatureSpan DensitySpan(int i) { return TableSpan(CaseData.ComponentName[i], "density"); }

TemperatureSpan VapourPressureSpan(int i) {
  if (HasVapourPressureTable(CaseData.ComponentName[i].view())) return TableSpan(CaseData.ComponentName[i], "vap_press");
  const long double unbounded = std::numeric_limits<long double>::infinity();
  return {-unbounded, unbounded};
}

long double VapourPressure(int i, long double theta) {
  const std::string_view name = CaseData.ComponentName[i].view();
  // Only slots 1 and 2 carry vapour-pressure tables; the others use Antoine.
  if (HasVapourPressureTable(name)) {
    const long double p = InterpolateProperty(name, "vap_press", case_units::CelsiusOf(theta));  // mm Hg
    return p * kPascalPerMmHg;
  }
  // ln p[mm Hg] = A - B / (T + C), T in kelvin.
  const long double temperature = kKelvinAtZeroCelsius * theta;
  return kPascalPerMmHg * expl(CaseData.AntoineA[i] - CaseData.AntoineB[i] / (temperature + CaseData.AntoineC[i]));
}

}  // namespace rectify
