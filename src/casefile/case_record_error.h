#pragma once
// A case file that is not correct, and the record that makes it so: a value
// no typed case can hold, a units byte or heating answer other than the
// file's name says, streams that contradict the case, or bytes after the
// last record of the case. Its message
// and hint are those of every data file (DataFileError); the detail names
// the record, its field and its value.

#include <cstddef>
#include <string>
#include <string_view>

#include "equilibrium/equilibrium_errors.h"

namespace rectify {

class CaseRecordError : public DataFileError {
 public:
  enum class Reason {
    Inadmissible,          // the record's value lies outside what a case holds
    NotOfName,             // the units or the heating answer differ from the file's name
    VapourFeedNotSteam,    // the cube's vapour feed is not the live steam's flow
    VapourFeedNotOfSteam,  // vapour or its heat fed where no live steam goes (a tray, dead steam)
    FlowWithoutFractions,  // a stream with a flow whose fractions sum to 0
    BytesAfterCase,        // the file goes on after the case
  };

  // Record `record` (from 0) holds `value` (as the detail shows it) in `field`.
  CaseRecordError(std::string_view path, Reason reason, std::size_t record, std::string_view field,
                  std::string_view value);
  // `extraBytes` bytes follow the last record of the case, `record`.
  CaseRecordError(std::string_view path, std::size_t record, std::size_t extraBytes);

  Reason reason() const { return reason_; }
  const std::string& field() const { return field_; }
  const std::string& value() const { return value_; }
  std::size_t extraBytes() const { return extraBytes_; }

  std::string detail(int language) const override;

 private:
  Reason reason_;
  std::string field_;
  std::string value_;
  std::size_t extraBytes_ = 0;
};

}  // namespace rectify
