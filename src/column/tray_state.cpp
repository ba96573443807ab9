#include "column/tray_state.h"

namespace rectify {

TrayStateRecord TrayState;

void ResetTrayState() { TrayState = TrayStateRecord{}; }

}  // namespace rectify
