// The reader of answer lines and the questions built on it: the input is an
// answer file (the first byte: bit 0 set, typed at a terminal), read by the
// questions of the dialogue in turn (a number of each kind, a whole line, a
// letter, a numbered choice, y/n) until the answers run out or a stop ends
// them. No line read is longer than an answer may be, and nothing the run
// prints, on the console or on standard error, carries a control character
// of the input: its messages show every answer cut and made plain.

#include <cstddef>
#include <cstdint>
#include <string>

#include "dialogue/question.h"
#include "dialogue/texts.h"
#include "fuzz_support.h"
#include "platform/input.h"

namespace {

namespace texts = rectify::dialogue_texts;

// Each question once, in a turn the answers go through again and again.
void AskInTurn() {
  using namespace rectify;
  const NumberQuestion trays{"trays ? ", texts::kTrayCountName, TrayCountRange(2)};
  const NumberQuestion constant{"constant ? ", texts::kConstantName, ConvergenceConstantRange()};
  for (;;) {
    AskInteger(trays);
    AskReal(constant);
    if (ReadAnswerLine().size() > kLongestAnswerLine) __builtin_trap();
    ReadCharacter();
    ReadInteger();
    ReadReal(texts::kSteamFlowName);
    AskLetter({"method ? ", texts::kMethodName, texts::kMethodChoiceList, "again ? "}, "WNQF");
    AskNumberedChoice({"source ? ", texts::kSourceName, texts::kNumberedChoices}, 2);
    AskYesNo("save ? ", texts::kSaveName);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rectify;
  if (size == 0) return 0;
  SetInterfaceLanguage(1 + data[0] / 2 % 2);
  const fuzz::CapturedRun run =
      fuzz::RunCapturing(AskInTurn, std::string(reinterpret_cast<const char*>(data + 1), size - 1), data[0] % 2 == 1);
  // Every run ends in a stop: the end of the answers at the latest.
  if (run.status < 0) __builtin_trap();
  if (!fuzz::IsPlainText(run.console) || !fuzz::IsPlainText(run.error)) __builtin_trap();
  // One stop writes one message and its hint, each answer in it cut short.
  if (run.error.size() > 2048) __builtin_trap();
  return 0;
}
