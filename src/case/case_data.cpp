/*
 * Holds the single shared case record; a reset assigns a default-built one.
 */
#include "case/case_data.h"

namespace rectify {

CaseRecord CaseData;

void ResetCaseData() { CaseData = CaseRecord{}; }

}  // namespace rectify
