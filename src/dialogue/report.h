#pragma once
// The results report: heading, feed and draw table, stage table and the heat
// load of the dephlegmator, with CR LF line ends.

#include <iosfwd>

#include "platform/console.h"

namespace rectify {

// Writes the report of the solved column to out in the given encoding
// (code page 866 for Trayex.txt, the console's encoding otherwise).
void WriteReport(std::ostream& out, ConsoleEncoding encoding);

}  // namespace rectify
