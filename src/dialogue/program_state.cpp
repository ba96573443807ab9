/*
 * Calls the reset of each module that keeps process-wide state, then sets interface language 0,
 * which a run otherwise takes from the first answer.
 */
#include "dialogue/program_state.h"

#include "column/tray_state.h"
#include "case/case_data.h"
#include "equilibrium/equilibrium_data.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/text.h"
#include "properties/property_database.h"

namespace rectify {

void ResetProgramState() {
  ResetCaseData();
  ResetTrayState();
  ResetPropertyDatabase();
  ResetEquilibrium();
  ResetInput();
  ResetConsole();
  SetInterfaceLanguage(0);
}

}  // namespace rectify
