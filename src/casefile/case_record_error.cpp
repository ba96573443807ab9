/*
 * Builds the detail text of an incorrect case file: the constructors store a reason with either a
 * field and value or a byte count, and detail() fills the pattern that belongs to that reason.
 */
#include "casefile/case_record_error.h"

#include "casefile/texts.h"
#include "platform/text.h"

namespace rectify {

namespace texts = casefile_texts;

namespace {

const Text& PatternOf(CaseRecordError::Reason reason) {
  using Reason = CaseRecordError::Reason;
  switch (reason) {
    case Reason::NotOfName: return texts::kCaseRecordNotOfName;
    case Reason::VapourFeedNotSteam: return texts::kCaseVapourFeedNotSteam;
    case Reason::VapourFeedNotOfSteam: return texts::kCaseNoVapourFeed;
    case Reason::FlowWithoutFractions: return texts::kCaseFlowWithoutFractions;
    // Inadmissible ends here and gets the plain pattern of record, field and value.
    default: break;
  }
  return texts::kCaseRecordDetail;
}

}  // namespace

CaseRecordError::CaseRecordError(std::string_view path, Reason reason, std::size_t record, std::string_view field,
                                 std::string_view value)
    : DataFileError(ErrorKind::DataFileIncorrect, path, record), reason_(reason), field_(field), value_(value) {}

CaseRecordError::CaseRecordError(std::string_view path, std::size_t record, std::size_t extraBytes)
    : DataFileError(ErrorKind::DataFileIncorrect, path, record),
      reason_(Reason::BytesAfterCase),
      extraBytes_(extraBytes) {}

std::string CaseRecordError::detail(int language) const {
  // Handled before PatternOf because this pattern has two places, path and byte count, where
  // PatternOf's have four; field_ and value_ are empty for this reason.
  if (reason_ == Reason::BytesAfterCase) {
    return Fill(Pick(texts::kCaseFileTooLong, language), {path(), std::to_string(extraBytes_)});
  }
  return Fill(Pick(PatternOf(reason_), language), {path(), std::to_string(record()), field_, value_});
}

}  // namespace rectify
