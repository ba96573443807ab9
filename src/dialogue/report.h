#pragma once
// The results report: heading, feed and draw table, stage table and the heat
// load of the dephlegmator, with CR LF line ends.

#include <iosfwd>

#include "case/case_data.h"
#include "column/tray_state.h"
#include "equilibrium/mixture.h"
#include "platform/console.h"
#include "simulation/tray_design.h"

namespace rectify {

// Writes the report of the case on the mixture and its solved column to out
// in the given encoding (code page 866 for Trayex.txt, the console's
// encoding otherwise). It prints and changes nothing. Trays as built are
// stated in a line of the heading.
void WriteReport(const Mixture& mixture, const CaseData& c, const TrayStateRecord& tray, std::ostream& out,
                 ConsoleEncoding encoding, const TrayDesign& trays = {});

}  // namespace rectify
