#pragma once
// The program's main line: one straight pass from start-up to the report.

#include <cstdint>
#include <string>

#include "dialogue/command_line.h"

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
void PrepareTypedCase(long double flowScale);  // initial profile and the saving question
void PrepareSolvers();         // tray efficiency, progress counter, titles
void RunGlobalPhase();         // the globally converging method
void ShowNewtonTitles();       // titles and header of the residual table
void RunNewtonPhase();         // the Newton method; its failures stop the run
void WarnIfUnphysical();       // one warning line on standard error, if needed
bool WriteResults();           // report question and report; true: to Trayex.txt
void FinishRun(bool reportInFile);  // report file message, "Press <Enter>"

// The case file of a method, units and heating answer:
// workDir + "/" + method + ('M' mass, 'L' molar) + "r" + heating + ".dat".
std::string CaseFileNameOf(const std::string& workDir, char method, std::uint8_t units, char heatingMode);

// The items "L(j) = v", "V(j) = v", "x<i>(j) = v", "y<i>(j) = v" of the tray
// state, stages 0 .. T + 1, whose flow is negative or whose fraction lies
// outside 0 .. 1, joined by "; "; empty for a physical column.
std::string UnphysicalColumnItems();

}  // namespace rectify
