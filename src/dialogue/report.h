#pragma once
// The results report: heading, feed and draw table, stage table and the heat
// load of the dephlegmator, with CR LF line ends.

#include <iosfwd>

#include "column/tray_state.h"
#include "case/case_data.h"
#include "platform/console.h"

namespace rectify {

// Writes the report of the case and its solved column to out in the given
// encoding (code page 866 for Trayex.txt, the console's encoding otherwise).
// It prints and changes nothing.
void WriteReport(const CaseRecord& c, const TrayStateRecord& tray, std::ostream& out, ConsoleEncoding encoding);

}  // namespace rectify
