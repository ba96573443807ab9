#pragma once
// The errors of the equilibrium and of its data: Power of a base it is not
// defined for and a bubble point not found (evaluations that cannot be
// made), a parameter file not found, and the two verdicts on a binary data
// file, which the reader of the case files shares.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/program_error.h"

namespace rectify {

// Power(a, b) of a negative base, or of one that is not a number. Its
// message is Russian whatever the language: "Ошибка в функции: Power".
class PowerDomainError : public EvaluationError {
 public:
  explicit PowerDomainError(long double base) : EvaluationError(ErrorKind::PowerDomain), base_(base) {}
  long double base() const { return base_; }
  std::string message(int language) const override;

 private:
  long double base_;
};

// The refinement of a bubble point at the pressure (Pa) met a temperature
// where the equilibrium is not a finite number, a flat slope, or its step
// limit: "The bubble point of a liquid on a tray is not found".
class BubblePointNotFoundError : public EvaluationError {
 public:
  explicit BubblePointNotFoundError(long double pressure)
      : EvaluationError(ErrorKind::BubblePointNotFound), pressure_(pressure) {}
  long double pressure() const { return pressure_; }
  std::string message(int language) const override;

 private:
  long double pressure_;
};

// The parameter file <directory>/<method name>.dat cannot be opened: "File
// <path> is not retrieved", with the hint where it is looked for and what
// makes it.
class ParameterFileNotFoundError : public ProgramError {
 public:
  ParameterFileNotFoundError(std::string_view directory, std::string_view methodName)
      : ProgramError(ErrorKind::ParameterFileNotFound), directory_(directory), methodName_(methodName) {}
  const std::string& directory() const { return directory_; }
  const std::string& methodName() const { return methodName_; }
  std::string path() const { return directory_ + "/" + methodName_ + ".dat"; }

  std::string message(int language) const override;
  std::string hint(int language) const override;

 private:
  std::string directory_;
  std::string methodName_;
};

// A data file that ends where its next record was to be read
// (ErrorKind::DataFileIncomplete: "Datafile <path> is not complete"), or
// one with a record that no mixture or case holds (DataFileIncorrect:
// "Datafile <path> is not correct"): the file and the record (from 0), the
// one to be read or the one that holds the value (of a block of records,
// its first). The hint names the command that shows the file; the reader of
// the case files names the record in a detail too (CaseRecordError).
class DataFileError : public ProgramError {
 public:
  DataFileError(ErrorKind kind, std::string_view path, std::size_t record)
      : ProgramError(kind), path_(path), record_(record) {}
  const std::string& path() const { return path_; }
  std::size_t record() const { return record_; }

  std::string message(int language) const override;
  std::string hint(int language) const override;

 private:
  std::string path_;
  std::size_t record_;
};

}  // namespace rectify
