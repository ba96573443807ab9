#pragma once
// The results as a table for spreadsheets and scripts: Trayex.csv, written
// beside the report file Trayex.txt. UTF-8, RFC 4180 fields, CR LF line
// ends. A preamble of "# key = value" lines holds the case and the summary
// of the products; then one header row and one row per stage 0 .. T + 1.
// Every number carries 10 significant digits (%.10g).

#include <string>
#include <string_view>

#include "case/case_spec.h"
#include "column/tray_state.h"
#include "equilibrium/mixture.h"
#include "solvers/solver_types.h"

namespace rectify {

inline constexpr std::string_view kResultsTableFileName = "Trayex.csv";

// What the table is made of: the mixture, the case, the tray state of the
// solved column and its scaled residuals.
struct ResultsOfRun {
  const Mixture& mixture;
  const CaseSpec& spec;
  const TrayStateRecord& trays;
  const Vector& residuals;
};

// The table of the solved column.
std::string ResultsTable(const ResultsOfRun& run);

// Keeps the previous file as its backup, then writes the table to path. The
// backup is Trayex.csv.bak: ".bak" is added to the whole name, since the
// rule of the report and the case file (everything from the first dot
// replaced) would give Trayex.bak, the report's backup. A file that cannot
// be created or written stops the run as the report does (status 102 or 101).
void WriteResultsTableFile(const std::string& path, const std::string& table);

// A number as the table writes it: %.10g, and "inf", "-inf" or "nan" for a
// value that is not finite.
std::string TableNumber(long double v);

// One RFC 4180 field: quoted (with inner quotes doubled) when it holds a
// comma, a quote, a CR or an LF.
std::string CsvField(std::string_view text);

}  // namespace rectify
