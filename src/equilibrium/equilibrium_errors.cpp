/*
 * Builds the wording of the equilibrium errors when it is asked for, from what each error object
 * carries. The language is an argument of each call, so the code that throws need not know it.
 */
#include "equilibrium/equilibrium_errors.h"

#include "equilibrium/texts.h"
#include "platform/text.h"

namespace rectify {

namespace texts = equilibrium_texts;

// The language is ignored: this text is the same for all.
std::string PowerDomainError::message(int) const { return std::string(texts::kPowerFailure) + "\n"; }

std::string BubblePointNotFoundError::message(int language) const {
  return std::string(Pick(texts::kBubblePointNotFound, language)) + "\n";
}

std::string ParameterFileNotFoundError::message(int language) const {
  std::string message(Pick(texts::kFileNotFoundBefore, language));
  message += path();
  message += Pick(texts::kFileNotFoundAfter, language);
  message += '\n';
  return message;
}

std::string ParameterFileNotFoundError::hint(int language) const {
  const std::string file = methodName_ + ".dat";
  // The file name is passed twice, first and last; for the method NRTL it is NRTL.dat.
  return Fill(Pick(texts::kFileNotFoundHint, language), {file, directory_, methodName_, file});
}

std::string DataFileError::message(int language) const {
  std::string message(Pick(texts::kDatafile, language));
  message += path_;
  // Any kind other than DataFileIncomplete reads as not correct. No line break is added here,
  // unlike in the other messages.
  message += Pick(kind() == ErrorKind::DataFileIncomplete ? texts::kNotComplete : texts::kNotCorrect, language);
  return message;
}

std::string DataFileError::hint(int language) const {
  return Fill(Pick(texts::kDatafileHint, language), {path_});
}

}  // namespace rectify
