/*
 * Lends tests scoped control over process-wide state and runs code or built programs so that their
 * outcome comes back as plain values. The objects that redirect the console, the answers, standard
 * error or the current directory install themselves in the constructor and undo it in the
 * destructor, so nested ones must end in reverse order. StatusOf turns a stop into a number, and
 * AsOrdinaryUser carries that number out of a forked child as its exit status. RunProcess and
 * RunIntoClosedPipe pass standard input and error through files in a TempDir of their own, read
 * back before that directory is removed.
 */
#include "support/test_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>

#include "platform/input.h"
#include "platform/interface_language.h"
#include "platform/program_error.h"

namespace rectify::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  for (;;) {
    path_ = fs::temp_directory_path() /
            ("rectify-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(rd() % 100000));
    // False means that the directory already exists, so the loop tries the next name; other
    // failures throw. The process id separates test programs running at once, the counter
    // separates objects within one.
    if (fs::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  fs::remove_all(path_, ec);
}

ChangeDirectory::ChangeDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
ChangeDirectory::~ChangeDirectory() { fs::current_path(previous_); }

ConsoleCapture::ConsoleCapture(ConsoleEncoding encoding) { SetConsole(out_, encoding); }
ConsoleCapture::~ConsoleCapture() { ResetConsole(); }

// err_ is declared before previous_, so its buffer exists by the time std::cerr is switched to it.
ErrorCapture::ErrorCapture(ConsoleEncoding encoding) : previous_(std::cerr.rdbuf(err_.rdbuf())) {
  SetErrorEncoding(encoding);
}
ErrorCapture::~ErrorCapture() {
  ResetErrorEncoding();
  // Must happen before err_ is destroyed, or std::cerr would keep writing into a dead buffer.
  std::cerr.rdbuf(previous_);
}

InputFeed::InputFeed(const std::string& answers, bool terminal) : in_(answers) { SetInput(in_, terminal); }
InputFeed::~InputFeed() { ResetInput(); }

int StatusOf(const std::function<void()>& f) {
  try {
    // Two levels, because an exception thrown inside a handler is not seen by the other handlers
    // of the same try: the stop raised for a ProgramError reaches the outer one.
    try {
      f();
    } catch (const ProgramError& error) {
      StopWith(error, InterfaceLanguage());  // as the run ends with it
    }
  } catch (const StopRequest& stop) {
    return stop.status;
  }
  return -1;
}

int AsOrdinaryUser(const fs::path& dir, const std::function<void()>& f) {
  // Text still buffered here would be copied into the child and printed twice.
  std::cout.flush();
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::geteuid() == 0) {
      for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) ::_exit(255);
      }
      // The iterator does not visit dir itself, hence its own chown. The group goes before the
      // user, since after setuid the process may no longer change it.
      if (::chown(dir.c_str(), kNobody, kNobody) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        ::_exit(255);
      }
    }
    const int status = StatusOf(f);
    // _exit does not flush C++ streams.
    std::cout.flush();
    ::_exit(status < 0 ? 0 : status & 0xff);
  }
  int raw = 0;
  if (::waitpid(child, &raw, 0) != child || !WIFEXITED(raw) || WEXITSTATUS(raw) == 255) return -1;
  return WEXITSTATUS(raw);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> FilesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

static std::string Slurp(const fs::path& p) { return ReadFileBytes(p.string()); }

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const fs::path& workDir,
                         const std::string& input) {
  TempDir io;
  const fs::path in = io.path() / "stdin", out = io.path() / "stdout", err = io.path() / "stderr";
  WriteFileBytes(in.string(), input);
  // With && a failed cd keeps the program from running in the wrong directory.
  std::string command = "cd '" + workDir.string() + "' && '" + program + "'";
  for (const auto& a : args) command += " '" + a + "'";
  command += " <'" + in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  ProcessResult result;
  if (raw != -1 && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  result.out = Slurp(out);
  result.err = Slurp(err);
  return result;
}

ProcessResult RunIntoClosedPipe(const std::string& program, const std::vector<std::string>& args, const fs::path& workDir,
                                const std::string& input) {
  TempDir io;
  const std::string in = (io.path() / "stdin").string(), err = (io.path() / "stderr").string();
  WriteFileBytes(in, input);
  int pipe[2];
  if (::pipe(pipe) != 0) return {};
  ::close(pipe[0]);
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, which must not change until execv.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    const int input = ::open(in.c_str(), O_RDONLY), error = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 127 ends the child here, so it cannot run on into the test's code.
    if (::chdir(workDir.c_str()) != 0 || input < 0 || error < 0) ::_exit(127);
    ::dup2(input, 0);
    ::dup2(pipe[1], 1);
    ::dup2(error, 2);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipe[1]);
  int raw = 0;
  ProcessResult result;
  // After a failed fork child is -1, with which waitpid would wait for some other child.
  if (child > 0 && ::waitpid(child, &raw, 0) == child && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  result.err = Slurp(err);
  return result;
}

std::string Cp866(const std::string& utf8) { return EncodeCp866(utf8); }

bool Contains(const std::string& text, const std::string& utf8) { return text.find(Cp866(utf8)) != std::string::npos; }

}  // namespace rectify::testing
