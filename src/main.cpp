// rectify: the program is dialogue/program_main.h.

#include <string_view>
#include <vector>

#include "dialogue/program_main.h"

// Passes on the arguments after the program name as views into argv, which outlives the call; the
// result becomes the exit status.
int main(int argc, char** argv) {
  return rectify::ProgramMain(std::vector<std::string_view>(argv + 1, argv + argc),
                              {RECTIFY_VERSION, RECTIFY_DOC_FROM_BIN});
}
