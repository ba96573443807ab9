// Files replaced without losing the old one: the new content reaches its
// name only when it is whole on the disk, and every failure on the way leaves
// the old file and its old backup byte for byte as they were.

#include "platform/file_replacement.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <thread>

#include "platform/interface_language.h"
#include "platform/stop.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "stream_capture.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ConsoleCapture;
using testing::ErrorCapture;
using testing::ReadFileBytes;
using testing::StatusOf;
using testing::FilesIn;
using testing::TempDir;
using testing::WriteFileBytes;

FileContent Text(const std::string& text) {
  return [text](std::ostream& out) { out << text; };
}

class FileReplacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    SetInterfaceLanguage(1);
    report_ = dir_.file("Trayex.txt");
    backup_ = dir_.file("Trayex.bak");
  }
  void TearDown() override {
    FailReplacementStep(std::nullopt);
    RefuseChangesIn(std::nullopt);
    ResetConsole();
  }
  TempDir dir_;
  std::string report_, backup_;
};

TEST_F(FileReplacementTest, TheOldFileBecomesTheBackupOfTheNewOne) {
  ReplaceFile(report_, Text("first"));
  EXPECT_EQ(FilesIn(dir_.path()), std::set<std::string>{"Trayex.txt"});
  ReplaceFile(report_, Text("second"));
  ReplaceFile(report_, Text("third"));
  EXPECT_EQ(ReadFileBytes(report_), "third");
  EXPECT_EQ(ReadFileBytes(backup_), "second");
  EXPECT_EQ(FilesIn(dir_.path()), (std::set<std::string>{"Trayex.txt", "Trayex.bak"}));
}

// Every step that can fail, made to fail through the seam: the run stops
// with the status and message of that failure (TryReplaceFile returns the
// message instead), the temporary is gone, and the old file and the old
// backup are untouched; only a failure of the last rename, after the old
// file became its backup, finds the old file under both names.
TEST_F(FileReplacementTest, AFailedStepLeavesTheOldFileAndTheOldBackup) {
  const struct {
    ReplacementStep step;
    int errorNumber;
    int status;
    std::string error;    // standard error
    std::string console;  // standard output
    std::string backup = "the one before";
  } cases[] = {
      {ReplacementStep::Create, ENOSPC, kOpenError, "rectify: cannot create " + report_ + ": No space left on device\n",
       ""},
      // A directory that cannot be written: the old file cannot become its
      // backup, which is the verdict.
      {ReplacementStep::Create, EACCES, kOrderlyStop, "", "The backup of the file " + report_ + " cannot be made\n"},
      {ReplacementStep::Write, ENOSPC, kWriteError, "rectify: cannot write " + report_ + ": No space left on device\n", ""},
      {ReplacementStep::Sync, EIO, kWriteError, "rectify: cannot write " + report_ + ": Input/output error\n", ""},
      {ReplacementStep::Backup, 0, kOrderlyStop, "", "The backup of the file " + report_ + " cannot be made\n"},
      {ReplacementStep::Rename, ENOSPC, kWriteError, "rectify: cannot write " + report_ + ": No space left on device\n",
       "", "the last good report"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error + c.console);
    fs::remove(backup_);  // not a second name of the report, as a failed last rename leaves it
    WriteFileBytes(report_, "the last good report");
    fs::remove(backup_);
    WriteFileBytes(backup_, "the one before");
    FailReplacementStep(c.step, c.errorNumber);
    ConsoleCapture console;
    ErrorCapture error;
    EXPECT_EQ(StatusOf([&] { ReplaceFile(report_, Text("a new report")); }), c.status);
    FailReplacementStep(std::nullopt);
    EXPECT_EQ(error.text(), c.error);
    EXPECT_EQ(console.text(), c.console);
    EXPECT_EQ(ReadFileBytes(report_), "the last good report");
    EXPECT_EQ(ReadFileBytes(backup_), c.backup);
    EXPECT_EQ(FilesIn(dir_.path()), (std::set<std::string>{"Trayex.txt", "Trayex.bak"}));

    // For a file the run can do without, the same failure prints nothing
    // and comes back as the line the stop prints.
    fs::remove(backup_);
    WriteFileBytes(backup_, "the one before");
    FailReplacementStep(c.step, c.errorNumber);
    ConsoleCapture quietConsole;
    ErrorCapture quietError;
    const std::optional<std::string> failure = TryReplaceFile(report_, Text("a new report"));
    FailReplacementStep(std::nullopt);
    const std::string line = c.error.empty() ? c.console : c.error.substr(std::string("rectify: ").size());
    EXPECT_EQ(failure.value_or("(written)") + "\n", line);
    EXPECT_EQ(quietConsole.text() + quietError.text(), "");
    EXPECT_EQ(ReadFileBytes(report_), "the last good report");
    EXPECT_EQ(ReadFileBytes(backup_), c.backup);
  }
  EXPECT_EQ(TryReplaceFile(report_, Text("written at last")), std::nullopt);
  EXPECT_EQ(ReadFileBytes(report_), "written at last");
  EXPECT_EQ(ReadFileBytes(backup_), "the last good report");
}

