/*
 * Holds the shared tray state; forgetting bubble points only clears their Valid flags, leaving
 * fractions and flows.
 */
#include "column/tray_state.h"

namespace rectify {

TrayStateRecord TrayState;

void ResetTrayState() { TrayState = TrayStateRecord{}; }

void ForgetBubblePoints() {
  for (StageBubblePointMemo& memo : TrayState.BubblePoints) {
    for (BubblePointMemoEntry& entry : memo.Entries) entry.Valid = false;
    memo.Next = 0;
  }
}

}  // namespace rectify
