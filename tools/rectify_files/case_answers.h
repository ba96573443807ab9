#pragma once
// A case data file as the answers that type its case (rectify-files
// answers): the dialogue of rectify in a folder without the case file, from
// the language question to the report question, one answer a line. The
// mixture comes from the method's parameter file beside the case file,
// which tells the component count and whether the heating question is
// asked (only with water in the mixture). The profile question is answered
// 1, the saving question n, the report question y; the convergence
// dialogue of the search, which depends on the run and not on the case, gets
// no answers.

#include <string>
#include <vector>

#include "case/case_data.h"
#include "equilibrium/mixture.h"

namespace rectify::files {

// The answers, each the shortest number that the keyboard entry turns into
// the stored value to the last bit: 6000 for a steam flow held as 6000 / 3600
// kg/s. language: 1 English, 2 Russian, the first answer.
std::vector<std::string> CaseAnswers(const CaseData& c, const Mixture& mixture, int language);

// rectify-files answers CASEFILE [--lang en|ru]: the answers on standard
// output; the exit status.
int AnswersCommand(const std::vector<std::string>& args);

}  // namespace rectify::files
