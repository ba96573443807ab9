#pragma once
// Helpers shared by the tests: scratch directories, captured console and
// answers, stops turned into values, and runs of the built programs.

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/stop.h"

namespace rectify::testing {

// A fresh directory under the system's temporary directory, removed again.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Makes a directory the current one for the lifetime of the object.
class ChangeDirectory {
 public:
  explicit ChangeDirectory(const std::filesystem::path& dir);
  ~ChangeDirectory();

 private:
  std::filesystem::path previous_;
};

// Console output captured in a string (UTF-8 unless stated) and answers fed
// from a string, for the lifetime of the object.
class ConsoleCapture {
 public:
  explicit ConsoleCapture(ConsoleEncoding encoding = ConsoleEncoding::Utf8);
  ~ConsoleCapture();
  std::string text() const { return out_.str(); }
  void clear() { out_.str({}); }

 private:
  std::ostringstream out_;
};

// Standard error captured in a string (UTF-8 unless stated) for the lifetime
// of the object.
class ErrorCapture {
 public:
  explicit ErrorCapture(ConsoleEncoding encoding = ConsoleEncoding::Utf8);
  ~ErrorCapture();
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;
  std::string text() const { return err_.str(); }

 private:
  std::ostringstream err_;
  std::streambuf* previous_;
};

// Answers fed from a string; `terminal` makes them typed at a terminal.
class InputFeed {
 public:
  explicit InputFeed(const std::string& answers, bool terminal = false);
  ~InputFeed();

 private:
  std::istringstream in_;
};

// Runs f; returns the status of the stop it ends with, or -1 when it returns.
// An error of the computation that leaves f is stopped with as the run stops
// with it: its message, detail and hint are printed in the interface language.
int StatusOf(const std::function<void()>& f);

// Runs f in a child process of an ordinary user: as the user nobody
// (65534, who is given the directory and everything in it) when the tests
// run as the superuser, whom permissions do not bind; as the test's own user
// otherwise. Returns the status f stops with (StopRequest), 0 when it
// returns, -1 when the child cannot become that user or ends otherwise.
int AsOrdinaryUser(const std::filesystem::path& dir, const std::function<void()>& f);
inline constexpr unsigned kNobody = 65534;

std::string ReadFileBytes(const std::string& path);
// The names in a directory.
std::set<std::string> FilesIn(const std::filesystem::path& dir);
void WriteFileBytes(const std::string& path, const std::string& bytes);

struct ProcessResult {
  int status = -1;     // exit status, or -1 when killed by a signal
  std::string out;     // standard output, raw bytes
  std::string err;     // standard error
};

// Runs a program with arguments in a working directory, with `input` as its
// standard input (a file, so the program sees no terminal).
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir, const std::string& input);

// The same with standard output a pipe whose reading end is closed before
// the program starts (a reader that has gone away): every write to it
// fails. SIGPIPE has its default action, as a shell leaves it.
ProcessResult RunIntoClosedPipe(const std::string& program, const std::vector<std::string>& args,
                                const std::filesystem::path& workDir, const std::string& input);

// Code page 866 bytes of a UTF-8 text, to compare with raw output.
std::string Cp866(const std::string& utf8);
// Whether the program's code page 866 text holds the UTF-8 words.
bool Contains(const std::string& text, const std::string& utf8);

}  // namespace rectify::testing
