/*
 * Runs a function in-process with the console, standard error and answers redirected, and turns
 * its stop into a status. Both public runners go through one routine, which lends the program
 * streams from its own stack and puts the global ones back before it returns. Those streams are
 * process-wide, so two runs must not overlap.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <streambuf>

#include "platform/console.h"
#include "platform/input.h"
#include "platform/interface_language.h"
#include "platform/program_error.h"
#include "platform/stop.h"
#include "platform/text.h"

namespace rectify::fuzz {

namespace fs = std::filesystem;

namespace {

// Takes up to `budget` bytes, keeping them when asked, and refuses
// everything after them.
class BoundedBuffer : public std::streambuf {
 public:
  BoundedBuffer(std::size_t budget, bool keep) : left_(budget), keep_(keep) {}
  const std::string& kept() const { return kept_; }

 protected:
  int_type overflow(int_type c) override {
    // An eof argument carries no character, so it succeeds without using up budget.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (left_ == 0) return traits_type::eof();
    --left_;
    if (keep_) kept_ += traits_type::to_char_type(c);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    // With 10 bytes left and 16 offered, 10 are taken and 10 returned; the short count makes the
    // ostream set badbit, which is how an overrun becomes a failed write.
    const auto taken = static_cast<std::size_t>(n) < left_ ? static_cast<std::size_t>(n) : left_;
    left_ -= taken;
    if (keep_) kept_.append(s, taken);
    return static_cast<std::streamsize>(taken);
  }

 private:
  std::size_t left_;
  bool keep_;
  std::string kept_;
};

class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The directory is removed when the process ends normally.
struct ScratchDirectory {
  fs::path path;
  ~ScratchDirectory() {
    std::error_code ignored;
    // The error_code overload does not throw on a file system error; an exception leaving a
    // destructor would terminate the process.
    fs::remove_all(path, ignored);
  }
};

fs::path MakeScratch() {
  const char* tmp = std::getenv("TMPDIR");
  // The process id keeps fuzzers running side by side out of each other's files.
  const fs::path dir = fs::path(tmp != nullptr ? tmp : "/tmp") / ("rectify-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* folder : {"ethanol-water", "four-component"}) {
    fs::create_directories(dir / folder);
    for (const auto& entry : fs::directory_iterator(fs::path(RECTIFY_EXAMPLES_DIR) / folder)) {
      if (entry.path().extension() == ".dat") {
        fs::copy_file(entry.path(), dir / folder / entry.path().filename(), fs::copy_options::overwrite_existing);
      }
    }
  }
  return dir;
}

}  // namespace

const fs::path& Scratch() {
  static const ScratchDirectory scratch{MakeScratch()};
  return scratch.path;
}

namespace {

CapturedRun Run(const std::function<void()>& f, const std::string& answers, bool interactive, std::size_t consoleBudget,
                bool keep) {
  BoundedBuffer console(consoleBudget, keep);
  std::ostream out(&console);
  std::ostringstream errors;
  NullBuffer nothing;
  // The old buffer is kept because the new one dies with this function.
  std::streambuf* error = std::cerr.rdbuf(keep ? static_cast<std::streambuf*>(errors.rdbuf()) : &nothing);
  std::istringstream in(answers);
  SetConsole(out, keep ? ConsoleEncoding::Utf8 : ConsoleEncoding::Cp866);
  SetErrorEncoding(ConsoleEncoding::Utf8);
  SetInput(in, interactive);
  CapturedRun run;
  try {
    // An exception thrown inside a handler skips the sibling handlers of the same try. The outer
    // try is therefore what catches a StopRequest raised while the inner handler deals with a
    // ProgramError, as well as one coming straight from f.
    try {
      f();
    } catch (const ProgramError& error) {
      StopWith(error, InterfaceLanguage());
    }
  } catch (const StopRequest& stop) {
    run.status = stop.status;
  }
  ResetInput();
  ResetConsole();
  ResetErrorEncoding();
  // Reset only after the handlers, since the stop message is written in the language the run had
  // set.
  SetInterfaceLanguage(0);
  std::cerr.rdbuf(error);
  run.console = console.kept();
  run.error = errors.str();
  return run;
}

}  // namespace

int RunCaught(const std::function<void()>& f, const std::string& answers, std::size_t consoleBudget) {
  return Run(f, answers, false, consoleBudget, false).status;
}

CapturedRun RunCapturing(const std::function<void()>& f, const std::string& answers, bool interactive,
                         std::size_t consoleBudget) {
  return Run(f, answers, interactive, consoleBudget, true);
}

bool IsPlainText(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '\n') {
      ++at;
      continue;
    }
    // The length is in bytes: a two-byte letter moves the position by 2, so its second byte is not
    // tested alone.
    const std::size_t length = PrintableCharacterLength(std::string_view(text).substr(at));
    if (length == 0) return false;
    at += length;
  }
  return true;
}

void WriteFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  // Closing on return flushes the bytes before the target opens the path.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace rectify::fuzz