// A creation that fails names its own reason, whatever the test for an
// old file to keep leaves behind: a read-only file system (through the
// replacement's seam), a directory that cannot be written (through the file
// system's, which binds the superuser too). With an old file there, what
// cannot be made is its backup.
TEST_F(FileReplacementTest, AFailedCreationIsReportedWithItsOwnReason) {
  {
    FailReplacementStep(ReplacementStep::Create, EROFS);
    ErrorCapture error;
    EXPECT_EQ(StatusOf([&] { ReplaceFile(report_, Text("a report")); }), kOpenError);
    FailReplacementStep(std::nullopt);
    EXPECT_EQ(error.text(), "rectify: cannot create " + report_ + ": Read-only file system\n");
  }
  RefuseChangesIn(dir_.path().string());
  {
    ErrorCapture error;
    EXPECT_EQ(StatusOf([&] { ReplaceFile(report_, Text("a report")); }), kOpenError);
    EXPECT_EQ(error.text(), "rectify: cannot create " + report_ + ": Permission denied\n");
  }
  RefuseChangesIn(std::nullopt);
  WriteFileBytes(report_, "the last good report");
  RefuseChangesIn(dir_.path().string());
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { ReplaceFile(report_, Text("a report")); }), kOrderlyStop);
  RefuseChangesIn(std::nullopt);
  EXPECT_EQ(console.text(), "The backup of the file " + report_ + " cannot be made\n");
  EXPECT_EQ(FilesIn(dir_.path()), std::set<std::string>{"Trayex.txt"});
}

// Whatever the rule of its backup, a replaced file keeps its permissions
// (a private case file stays private).
TEST_F(FileReplacementTest, TheNewFileKeepsTheModeOfTheOldOne) {
  for (const BackupRule rule : {BackupRule::Extension, BackupRule::WholeName, BackupRule::None}) {
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
      WriteFileBytes(report_, "old");
      fs::permissions(report_, mode);
      ReplaceFile(report_, Text("new"), rule);
      EXPECT_EQ(fs::status(report_).permissions(), mode) << static_cast<int>(rule);
      EXPECT_EQ(ReadFileBytes(report_), "new");
    }
  }
}

// A symbolic link is followed to what it names: that file is replaced (or
// made, when the link leads nowhere yet) and gets its backup beside it; the
// link stays as it was. The checkpoint's rewrite follows it the same way.
TEST_F(FileReplacementTest, ALinkIsFollowedAndTheBackupGoesBesideItsTarget) {
  fs::create_directory(dir_.path() / "real");
  WriteFileBytes(dir_.file("real/report.txt"), "old report");
  fs::create_symlink("real/report.txt", report_);
  ReplaceFile(report_, Text("new report"));
  EXPECT_TRUE(fs::is_symlink(report_));
  EXPECT_EQ(ReadFileBytes(dir_.file("real/report.txt")), "new report");
  EXPECT_EQ(ReadFileBytes(dir_.file("real/report.bak")), "old report");

  const std::string table = dir_.file("Trayex.csv");
  fs::create_symlink(dir_.file("real/table.csv"), table);
  ReplaceFile(table, Text("a table"), BackupRule::WholeName);
  EXPECT_TRUE(fs::is_symlink(table));
  EXPECT_EQ(ReadFileBytes(dir_.file("real/table.csv")), "a table");

  const std::string cases = dir_.file("WMrl.dat");
  WriteFileBytes(dir_.file("real/case.dat"), "0123456789");
  fs::create_symlink("real/case.dat", cases);
  RewriteFilePart(cases, 2, "ab");
  EXPECT_TRUE(fs::is_symlink(cases));
  EXPECT_EQ(ReadFileBytes(dir_.file("real/case.dat")), "01ab456789");
  EXPECT_EQ(FilesIn(dir_.path()), (std::set<std::string>{"Trayex.txt", "Trayex.csv", "WMrl.dat", "real"}));
  EXPECT_EQ(FilesIn(dir_.path() / "real"),
            (std::set<std::string>{"report.txt", "report.bak", "table.csv", "case.dat"}));
}

