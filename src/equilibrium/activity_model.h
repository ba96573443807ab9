#pragma once
// An activity model of the liquid as the program registers it: its letter,
// its name (that of its parameter file too), the reader of the parameters
// its file holds, what it computes once for a liquid and its activity
// coefficients, whether it reads the density tables, and the targets of
// the global search on a column under it. A mixture carries the entry of
// its model, and the equilibrium calls the model through it; the built-in
// models and the registry that may take further ones are in
// activity_model_registry.h.

#include <string_view>

#include "case/case_data.h"
#include "platform/indexed_array.h"

namespace rectify {

struct Mixture;
struct EquilibriumWork;
class ComponentTableReader;
class ParameterRecords;

// The mean square of the scaled residuals at which the global search of a
// typed case stops, by its units and by the size of its column: fewer than
// 10 trays, or 10 and more.
struct GlobalTolerances {
  long double massFewTrays = 0;
  long double massManyTrays = 0;
  long double molarFewTrays = 0;
  long double molarManyTrays = 0;
};

struct ActivityModelEntry {
  ActivityModel method = ActivityModel::Wilson;  // its letter
  // "Wilson": the name the report and the results files give the method,
  // and of its parameter file, <name>.dat. Characters of static storage.
  std::string_view name;
  // Reads the model's parameters from the records that follow the
  // selection of its parameter file, into the mixture, whose components are
  // set; a record that is not there or holds nothing a model reads fails as
  // the records say (DataFileError).
  void (*readParameters)(ParameterRecords& records, Mixture& mixture) = nullptr;
  // What the model computes once for the liquid work.MolarLiquid before its
  // bubble point (the parts that do not depend on the temperature); none
  // when it has nothing to compute.
  void (*prepareLiquid)(const Mixture& mixture, EquilibriumWork& work) = nullptr;
  // gamma(1 .. N) of the liquid x at the scaled temperature theta into
  // work.ActivityCoeff, with what prepareLiquid left in the work for x.
  void (*coefficients)(const Mixture& mixture, ComponentTableReader& tables, EquilibriumWork& work, long double theta,
                       const ComponentArray<long double>& x) = nullptr;
  // The coefficients read the molar volumes, and so the density tables:
  // the bubble points keep to those tables too.
  bool usesMolarVolumes = false;
  GlobalTolerances globalTolerances;
};

}  // namespace rectify
