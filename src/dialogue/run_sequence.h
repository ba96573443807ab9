#pragma once
// The program's main line: one straight pass from start-up to the report.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/command_line.h"
#include "solvers/solver_types.h"

namespace rectify {

// Runs the whole dialogue and computation; returns normally only after the
// final "Press <Enter>" (status 0). Every other end is a StopRequest.
void RunProgram(const RunOptions& options = {});

// The steps of the run, in the order RunProgram takes them.
void StartUp();                // clear screen, contact line, language, built-in data
void AskMethod();              // Method and MethodName; a wrong letter is asked again
void LoadParameterFile();      // the mixture and the parameters of the method
void AskUnits();               // Units (1 or 2) and the two unit texts of the prompts
void AskHeating();             // HeatingMode; asked only when the case has water
void ChooseCaseSource();       // WorkDir, CaseFileName, InputSource, CaseStored
long double EnterOrLoadCase();  // keyboard entry (its flow scale), or the case file (0)
void UseMolarBasis();          // enthalpy tables per kmol in molar units
void ComputeSteamHeat();       // SteamEnthalpy, SteamHeat, CondensateHeat
// Initial profile and the saving question; with otherProfile, the profile of
// the other answer to the profile question too (the damped solver restarts there).
void PrepareTypedCase(long double flowScale, Vector* otherProfile = nullptr);
void PrepareSolvers();         // tray efficiency, progress counter, titles
void RunGlobalPhase();         // the globally converging method
void ShowNewtonTitles();       // titles and header of the residual table
void RunNewtonPhase();         // the Newton method; its failures stop the run
// --solver=newton instead of the last three: the damped Newton method in the
// two phases, from the case's start and, where it stalls, from the other
// profiles; when every attempt stalls the run stops with its message.
void RunDampedSolver(const Vector& otherProfile);
void WarnIfUnphysical();       // one warning line on standard error, if needed
bool WriteResults();           // report question and report; true: to Trayex.txt
void FinishRun(bool reportInFile);  // report file message, "Press <Enter>"

// The attempts of the damped solver over its starts (0 the case's own, then
// the other profiles): each start plainly, then each with the hybrid step.
struct DampedAttempt {
  int start;
  bool hybrid;
};
std::vector<DampedAttempt> DampedAttemptOrder(int starts);

// The case file of a method, units and heating answer:
// workDir + "/" + method + ('M' mass, 'L' molar) + "r" + heating + ".dat".
std::string CaseFileNameOf(const std::string& workDir, char method, std::uint8_t units, char heatingMode);

// The items "L(j) = v", "V(j) = v", "x<i>(j) = v", "y<i>(j) = v" of the tray
// state, stages 0 .. T + 1, whose flow is negative or whose fraction lies
// outside 0 .. 1, joined by "; "; empty for a physical column.
std::string UnphysicalColumnItems();

}  // namespace rectify
