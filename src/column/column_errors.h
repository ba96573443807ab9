#pragma once
// The errors of the column itself: a cube whose vapour carries no more heat
// than its liquid (no boil-up can be had from it), and a column with nothing
// to scale its heats or its flows by (no heating steam, no feed).

#include <string>

#include "platform/program_error.h"

namespace rectify {

// ErrorKind::NoLatentHeat, ZeroHeatScale or ZeroFlowScale, each with its
// message (with its line break) and the hint of what to change.
class ColumnError : public ProgramError {
 public:
  explicit ColumnError(ErrorKind kind) : ProgramError(kind) {}

  std::string message(int language) const override;
  std::string hint(int language) const override;
};

}  // namespace rectify
