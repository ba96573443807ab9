#pragma once
// Numbers from the property tables: linear interpolation with a hard range
// stop, group sums, molar volumes and vapour pressures.
// Scaled temperature: theta = T / 273.15 with T in kelvin; t = (theta - 1) * 273.15 degC.

#include <cstdint>
#include <string_view>

#include "properties/component_properties.h"
#include "properties/component_record.h"
#include "properties/property_database.h"

namespace rectify {

// Piecewise-linear interpolation in x[first..last] (ascending), the tables
// indexed from 0. An argument outside [x[first], x[last]] is a failure of
// the evaluation (an OutsideTableError of no named table). The bracket
// is [x[k - 1], x[k]] with k the first index from `first` on where
// x[k] >= argument, found by bisection.
long double Interpolate(std::uint16_t first, std::uint16_t last, const long double* x, const long double* y,
                        long double argument);

// The same, with the search started from `bracket`, the k of an earlier call
// on the same table (any value will do); it receives the k of this call. The
// bracket and the result do not depend on the start.
long double InterpolateFrom(std::uint16_t first, std::uint16_t last, const long double* x, const long double* y,
                            long double argument, std::uint16_t& bracket);

// The same in lookup buffers (or any table of their size).
inline long double Interpolate(std::uint16_t first, std::uint16_t last, const LookupTable& x, const LookupTable& y,
                               long double argument) {
  return Interpolate(first, last, x.begin(), y.begin(), argument);
}

// The tables of a case component that the equilibrium and the stages read.
enum class ComponentTable { Density, VapourPressure, LiquidEnthalpy, VapourEnthalpy };

// Reads the tables of the case components in place. Each search for a
// bracket starts where the last interpolation in the same table found its
// bracket, since successive temperatures lie close; the bracket and the
// result do not depend on the start. One reader per caller that evaluates:
// the brackets are its own.
class ComponentTableReader {
 public:
  // The components are read where the caller keeps them.
  explicit ComponentTableReader(const ComponentProperties& components) : components_(components) {}
  ComponentTableReader(ComponentProperties&&) = delete;

  // Table `table` of case component i interpolated at argument: the same
  // number as the lookup by name and the interpolation of its copy. An
  // argument outside the table is an OutsideTableError that names the
  // property, the component and the table's ends.
  long double Interpolate(int i, ComponentTable table, long double argument);

  // Molar volume (m3/kmol) of case component i at t degC: MolarMass / density.
  long double MolarVolume(int i, long double t);

  // Saturated vapour pressure (Pa) of case component i at scaled temperature
  // theta: from the table of slots 1 and 2, from the Antoine constants otherwise.
  long double VapourPressure(int i, long double theta);

 private:
  const ComponentProperties& components_;
  // The bracket of the last interpolation in each of the component's four
  // tables, by ComponentTable.
  ComponentArray<std::uint16_t[4]> brackets_{};
};

// A tabulated property (any but "all") of the component or of "steam",
// looked up into buffers of its own and interpolated there at argument. An
// argument outside the table is an OutsideTableError that names the
// property, the component (as it was given) and the table's ends.
long double InterpolateProperty(const PropertyDatabase& db, std::string_view componentName,
                                std::string_view propertyName, long double argument);

// r = sum of nu_j R_j, q = sum of nu_j Q_j over the groups of the record.
void GroupSums(const ComponentRecord& record, long double& r, long double& q);

// The temperatures (degC, both ends included) that a table of case component
// i covers: its grid, shared by the density and enthalpy tables, and its
// vapour-pressure table, unbounded for a component whose vapour pressure
// comes from the Antoine equation.
struct TemperatureSpan {
  long double low;
  long double high;
};
TemperatureSpan GridSpan(const ComponentProperties& components, int i);
TemperatureSpan VapourPressureTableSpan(const ComponentProperties& components, int i);

}  // namespace rectify