// The old file is kept whenever it is there, by its status: a report, a
// case file or a parameter file that its owner made read-only (the usual
// way to keep one) becomes its backup like any other, and the new file
// keeps its mode. Checked as an ordinary user, whom the mode binds.
TEST_F(FileReplacementTest, AReadOnlyOldFileBecomesItsBackupAllTheSame) {
  WriteFileBytes(report_, "the report kept read-only");
  fs::permissions(report_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const int status = testing::AsOrdinaryUser(dir_.path(), [&] { ReplaceFile(report_, Text("a new report")); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFileBytes(report_), "a new report");
  EXPECT_EQ(ReadFileBytes(backup_), "the report kept read-only");
  EXPECT_EQ(fs::status(report_).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// A run ended at any step of a replacement, as a kill would end it there,
// leaves the file's name with the old file or the new one, and nothing
// else beside them but the temporary: the backup is a second name of the
// old file before the temporary takes the name.
TEST_F(FileReplacementTest, TheNameIsThereWhereverTheRunIsKilled) {
  for (const ReplacementStep step : {ReplacementStep::Write, ReplacementStep::Backup, ReplacementStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    fs::remove(backup_);
    WriteFileBytes(report_, "the last good report");
    WriteFileBytes(backup_, "the one before");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FailReplacementStep(step, 0, true);
      ReplaceFile(report_, Text("a new report"));
      ::_exit(0);
    }
    int raw = 0;
    ASSERT_EQ(::waitpid(child, &raw, 0), child);
    EXPECT_EQ(WEXITSTATUS(raw), kEndedAtStep);
    EXPECT_EQ(ReadFileBytes(report_), "the last good report");
    std::set<std::string> files = FilesIn(dir_.path());
    EXPECT_EQ(files.erase("Trayex.txt"), 1u);
    EXPECT_EQ(files.erase("Trayex.bak"), 1u);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files.begin()->starts_with(".Trayex.txt.") && files.begin()->ends_with(".tmp")) << *files.begin();
    fs::remove(dir_.path() / *files.begin());
    EXPECT_EQ(ReadFileBytes(backup_), step == ReplacementStep::Rename ? "the last good report" : "the one before");
  }
}

// In a sticky directory every user may write (/tmp, a shared folder), a
// symbolic link is followed only when it belongs to the run's user or to
// the directory's owner, the rule the kernel applies to its own opens
// (protected_symlinks): a link another user planted there would make the
// run replace a file that user may not touch. Such a link stops the run as
// a file that cannot be opened (102), and nothing is written or renamed.
// Another user's link can only be made by the superuser.
TEST_F(FileReplacementTest, ALinkOfAnotherUserInASharedDirectoryIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a link to another user";
  const fs::path shared = dir_.path() / "shared";
  fs::create_directories(dir_.path() / "private");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const std::string secret = dir_.file("private/config");
  WriteFileBytes(secret, "precious");
  const std::string report = (shared / "Trayex.txt").string();
  fs::create_symlink(secret, report);
  ASSERT_EQ(::lchown(report.c_str(), testing::kNobody, testing::kNobody), 0);
  ErrorCapture error;
  EXPECT_EQ(StatusOf([&] { ReplaceFile(report, Text("a report")); }), kOpenError);
  EXPECT_EQ(StatusOf([&] { RewriteFilePart(report, 0, "a checkpoint"); }), kOpenError);
  const std::string refusal = "rectify: cannot open " + report + " for writing: Permission denied\n" +
                              "rectify: the symbolic link " + report +
                              " belongs to another user of a shared directory and is not followed / символическая "
                              "ссылка " + report +
                              " принадлежит другому пользователю общего каталога и для записи не используется\n";
  EXPECT_EQ(error.text(), refusal + refusal);
  EXPECT_EQ(ReadFileBytes(secret), "precious");
  EXPECT_EQ(FilesIn(dir_.path() / "private"), std::set<std::string>{"config"});
  EXPECT_EQ(FilesIn(shared), std::set<std::string>{"Trayex.txt"});

  // A link of the directory's owner is followed, and one of the run's own.
  ASSERT_EQ(::chown(shared.c_str(), testing::kNobody, testing::kNobody), 0);
  ReplaceFile(report, Text("a report"));
  EXPECT_EQ(ReadFileBytes(secret), "a report");
  fs::remove(report);
  fs::create_symlink(secret, report);
  ReplaceFile(report, Text("a second report"));
  EXPECT_EQ(ReadFileBytes(secret), "a second report");
  EXPECT_EQ(ReadFileBytes(dir_.file("private/config.bak")), "a report");
}

// A pipe, a device or a link to one is written in place: no temporary beside
// it, no rename over it, no backup. (Renamed over, /dev/null would be a
// regular file for the whole machine.)
TEST_F(FileReplacementTest, AFileThatIsNotARegularOneIsWrittenInPlace) {
  const std::string fifo = dir_.file("Trayex.svg");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = ReadFileBytes(fifo); });
  ReplaceFile(fifo, Text("a picture"), BackupRule::WholeName);
  reader.join();
  EXPECT_EQ(received, "a picture");
  EXPECT_TRUE(fs::is_fifo(fifo));

  fs::create_symlink("/dev/null", report_);
  ReplaceFile(report_, Text("into the void"));
  RewriteFilePart(report_, 100, "a checkpoint");
  EXPECT_TRUE(fs::is_symlink(report_));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  // A device node of the test's own (the null device), where nodes can be
  // made and opened (not on a file system mounted nodev).
  const std::string node = dir_.file("WMrl.dat");
  const bool made = ::mknod(node.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
  const int opened = made ? ::open(node.c_str(), O_WRONLY) : -1;
  if (opened >= 0) {
    ::close(opened);
    ReplaceFile(node, Text("a case"));
    EXPECT_TRUE(fs::is_character_file(node));
  }
  EXPECT_EQ(FilesIn(dir_.path()).count("Trayex.bak"), 0u);
  EXPECT_EQ(FilesIn(dir_.path()).count("Trayex.svg.bak"), 0u);
  EXPECT_EQ(FilesIn(dir_.path()).count("WMrl.bak"), 0u);
  for (const std::string& name : FilesIn(dir_.path())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// The checkpoint's way: the same length, the head kept, the part rewritten,
// no backup; a failed write leaves the file as it was.
TEST_F(FileReplacementTest, RewritingAPartKeepsTheRestAndMakesNoBackup) {
  const std::string cases = dir_.file("WMrl.dat");
  WriteFileBytes(cases, "0123456789");
  WriteFileBytes(dir_.file("WMrl.bak"), "older case");
  RewriteFilePart(cases, 6, "ab");
  EXPECT_EQ(ReadFileBytes(cases), "012345ab89");
  EXPECT_EQ(ReadFileBytes(dir_.file("WMrl.bak")), "older case");

  FailReplacementStep(ReplacementStep::Write, ENOSPC);
  ErrorCapture error;
  EXPECT_EQ(StatusOf([&] { RewriteFilePart(cases, 0, "xyz"); }), kWriteError);
  EXPECT_EQ(ReadFileBytes(cases), "012345ab89");
  EXPECT_EQ(FilesIn(dir_.path()), (std::set<std::string>{"WMrl.dat", "WMrl.bak"}));
}

TEST_F(FileReplacementTest, RewritingAPartOfAMissingFileStopsAsTheOpenDoes) {
  ErrorCapture error;
  EXPECT_EQ(StatusOf([&] { RewriteFilePart(dir_.file("WMrl.dat"), 0, "x"); }), kOpenError);
  EXPECT_EQ(error.text().rfind("rectify: cannot open " + dir_.file("WMrl.dat") + " for reading and writing: ", 0), 0u);
  EXPECT_TRUE(fs::is_empty(dir_.path()));
}

// A real full disk: a small tmpfs filled up to its last block. Mounting
// needs the privilege to mount; without it the test is skipped.
TEST_F(FileReplacementTest, AFullDiskLeavesTheOldFileAndTheOldBackup) {
  const fs::path mountPoint = dir_.path() / "full";
  fs::create_directory(mountPoint);
  if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  }
  const std::string report = (mountPoint / "Trayex.txt").string();
  const std::string backup = (mountPoint / "Trayex.bak").string();
  WriteFileBytes(report, "the last good report");
  WriteFileBytes(backup, "the one before");
  // Whatever room is left goes to a filler file.
  {
    std::FILE* filler = std::fopen((mountPoint / "filler").c_str(), "wb");
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  ErrorCapture error;
  const int status = StatusOf([&] { ReplaceFile(report, Text(std::string(16384, 'r'))); });
  const std::string reportAfter = ReadFileBytes(report), backupAfter = ReadFileBytes(backup);
  const std::set<std::string> files = FilesIn(mountPoint);
  ::umount(mountPoint.c_str());
  EXPECT_EQ(status, kWriteError);
  EXPECT_EQ(error.text(), "rectify: cannot write " + report + ": No space left on device\n");
  EXPECT_EQ(reportAfter, "the last good report");
  EXPECT_EQ(backupAfter, "the one before");
  EXPECT_EQ(files, (std::set<std::string>{"Trayex.txt", "Trayex.bak", "filler"}));
}

}  // namespace
}  // namespace rectify
