/*
 * Words a ColumnError from its kind alone: message() and hint() each choose a text by kind() and
 * pick it in the language asked for.
 */
#include "column/column_errors.h"

#include "column/texts.h"
#include "platform/text.h"

namespace rectify {

namespace texts = column_texts;

std::string ColumnError::message(int language) const {
  switch (kind()) {
    case ErrorKind::NoLatentHeat:
      return std::string(Pick(texts::kNoLatentHeat, language));
    case ErrorKind::ZeroHeatScale:
      return std::string(Pick(texts::kZeroHeatScale, language));
    // Takes ZeroFlowScale, and any other kind the constructor was given.
    default:
      return std::string(Pick(texts::kZeroFlowScale, language));
  }
}

std::string ColumnError::hint(int language) const {
  // Both zero scales share one hint.
  return std::string(Pick(kind() == ErrorKind::NoLatentHeat ? texts::kNoLatentHeatHint : texts::kWithoutInputHint,
                          language));
}

}  // namespace rectify
